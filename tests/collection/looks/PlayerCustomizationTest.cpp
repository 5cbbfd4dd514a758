// The player's default looks against the real test backend: one "getPlayer" for the three
// controllers, every "player.setData" reply replacing all four values, the emote list's forms,
// failures reaching the caller, and the fallback avatar.

#include "collection/looks/PlayerCustomizationController.h"

#include "collection/support/CollectionSession.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

// Leaves starting the controllers to the tests, because the "getPlayer" answer has to be scripted
// before the first Init asks for it.
class PlayerCustomizationTest : public test::CollectionSession {
protected:
    void ScriptReply(const std::string& method, const std::string& reply)
    {
        Control("script", {{"method", method}, {"reply", reply}});
    }
    // Reads the shared module from the registry and dereferences it at once, so it may be used
    // only after a look controller's Init has made the module.
    ServerPlayerCustomization& Customization() const { return *GameContext::Instance().Get<ServerPlayerCustomization>(); }
};

TEST_F(PlayerCustomizationTest, ThreeControllersShareOneLoadAndShowTheDefaultsUntilItArrives)
{
    ScriptReply("getPlayer", R"({"nickname":"Nell","avatar":"av_mage","battleground":"bg_desert","emotes":["emote_hello","emote_wow"]})");
    // Any order: the first to start makes the one module.
    skins = std::make_unique<BattlegroundSkinController>(DataObjectDatabase::GetItem<BattlegroundSkinList>("skin_list"));
    avatars = std::make_unique<AvatarController>(DataObjectDatabase::GetItem<AvatarList>("avatar_list"), Avatar("av_rogue"));
    emotes = std::make_unique<EmoteController>(DataObjectDatabase::GetItem<EmoteList>("emote_list"));
    // The skins start first here and the avatars last, the reverse of StartLooks, to show that
    // whichever comes first makes the module and the others join it.
    skins->Init(server, Main());
    emotes->Init(server, Main());
    avatars->Init(server, Main());
    EXPECT_EQ(avatars->PlayerCustomization(), skins->PlayerCustomization());
    EXPECT_EQ(emotes->PlayerCustomization(), skins->PlayerCustomization());
    EXPECT_EQ(&Customization(), skins->PlayerCustomization());
    EXPECT_EQ(AvatarController::Current(), avatars.get());

    // Before the answer arrives the avatar shows the authored fallback, while skin and emotes have
    // none and stay empty.
    EXPECT_EQ(avatars->GetValue(), Avatar("av_rogue"));
    EXPECT_EQ(skins->GetValue(), nullptr);
    EXPECT_FALSE(emotes->GetValue());
    EXPECT_EQ(Customization().Name(), "");

    // The avatar is an optional without a value until the load arrives. The answer fills the four
    // values together, so the others can be read as soon as this one is there.
    ASSERT_TRUE(Pump([&] { return Customization().Avatar().has_value(); }));
    EXPECT_EQ(avatars->GetValue(), Avatar("av_mage"));
    EXPECT_EQ(skins->GetValue(), Skin("bg_desert"));
    EXPECT_EQ(emotes->GetValue(), (std::vector<std::string>{"emote_hello", "emote_wow"}));
    EXPECT_EQ(Customization().Name(), "Nell");
    EXPECT_EQ(Calls("getPlayer").size(), 1u);
    // The request carries just the session's own arguments.
    EXPECT_EQ(test::ArgNames(Calls("getPlayer")[0]), (std::vector<std::string>{"token", "request_id"}));

    // A second controller of a kind stays idle.
    AvatarController later(nullptr, nullptr);
    later.Init(server, Main());
    EXPECT_EQ(AvatarController::Current(), avatars.get());
    EXPECT_EQ(later.PlayerCustomization(), nullptr);
}

TEST_F(PlayerCustomizationTest, AChangeSendsOneFieldAndItsReplyReplacesAllFourValues)
{
    ScriptReply("getPlayer", R"({"nickname":"Nell","avatar":"av_mage","battleground":"bg_desert","emotes":["emote_hello"]})");
    StartLooks();
    ASSERT_TRUE(Pump([&] { return Customization().Avatar().has_value(); }));

    // The reply differs from the loaded values in fields the client does not send. The new skin,
    // emotes and name below can therefore come only from the reply.
    ScriptReply("player.setData", R"({"nickname":"Other","avatar":"av_knight","battleground":"bg_forest","emotes":["emote_wow"]})");
    // The task is kept, not run to its end, so the next check sees the state between request and
    // reply.
    auto change = avatars->SetValue("av_knight");
    EXPECT_EQ(avatars->GetValue(), Avatar("av_mage")) << "nothing changes before the reply";
    EXPECT_EQ(Run(std::move(change)), "");
    EXPECT_EQ(avatars->GetValue(), Avatar("av_knight"));
    EXPECT_EQ(skins->GetValue(), Skin("bg_forest"));
    EXPECT_EQ(emotes->GetValue(), std::vector<std::string>{"emote_wow"});
    EXPECT_EQ(Customization().Name(), "Other");
    const auto call = Calls("player.setData").at(0);
    // One look field plus the session's arguments. The skin and emotes the client already knows
    // are not sent along.
    EXPECT_EQ(test::ArgNames(call), (std::vector<std::string>{"avatar", "token", "request_id"}));
    EXPECT_EQ(test::Arg(call, "avatar"), "av_knight");

    // A reply without some values leaves them absent.
    ScriptReply("player.setData", R"({"nickname":"Other"})");
    EXPECT_EQ(Run(skins->SetValue(std::nullopt)), "");
    EXPECT_EQ(test::Arg(Calls("player.setData").at(1), "battleground"), "") << "none is the empty text";
    // The skin is gone because the reply lacks it, not because of the request: the emotes, which
    // were not part of the change, vanish in the same way.
    EXPECT_EQ(skins->GetValue(), nullptr);
    EXPECT_FALSE(emotes->GetValue());
    EXPECT_EQ(avatars->GetValue(), Avatar("av_rogue")) << "back to the fallback";
}

