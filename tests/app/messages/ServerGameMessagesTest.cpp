// The game-message inbox against the real backend: when it pulls, what it holds, what its
// listeners are handed, and that a message goes only after its acknowledgement succeeded.

#include "app/messages/NotificationMessages.h"
#include "app/messages/RatingMessageListener.h"
#include "app/messages/ServerGameMessages.h"

#include "app/support/ClientSession.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

using namespace test;

class ServerGameMessagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        inbox = std::make_unique<ServerGameMessages>(client.server);
        inbox->AddOnNewMessage([this](IGameMessage& message) { seen.push_back(message.Type() + ":" + message.Content()); });
    }
    // Puts messages into the player's inbox on the backend.
    void Plant(const std::string& messagesJson)
    {
        client.Control("/_test/messages?user=" + client.User() + "&messages=" + HttpClient::Escape(messagesJson));
    }
    // A call whose reply announces `count` waiting messages.
    void Announced(const std::string& method, int count)
    {
        Script(client.backend, "method=" + method + "&reply=" + HttpClient::Escape(R"({"new_messages":)" +
                                                                                 std::to_string(count) + "}"));
        client.Call(method);
    }
    std::size_t Pulls() const { return RecordedOf(client.backend, "messages.get").size(); }
    std::vector<std::string> HeldTypes() const
    {
        std::vector<std::string> out;
        for (const auto& message : inbox->Messages())
            out.push_back(message->Type());
        return out;
    }
    std::size_t OnBackend()
    {
        return boost::json::parse(HttpGet(client.backend.Url("/_test/inbox?user=" + client.User()))).as_array().size();
    }

    ClientSession client;
    std::unique_ptr<ServerGameMessages> inbox;
    std::vector<std::string> seen;
};

TEST_F(ServerGameMessagesTest, OnlyAnAnnouncementOfAnotherCallPullsAndOnePullAtATime)
{
    Plant(R"([{"id":"1","type":"rating","content":"{}"}])");
    // The inbox's own calls, and a reply announcing nothing, do not pull.
    Announced("messages.ack", 3);
    Announced("messages.get.other", 2);
    Announced("a", 0);
    ASSERT_TRUE(client.Drain());
    EXPECT_EQ(Pulls(), 0u);

    // Two announcements in a row: the second arrives while the first pull is in flight.
    Announced("b", 1);
    Announced("c", 1);
    ASSERT_TRUE(client.Drain());
    EXPECT_EQ(Pulls(), 1u);
    EXPECT_EQ(seen, std::vector<std::string>{"rating:{}"});

    // A later pull that returns the held message again does not raise it again.
    Announced("d", 1);
    ASSERT_TRUE(client.Drain());
    EXPECT_EQ(Pulls(), 2u);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(HeldTypes(), std::vector<std::string>{"rating"});
}

TEST_F(ServerGameMessagesTest, AMessageStaysHeldUntilItsAcknowledgementSucceeds)
{
    Plant(R"([{"id":"1","type":"new_mail","content":"{}"},{"id":"2","type":"new_mail","content":"{}"}])");
    Announced("a", 2);
    ASSERT_TRUE(client.Drain());
    ASSERT_EQ(inbox->Messages().size(), 2u);

    // A refused acknowledgement leaves it held (and on the backend).
    Script(client.backend, "method=messages.ack&errorId=77");
    inbox->Messages()[0]->Ack();
    EXPECT_EQ(inbox->Messages().size(), 2u);
    ASSERT_TRUE(client.Drain());
    EXPECT_EQ(inbox->Messages().size(), 2u);

    // A successful one removes it, only once the reply is in.
    inbox->Messages()[0]->Ack();
    EXPECT_EQ(inbox->Messages().size(), 2u);
    ASSERT_TRUE(client.Drain());
    ASSERT_EQ(inbox->Messages().size(), 1u);
    EXPECT_EQ(OnBackend(), 1u);
    EXPECT_EQ(RecordedOf(client.backend, "messages.ack").size(), 2u);
    EXPECT_EQ(Arg(RecordedOf(client.backend, "messages.ack").back(), "message_id"), "1");
}

