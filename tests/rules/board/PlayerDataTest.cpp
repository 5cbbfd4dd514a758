/*
 * Checks PlayerData as a plain value: how the bare name is cut out of a nick, and that CopyFrom
 * takes over and Clear resets what the setters stored.
 */
#include "rules/board/PlayerData.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

TEST(PlayerDataTest, NameWithoutServerDataCutsAtTheLastHash) {
    struct Case {
        const char* nick;
        const char* name;
    };
    // Only the last '#' and what follows it go, so "Alice#eu#123" keeps "Alice#eu"; a nick that
    // begins with its only '#' gives an empty name.
    const Case cases[] = {
        {"Alice#eu#123", "Alice#eu"},
        {"Bob", "Bob"},
        {"#srv", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayerData::ExtractNameWithoutServerData(c.nick), c.name) << c.nick;
    }
}

TEST(PlayerDataTest, CopyFromCopiesAndClearRestoresTheDefaults) {
    PlayerData a;
    // The default is -1 rather than 0, so a real 0 can be told from a value that was not set.
    EXPECT_EQ(a.Rating(), -1);
    EXPECT_EQ(a.GamesCount(), -1);
    EXPECT_EQ(a.Id(), "");
    a.SetId("p1");
    a.SetName("Zed#x");
    a.SetRating(1500);
    a.SetGamesCount(7);

    PlayerData b;
    b.CopyFrom(a);
    EXPECT_EQ(b.Id(), "p1");
    EXPECT_EQ(b.GetNameOnly(), "Zed");
    EXPECT_EQ(b.Rating(), 1500);
    EXPECT_EQ(b.GamesCount(), 7);
    EXPECT_EQ(b.ToString(), "(PlayerData Id=p1 Name=Zed#x)");

    b.Clear();
    EXPECT_EQ(b.Id(), "");
    EXPECT_EQ(b.Name(), "");
    EXPECT_EQ(b.Rating(), -1);
    EXPECT_EQ(b.GamesCount(), -1);
    EXPECT_EQ(b.Deck(), nullptr);
}

}  // namespace
}  // namespace qel