TEST_F(PlayerCustomizationTest, TheEmoteListTravelsAsJsonTextAndNoneAsNull)
{
    StartLooks();
    // An emote choice and the exact argument text it must become.
    struct Case {
        std::optional<std::vector<std::string>> emotes;
        const char* sent;
    };
    // An empty list and no list are different choices and must stay apart on the wire: "[]"
    // against "null". The last case has quotes inside an id, which must arrive escaped so that the
    // text is still valid JSON.
    const Case cases[] = {{std::vector<std::string>{}, "[]"},
                          {std::nullopt, "null"},
                          {std::vector<std::string>{"emote_hello", "say \"hi\""}, R"(["emote_hello","say \"hi\""])"}};
    // Index of the call made in the current round. The recorded calls add up over the loop, so
    // round two reads entry 1.
    std::size_t sent = 0;
    for (const Case& c : cases) {
        ScriptReply("player.setData", R"({"nickname":""})");
        EXPECT_EQ(Run(emotes->SetValue(c.emotes)), "");
        const auto call = Calls("player.setData").at(sent++);
        EXPECT_EQ(test::ArgNames(call), (std::vector<std::string>{"emotes", "token", "request_id"}));
        EXPECT_EQ(test::Arg(call, "emotes"), c.sent);
    }
}

TEST_F(PlayerCustomizationTest, AFailedChangeFaultsItsTaskAndKeepsTheValues)
{
    ScriptReply("getPlayer", R"({"nickname":"Nell","avatar":"av_mage","battleground":"bg_desert"})");
    StartLooks();
    ASSERT_TRUE(Pump([&] { return Customization().Avatar().has_value(); }));
    // The script goes in after the load, so the values to keep are known ones: av_mage and
    // bg_desert.
    test::Script(backend, "method=player.setData&errorId=4400");
    EXPECT_NE(Run(avatars->SetValue("av_knight")), "");
    // Values change through a reply alone. With a failed request there is nothing to roll back.
    EXPECT_EQ(avatars->GetValue(), Avatar("av_mage"));
    EXPECT_EQ(skins->GetValue(), Skin("bg_desert"));
    EXPECT_EQ(Customization().Name(), "Nell");
}

TEST_F(PlayerCustomizationTest, AFailedLoadIsLoggedAndTheDefaultsStay)
{
    test::Script(backend, "method=getPlayer&errorId=4400");
    StartLooks();
    // No value arrives to wait for, so the test waits for the log entry and then checks the
    // defaults.
    ASSERT_TRUE(Pump([&] { return log.Count("ServerPlayerCustomization: getPlayer failed") == 1; }));
    EXPECT_EQ(avatars->GetValue(), Avatar("av_rogue"));
    EXPECT_EQ(skins->GetValue(), nullptr);
    EXPECT_FALSE(emotes->GetValue());
}

TEST_F(PlayerCustomizationTest, AnAvatarIdTheListLacksGivesTheFallbackAndWithoutOneTheFirstItem)
{
    const auto* list = DataObjectDatabase::GetItem<AvatarList>("avatar_list");
    // Declared outside the loop because the controllers made there refer to it by pointer.
    const AvatarList empty;
    struct Case {
        const char* name;
        const AvatarList* list;
        const AvatarItem* fallback;
        const char* id;
        const AvatarItem* expected;
    };
    // The lookup goes from the listed item to the fallback, then to the first list item, then to
    // null. For "nobody" without a fallback that gives av_knight, the first in the list. Being in
    // the catalogue does not help: av_unlisted exists there but ends at the fallback, and
    // av_knight with an empty list ends at null.
    const Case cases[] = {
        {"listed", list, Avatar("av_rogue"), "av_knight", Avatar("av_knight")},
        {"in the catalogue, not in the list", list, Avatar("av_rogue"), "av_unlisted", Avatar("av_rogue")},
        {"unknown", list, Avatar("av_rogue"), "nobody", Avatar("av_rogue")},
        {"no fallback", list, nullptr, "nobody", Avatar("av_knight")},
        {"no fallback, empty list", &empty, nullptr, "av_knight", nullptr},
        {"no list", nullptr, nullptr, "av_knight", nullptr},
    };
    for (const Case& c : cases) {
        // No Init is needed: the lookup uses just the list and fallback given to the constructor.
        AvatarController controller(c.list, c.fallback);
        EXPECT_EQ(controller.FindOrDefault(c.id), c.expected) << c.name;
    }
    EXPECT_EQ(list->Find("AV_KNIGHT"), nullptr) << "ids compare exactly";
    EXPECT_EQ(list->Find("av_unlisted"), nullptr);

    // The same through the stored id.
    ScriptReply("getPlayer", R"({"avatar":"av_unlisted"})");
    StartLooks();
    // The stored id is kept as the server sent it, even if the list lacks it. The fallback is
    // chosen when the value is read.
    ASSERT_TRUE(Pump([&] { return Customization().Avatar().has_value(); }));
    EXPECT_EQ(avatars->GetValue(), Avatar("av_rogue"));
}

} // namespace
} // namespace qel