TEST_F(ServerGameMessagesTest, AMalformedMessageOrAFailingListenerIsSkippedAndTheRestOfThePullHandled)
{
    RatingMessageListener rating;
    rating.Start(*inbox);
    int after = 0;
    inbox->AddOnNewMessage([](IGameMessage& message) {
        if (message.Type() == "rating")
            throw std::runtime_error("listener failed");
    });
    inbox->AddOnNewMessage([&](IGameMessage&) { ++after; });
    Plant(R"([{"id":"1","type":"rating","content":"{not json"},
              {"id":2,"type":"rating","content":"{}"},
              "not a message",
              {"id":"3","type":"rating","content":{"rating":5}},
              {"id":"4","type":"rating","content":"{\"delta\":12,\"rating\":1512,\"league\":3}"}])");
    Announced("a", 4);
    ASSERT_TRUE(client.Drain());

    // The entries that are not messages are skipped; both messages reach every listener after
    // the failing one; the one whose content does not read is not acknowledged and stays held.
    EXPECT_EQ(HeldTypes(), std::vector<std::string>{"rating"});
    EXPECT_EQ(after, 2);
    EXPECT_EQ(rating.Rating(), 1512);
    EXPECT_EQ(Player::MyData().Rating(), 1512);
    const auto acks = RecordedOf(client.backend, "messages.ack");
    ASSERT_EQ(acks.size(), 1u);
    EXPECT_EQ(Arg(acks[0], "message_id"), "4");
    EXPECT_GE(client.log.Count("ServerGameMessages: a listener failed"), 1u);
    EXPECT_EQ(client.log.Count("RatingMessageListener: a rating message that does not read"), 1u);
}

TEST_F(ServerGameMessagesTest, MatchResultsAreKeptPerBattleTokenAndAnEmptyTokenIsOnlyAcknowledged)
{
    RatingMessageListener rating;
    rating.Start(*inbox);
    Plant(R"([{"id":"1","type":"match_result","content":"{\"battle_token\":\"m7\",\"delta\":-9,\"rating\":991,\"league\":1,\"games_count\":42,\"enemy_delta\":9,\"enemy_rating\":1009,\"enemy_league\":2}"},
              {"id":"2","type":"match_result","content":"{\"battle_token\":\"\",\"rating\":5}"},
              {"id":"3","type":"show_new_items","content":"{}"}])");
    Announced("a", 3);
    ASSERT_TRUE(client.Drain());
    // Both results acknowledged; the other type is left to its own listener.
    EXPECT_EQ(RecordedOf(client.backend, "messages.ack").size(), 2u);
    EXPECT_EQ(HeldTypes(), std::vector<std::string>{"show_new_items"});

    std::optional<RatingMessageListener::RatingData> mine, enemy;
    EXPECT_FALSE(rating.GetBattleResults("", mine, enemy));
    EXPECT_FALSE(mine || enemy);
    for (int ask = 0; ask < 2; ++ask) {
        Player::MyData().SetGamesCount(0);
        ASSERT_TRUE(rating.GetBattleResults("m7", mine, enemy));
        EXPECT_EQ(mine->rating, 991);
        EXPECT_EQ(mine->delta, -9);
        EXPECT_EQ(enemy->rating, 1009);
        EXPECT_EQ(enemy->league, 2);
        EXPECT_EQ(Player::MyData().GamesCount(), 42);
    }
}

TEST_F(ServerGameMessagesTest, ANotificationViewReportsHeldMessagesOfItsTypeAndDeleteEmptiesItAtOnce)
{
    Plant(R"([{"id":"1","type":"new_mail","content":"{\"mail\":\"a\"}"},{"id":"2","type":"rating","content":"{}"}])");
    Announced("a", 2);
    ASSERT_TRUE(client.Drain());

    NotificationMessages mail(*inbox, "new_mail", [](IGameMessage& message) -> std::optional<std::string> {
        auto content = boost::json::parse(message.Content());
        return std::string(content.at("mail").as_string());
    });
    NotificationMessages unkeyed(*inbox, "new_mail");
    EXPECT_TRUE(mail.HasNotification());
    EXPECT_TRUE(mail.HasNotification("a"));
    EXPECT_FALSE(mail.HasNotification("b"));

    // A later message of the type comes in under its key.
    Plant(R"([{"id":"3","type":"new_mail","content":"{\"mail\":\"b\"}"}])");
    Announced("b", 1);
    ASSERT_TRUE(client.Drain());
    EXPECT_TRUE(mail.HasNotification("b"));

    mail.Delete();
    EXPECT_FALSE(mail.HasNotification());
    EXPECT_TRUE(unkeyed.HasNotification());
    ASSERT_TRUE(client.Drain());
    EXPECT_EQ(RecordedOf(client.backend, "messages.ack").size(), 2u);
    EXPECT_EQ(HeldTypes(), std::vector<std::string>{"rating"});
}

} // namespace
} // namespace qel
