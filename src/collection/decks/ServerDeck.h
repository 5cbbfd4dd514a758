#pragma once

// A deck the backend keeps. Every change is one remote call; the local values are replaced
// from the deck record of the reply and never before it. Made and owned by ServerDeckContext
// (held in its list until a successful Delete); the tasks keep the deck alive.
//
// Threads: main thread only.

#include "collection/decks/DeckRecords.h"
#include "app/state/decks/IDeck.h"
#include "net/mainserver/ServerModule.h"

#include <memory>
#include <string>

namespace qel {

class ServerDeckContext;

class ServerDeck final : public IDeck, public ServerModule, public std::enable_shared_from_this<ServerDeck> {
public:
    // Localization keys of an unnamed deck.
    static constexpr const char* DefaultName = "ServerDeck.DefaultName";
    static constexpr const char* StarterName = "ServerDeck.StarterName";
    static constexpr const char* INCORRECT_DECK_NAME = "SetupError::IncorrectDeckName";
    // The error code a refused name carries.
    static constexpr const char* ERR_INCORRECT_DECK_NAME = "ERR::IncorrectDeckName";
    static constexpr int StarterId = 1;

    // `context` is the owner (not kept alive by the deck).
    ServerDeck(std::shared_ptr<IMainServerInterface> server, std::weak_ptr<ServerDeckContext> context,
               const ServerDeckData& data);

    // Replaces every value from a record (unknown ids are dropped with a warning).
    void Update(const ServerDeckData& data);

    const std::string& Id() const override { return _id; }
    const std::string& Name() const override { return _name; }
    const std::string& PresetId() const override { return _presetId; }
    const std::vector<const CardDescription*>& Cards() const override { return _cards; }
    const CardDescription* MainCard() const override { return _mainCard; }
    const AvatarItem* Avatar() const override { return _avatar; }
    const BattlegroundSkinItem* BattlegroundSkin() const override { return _battlegroundSkin; }
    const std::optional<std::vector<const EmoteItem*>>& Emotes() const override { return _emotes; }

    Task<void> Delete() override;
    // Refusals with the backend codes 3201 to 3205 carry "ERR::IncorrectDeckName".
    Task<void> SetName(std::string name) override;
    Task<void> SetCards(std::vector<const CardDescription*> cards) override;
    Task<void> SetMainCard(const CardDescription* card) override;
    Task<void> RemoveMainCard() override;
    Task<void> SetAvatar(const AvatarItem* avatar) override;
    Task<void> RemoveAvatar() override;
    Task<void> SetBattlegroundSkin(const BattlegroundSkinItem* skin) override;
    Task<void> RemoveBattlegroundSkin() override;
    Task<void> SetEmotes(std::vector<const EmoteItem*> emotes) override;
    Task<void> RemoveEmotes() override;

    bool NeedSave(const std::vector<const CardDescription*>& currentCards) const override;
    bool IsValid() const override;

    // Registers the factories of the refused-name codes (each rename does it again).
    static void RegisterNameErrors();

private:
    static Task<void> Apply(std::shared_ptr<ServerDeck> self, Task<std::shared_ptr<const ServerDeckSingleResponse>> reply);
    template <class... Fields>
    Task<void> Change(const char* method, const Fields&... fields);

    std::weak_ptr<ServerDeckContext> _context;
    std::string _id;
    std::string _name;
    std::string _presetId;
    std::vector<const CardDescription*> _cards;
    const CardDescription* _mainCard = nullptr;
    const AvatarItem* _avatar = nullptr;
    const BattlegroundSkinItem* _battlegroundSkin = nullptr;
    std::optional<std::vector<const EmoteItem*>> _emotes;
};

} // namespace qel
