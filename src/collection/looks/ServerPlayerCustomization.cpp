/*
 * Holds the player's name and default looks as last reported by the backend. Initialize makes the
 * first request, and the setters each send one field and pass the pending reply to Apply. Both
 * routes end in Update, which overwrites all stored values together, so when changes overlap the
 * reply handled last decides every field.
 */
#include "collection/looks/ServerPlayerCustomization.h"

#include "foundation/core/Log.h"
#include "foundation/json/JsonWriter.h"

namespace qel {

ServerPlayerCustomization::ServerPlayerCustomization(std::shared_ptr<IMainServerInterface> server)
    : ServerModule(std::move(server))
{
}

std::shared_ptr<ServerPlayerCustomization> ServerPlayerCustomization::Create(std::shared_ptr<IMainServerInterface> server,
                                                                             Executor executor)
{
    auto made = std::make_shared<ServerPlayerCustomization>(std::move(server));
    // The request leaves at once; the task only waits for its reply.
    Spawn(executor, Initialize(made));
    return made;
}

// The task owns self, so the object lives until the reply is handled. There is one attempt; after
// a failure the values stay empty until a setter's reply fills them.
Task<void> ServerPlayerCustomization::Initialize(std::shared_ptr<ServerPlayerCustomization> self)
{
    auto reply = self->Request<Data>("getPlayer");
    try {
        auto data = co_await std::move(reply);
        if (data)
            self->Update(*data);
    } catch (const std::exception& failure) {
        Log::Warning("ServerPlayerCustomization: getPlayer failed: " + std::string(failure.what()));
    }
}

Task<void> ServerPlayerCustomization::Apply(std::shared_ptr<ServerPlayerCustomization> self,
                                            Task<std::shared_ptr<const Data>> reply)
{
    // Nothing is caught here, so a failed call reaches the awaiting caller before any value
    // changes.
    auto data = co_await std::move(reply);
    if (data)
        self->Update(*data);
}

Task<void> ServerPlayerCustomization::SetAvatar(std::optional<std::string> avatar)
{
    return Apply(shared_from_this(), Request<Data>("player.setData", AvatarRequest{avatar.value_or("")}));
}

Task<void> ServerPlayerCustomization::SetBattlegroundSkin(std::optional<std::string> battleground)
{
    return Apply(shared_from_this(), Request<Data>("player.setData", BattlegroundRequest{battleground.value_or("")}));
}

Task<void> ServerPlayerCustomization::SetEmotes(std::optional<std::vector<std::string>> emotes)
{
    // The field is itself a string, so the array travels as JSON text inside it.
    return Apply(shared_from_this(), Request<Data>("player.setData", EmotesRequest{EmotesText(emotes)}));
}

Task<void> ServerPlayerCustomization::SetName(std::string name)
{
    return Apply(shared_from_this(), Request<Data>("player.setData", NicknameRequest{std::move(name)}));
}

std::string ServerPlayerCustomization::EmotesText(const std::optional<std::vector<std::string>>& emotes)
{
    // No value gives null, while an empty vector gives [].
    if (!emotes)
        return "null";
    std::string out = "[";
    for (std::size_t i = 0; i < emotes->size(); ++i) {
        if (i > 0)
            out += ',';
        // The loop adds only brackets and commas: three ids get two commas, with none after the
        // last.
        JsonWriter::AppendEscaped(out, (*emotes)[i]);
    }
    out += ']';
    return out;
}

void ServerPlayerCustomization::Update(const Data& data)
{
    // A missing nickname becomes the empty string; the other fields keep the difference between
    // missing and empty.
    _name = data.nickname.value_or("");
    _avatar = data.avatar;
    _battlegroundSkin = data.battleground;
    _emotes = data.emotes;
}

} // namespace qel
