#pragma once

// The player's default looks as the backend keeps them: loaded once with "getPlayer" when the
// object is made, changed one field at a time with "player.setData". Values are item ids; the
// controllers turn them into items. The local values change only from a reply, and each reply
// replaces all four.
//
// Threads: main thread only (replies come through the backend client's per-frame pump and the
// tasks resume on the executor given at construction). No locks.

#include "foundation/async/Task.h"
#include "net/mainserver/BaseResponse.h"
#include "net/mainserver/ServerModule.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qel {

class ServerPlayerCustomization final : public ServerModule,
                                        public std::enable_shared_from_this<ServerPlayerCustomization> {
public:
    struct Data : BaseResponse {
        std::optional<std::string> nickname;
        std::optional<std::string> avatar;
        std::optional<std::string> battleground;
        std::optional<std::vector<std::string>> emotes;
    };
    // The one-field argument records of "player.setData".
    struct NicknameRequest {
        std::string nickname;
    };
    struct AvatarRequest {
        std::string avatar;
    };
    struct BattlegroundRequest {
        std::string battleground;
    };
    // The JSON array text of the emote ids ("null" for none).
    struct EmotesRequest {
        std::string emotes;
    };

    // Sends "getPlayer" at once (its task runs on `executor`); a failed load leaves the values as
    // they are and is logged as a warning.
    static std::shared_ptr<ServerPlayerCustomization> Create(std::shared_ptr<IMainServerInterface> server,
                                                            Executor executor);

    const std::string& Name() const { return _name; }
    const std::optional<std::string>& Avatar() const { return _avatar; }
    const std::optional<std::string>& BattlegroundSkin() const { return _battlegroundSkin; }
    const std::optional<std::vector<std::string>>& Emotes() const { return _emotes; }

    // Each sends "player.setData" with its one field at once and completes when the reply has
    // been applied; a failed call faults the task with its GameException and changes nothing.
    // None is sent as the empty text (and the emote list as JSON null).
    Task<void> SetAvatar(std::optional<std::string> avatar);
    Task<void> SetBattlegroundSkin(std::optional<std::string> battleground);
    Task<void> SetEmotes(std::optional<std::vector<std::string>> emotes);
    Task<void> SetName(std::string name);

    // The "emotes" field text: a compact JSON array of strings, or "null".
    static std::string EmotesText(const std::optional<std::vector<std::string>>& emotes);

    explicit ServerPlayerCustomization(std::shared_ptr<IMainServerInterface> server);

private:
    static Task<void> Initialize(std::shared_ptr<ServerPlayerCustomization> self);
    static Task<void> Apply(std::shared_ptr<ServerPlayerCustomization> self, Task<std::shared_ptr<const Data>> reply);
    void Update(const Data& data);

    std::string _name;
    std::optional<std::string> _avatar;
    std::optional<std::string> _battlegroundSkin;
    std::optional<std::vector<std::string>> _emotes;
};

BOOST_DESCRIBE_STRUCT(ServerPlayerCustomization::Data, (BaseResponse), (nickname, avatar, battleground, emotes))
BOOST_DESCRIBE_STRUCT(ServerPlayerCustomization::NicknameRequest, (), (nickname))
BOOST_DESCRIBE_STRUCT(ServerPlayerCustomization::AvatarRequest, (), (avatar))
BOOST_DESCRIBE_STRUCT(ServerPlayerCustomization::BattlegroundRequest, (), (battleground))
BOOST_DESCRIBE_STRUCT(ServerPlayerCustomization::EmotesRequest, (), (emotes))

} // namespace qel
