// New-item badges: messages held per item id, a later one replacing the earlier, a claim
// acknowledging only the held one.

#include "economy/inventory/UnlockNotification.h"

#include "foundation/data/DataObject.h"
#include "net/support/BackendClientSupport.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

// Feeds messages straight into the badges, with no inbox or backend, and records acknowledgements
// locally.
class UnlockNotificationTest : public ::testing::Test {
protected:
    UnlockNotification::Message Card(const std::string& id, const std::string& content,
                                     const std::string& type = "new_cards_notification")
    {
        // The third member is the acknowledgement; it notes the message id, so a test can tell
        // which of two messages for one card was acknowledged.
        return {type, content, [this, id] { acked.push_back(id); }};
    }

    test::LogCapture log;
    UnlockNotification badges;
    std::vector<std::string> acked;
};

TEST_F(UnlockNotificationTest, TwoMessagesForOneCardGiveOneBadgeAndAClaimAcknowledgesOnlyTheLater)
{
    int changes = 0;
    badges.OnChange.Subscribe([&] { ++changes; });
    badges.HandleGameMessage(Card("m1", R"({"card_id":"c01"})"));
    badges.HandleGameMessage(Card("m2", R"({"card_id":"c01"})"));
    EXPECT_TRUE(badges.HasNotification());
    EXPECT_TRUE(badges.HasNotification("c01"));
    // Replacing a held message signals a change too, although there is still one badge.
    EXPECT_EQ(changes, 2);

    badges.ClaimNotification("c02"); // nothing held for it
    EXPECT_TRUE(acked.empty());
    DataObject card;
    // A claim by object goes by its uniqueKind, so this matches the badge held for "c01".
    card.uniqueKind = "c01";
    badges.ClaimNotification(card);
    EXPECT_EQ(acked, std::vector<std::string>{"m2"});
    EXPECT_FALSE(badges.HasNotification());
    EXPECT_EQ(changes, 3);
    // The first claim removed the badge, so a repeat acknowledges nothing more.
    badges.ClaimNotification(card);
    EXPECT_EQ(acked.size(), 1u);
}

TEST_F(UnlockNotificationTest, OnlyConfiguredTypesThatNameAnItemAreHeld)
{
    struct Case {
        UnlockNotification::Message message;
        // A type that isn't configured is passed over silently; a configured one whose content
        // gives no usable id logs one warning.
        bool warned;
    };
    const Case cases[] = {
        {Card("a", R"({"card_id":"c01"})", "rating"), false},
        {Card("b", R"({"other":"c01"})"), true},
        {Card("c", R"({"card_id":7})"), true},
        {Card("d", R"({"card_id":""})"), true},
        {Card("e", "not json"), true},
        {Card("f", R"(["card_id"])"), true},
    };
    for (const Case& c : cases) {
        // The log keeps growing across the cases, so only the difference belongs to this message.
        const std::size_t before = log.Count("UnlockNotification:");
        badges.HandleGameMessage(c.message);
        EXPECT_FALSE(badges.HasNotification()) << c.message.content;
        EXPECT_EQ(log.Count("UnlockNotification:") - before, c.warned ? 1u : 0u) << c.message.content;
    }

    // Each pair maps a message type to the content field that holds the item id, so two types can
    // feed one set of badges.
    UnlockNotification avatars({{"new_avatar", "avatar_id"}, {"new_cards_notification", "card_id"}});
    avatars.HandleGameMessage(Card("g", R"({"avatar_id":"av_knight"})", "new_avatar"));
    avatars.HandleGameMessage(Card("h", R"({"card_id":"c05"})"));
    EXPECT_TRUE(avatars.HasNotification("av_knight"));
    EXPECT_TRUE(avatars.HasNotification("c05"));
    avatars.Clear();
    EXPECT_FALSE(avatars.HasNotification());
    EXPECT_TRUE(acked.empty()) << "forgetting acknowledges nothing";
}

} // namespace
} // namespace qel
