// New-item badges over the real inbox against the real test backend: "new_cards_notification"
// messages held per item, a later one replacing the earlier, a claim acknowledging the held one.

#include "economy/inventory/UnlockNotification.h"

#include "app/messages/ServerGameMessages.h"
#include "economy/support/ClientBackendSession.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

class UnlockNotificationInboxTest : public test::ClientBackendSession {
protected:
    void SetUp() override
    {
        ClientBackendSession::SetUp();
        ASSERT_TRUE(Pump([&] { return server->BoundAuthentication() && !server->BoundAuthentication()->UserId.empty(); }));
        inbox = std::make_unique<ServerGameMessages>(server);
    }
    void TearDown() override
    {
        badges.reset();
        inbox.reset();
        ClientBackendSession::TearDown();
    }
    // Plants the messages in the player's inbox and lets the client pull them.
    void Deliver(const std::string& messages)
    {
        Control("messages", {{"user", server->BoundAuthentication()->UserId}, {"messages", messages}});
        Control("inject", {{"new_messages", "1"}});
        const std::size_t before = inbox->Messages().size();
        server->AddRequest({{"method", "shop.getOffers"}}, nullptr, nullptr);
        ASSERT_TRUE(Pump([&] { return inbox->Messages().size() > before && !inbox->Pulling(); }));
    }
    static std::string Card(const char* id, const char* card)
    {
        return std::string(R"({"id":")") + id + R"(","type":"new_cards_notification","content":"{\"card_id\":\")" + card +
               R"(\"}"})";
    }

    std::unique_ptr<ServerGameMessages> inbox;
    std::unique_ptr<UnlockNotification> badges;
    int changes = 0;
};

TEST_F(UnlockNotificationInboxTest, MessagesForOneItemGiveOneBadgeAndAClaimAcknowledgesOnlyTheHeldOne)
{
    Deliver("[" + Card("m1", "c01_shield_maiden") + "]");
    badges = std::make_unique<UnlockNotification>();
    badges->OnChange.Subscribe([this] { ++changes; });
    badges->Start(*inbox);
    EXPECT_TRUE(badges->HasNotification());
    EXPECT_TRUE(badges->HasNotification("c01_shield_maiden"));
    EXPECT_EQ(changes, 1) << "held messages pass the intake at start";

    // Later ones: the same card again, another type, and one without the card field.
    Deliver("[" + Card("m2", "c01_shield_maiden") + R"(,{"id":"m3","type":"rating","content":"{\"card_id\":\"c02_stone_warden\"}"},
              {"id":"m4","type":"new_cards_notification","content":"{\"other\":1}"}])");
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(badges->HasNotification("c02_stone_warden"));
    EXPECT_EQ(log.Count("UnlockNotification: a \"new_cards_notification\" message without \"card_id\""), 1u);

    badges->ClaimNotification("c02_stone_warden"); // nothing held: nothing sent
    badges->ClaimNotification(*DataObjectDatabase::GetItem<DataObject>("c01_shield_maiden"));
    EXPECT_FALSE(badges->HasNotification());
    EXPECT_EQ(changes, 3);
    ASSERT_TRUE(Pump([&] { return !Calls("messages.ack").empty() && server->QueuedCount() == 0; }));
    const auto acks = Calls("messages.ack");
    ASSERT_EQ(acks.size(), 1u);
    EXPECT_EQ(test::Arg(acks[0], "message_id"), "m2") << "the replaced message is not acknowledged";
}

} // namespace
} // namespace qel
