// The replies that carry the player's belongings, from peer bytes through the client's own
// handling: the raw-reply listener's inventory merge (any reply), the whole inventory load, the
// deck list and single-deck records applied to decks, and the default looks. Handling must
// refuse or succeed, never crash; what is stored stays within what the reply held.
#include "collection/decks/DeckRecords.h"
#include "collection/decks/ServerDeck.h"
#include "collection/decks/ServerDeckContext.h"
#include "collection/looks/ServerPlayerCustomization.h"
#include "economy/inventory/ServerInventoryContext.h"
#include "foundation/json/JsonRecord.h"
#include "net/mainserver/IMainServerInterface.h"
#include "net/mainserver/ResponseType.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

// Keeps the last call's target, so the input can be answered as that call's reply.
class FuzzServer final : public qel::IMainServerInterface {
public:
    void AddRequest(qel::RequestFields, std::shared_ptr<qel::IServerCallResult> result,
                    const qel::ResponseType* type) override
    {
        lastResult = std::move(result);
        lastType = type;
    }
    std::int64_t CurrentServerTime() const override { return 0; }

    // Reads the text as the last call's reply record and hands it over as the client would.
    void Answer(const boost::json::value& value)
    {
        if (!lastResult || !lastType)
            return;
        auto reply = lastType->Read(value, nullptr);
        if (reply)
            lastResult->OnServerCall(lastType->Data(reply));
    }

    std::shared_ptr<qel::IServerCallResult> lastResult;
    const qel::ResponseType* lastType = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto server = std::make_shared<FuzzServer>();
    {
        // Any reply: the merge; then the same bytes as the whole load's reply.
        qel::ServerInventoryContext inventory(server);
        server->OnResponse.Raise(text);
        if (inventory.ToDictionary().size() > size)
            std::abort();
        const std::optional<boost::json::value> value = qel::JsonRecord::ParseValue(text);
        if (value) {
            server->Answer(*value);
            if (inventory.ToDictionary().size() > size)
                std::abort();
        }
    }
    const std::optional<boost::json::value> value = qel::JsonRecord::ParseValue(text);
    if (!value)
        return 0;

    // Deck records, applied to decks (the catalogue is empty: every id is unknown and dropped).
    std::weak_ptr<qel::ServerDeckContext> noContext;
    if (auto list = qel::ResponseType::Of<qel::ServerDeckListResponse>().Read(*value, nullptr)) {
        for (const auto& record : static_cast<const qel::ServerDeckListResponse&>(*list).decks) {
            qel::ServerDeck deck(server, noContext, record);
            if (!deck.Cards().empty() || deck.Id().empty())
                std::abort();
        }
    }
    if (auto single = qel::ResponseType::Of<qel::ServerDeckSingleResponse>().Read(*value, nullptr)) {
        qel::ServerDeck deck(server, noContext, static_cast<const qel::ServerDeckSingleResponse&>(*single).deck);
        if (deck.Emotes() && !deck.Emotes()->empty())
            std::abort();
    }
    (void)qel::ResponseType::Of<qel::PredefinedDecksGetDeletedResponse>().Read(*value, nullptr);

    // The default looks: a reply record written back reads the same.
    if (auto looks = qel::ResponseType::Of<qel::ServerPlayerCustomization::Data>().Read(*value, nullptr)) {
        const auto& data = static_cast<const qel::ServerPlayerCustomization::Data&>(*looks);
        const std::string written = qel::JsonRecord::Serialize(data);
        qel::ServerPlayerCustomization::Data again;
        if (!qel::JsonRecord::Parse(written, again) || qel::JsonRecord::Serialize(again) != written)
            std::abort();
        (void)qel::ServerPlayerCustomization::EmotesText(data.emotes);
    }
    return 0;
}
