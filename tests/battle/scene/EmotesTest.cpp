/*
 * Plays emotes from both seats of a running battle and reads the result back from the scene tree.
 * The local seat acts by taps, and its outgoing picks are read from line0->userMessages; the
 * opponent's messages are handed straight to the client. Each test calls Start first, because the
 * look has to be filled before the battle begins. The helpers search the scene anew on each call
 * and pass over objects already being destroyed, so a count taken after a tap or a wait covers
 * live widgets only.
 */
#include "battle/scene/HudTestSupport.h"

#include "battle/emotes/EmoteElementUI.h"
#include "battle/emotes/EmotesMutePanelUI.h"
#include "engine/sdl/render/SpriteRenderer.h"
#include "foundation/localization/LocalizationService.h"

#include <gtest/gtest.h>

#include <set>

namespace qel::test {
namespace {

constexpr const char* OwnSpawn = "BoardUI/PlayerUI/Hero/EmoteSpawn";
constexpr const char* EnemySpawn = "BoardUI/OpponentUI/Hero/EmoteSpawn";

// The emote panel, the bubbles over both castles and the mute panel, used by pointer taps.
class EmotesTest : public PointerHudFixture {
protected:
    void Start(std::vector<std::string> emotes)
    {
        myLook.emotes = std::move(emotes);
        StartBattle(31);
        Settle();
    }
    std::vector<std::string> PanelIds() const
    {
        std::vector<std::string> ids;
        SceneObject* grid = Find("BoardUI/PlayerUI/EmotePanel/List/Grid");
        // With no grid the loop ends at once, so a missing list and an empty one both read as no
        // ids.
        for (std::int32_t i = 0; grid && i < grid->GetTransform().ChildCount(); ++i) {
            SceneObject& element = grid->GetTransform().GetChild(i)->Owner();
            if (!element.IsDestroying())
                ids.push_back(element.Get<EmoteElementUI>()->data().id);
        }
        return ids;
    }
    SceneObject* Element(std::size_t index) const
    {
        SceneObject* grid = Find("BoardUI/PlayerUI/EmotePanel/List/Grid");
        std::vector<SceneObject*> live;
        for (std::int32_t i = 0; grid && i < grid->GetTransform().ChildCount(); ++i)
            if (!grid->GetTransform().GetChild(i)->Owner().IsDestroying())
                live.push_back(&grid->GetTransform().GetChild(i)->Owner());
        // The index counts live elements only and so matches the order of PanelIds. An index past
        // the end throws from at() instead of letting the test tap a wrong place.
        return live.at(index);
    }
    // The pictures shown in the bubbles under a castle's spawn point.
    std::vector<std::string> Bubbles(const char* spawn) const
    {
        std::vector<std::string> shown;
        SceneObject* at = Find(spawn);
        for (std::int32_t i = 0; at && i < at->GetTransform().ChildCount(); ++i) {
            SceneObject& bubble = at->GetTransform().GetChild(i)->Owner();
            // The sprite path tells which emote is shown: a bubble for emote_wow reads
            // Battle/Emotes/emote_wow.
            if (!bubble.IsDestroying())
                shown.push_back(bubble.Find("Picture")->Get<SpriteRenderer>()->SpritePath().path);
        }
        return shown;
    }
    // Where those bubbles stand.
    std::set<std::pair<float, float>> BubblePlaces(const char* spawn) const
    {
        // Bubbles on the same spot fall together into one entry, so a set as large as the number
        // of bubbles shows that no two overlap exactly.
        std::set<std::pair<float, float>> places;
        SceneObject* at = Find(spawn);
        for (std::int32_t i = 0; at && i < at->GetTransform().ChildCount(); ++i) {
            Transform* bubble = at->GetTransform().GetChild(i);
            if (!bubble->Owner().IsDestroying())
                places.insert({bubble->LocalPosition().x, bubble->LocalPosition().y});
        }
        return places;
    }
    void OpponentSends(const std::string& text)
    {
        // The opponent hero's net id marks the sender, which is what puts the bubble over the
        // enemy castle and makes muting apply.
        client->UserMessage(ClientBoard().Player2Hero()->NetworkId(), text);
        Frame();
    }
};

TEST_F(EmotesTest, ThePanelListsTheKnownEmotesOfTheLookInItsOrderAndHidesWithoutAny)
{
    struct Case {
        std::vector<std::string> look;
        std::vector<std::string> listed;
    };
    // The first look has an unknown id in the middle and is not in alphabetical order: the gap
    // must close, and emote_wow must stay ahead of emote_hello.
    const Case cases[] = {
        {{"emote_wow", "no_such_emote", "emote_hello"}, {"emote_wow", "emote_hello"}},
        {{"emote_thanks"}, {"emote_thanks"}},
        {{"no_such_emote"}, {}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.look));
        Start(c.look);
        EXPECT_FALSE(Shown("BoardUI/PlayerUI/EmotePanel/List")) << "closed at the start";
        // With nothing to list the whole panel is hidden, its toggle included, so the case ends
        // before the taps.
        if (c.listed.empty()) {
            EXPECT_FALSE(Shown("BoardUI/PlayerUI/EmotePanel"));
            continue;
        }
        Tap("BoardUI/PlayerUI/EmotePanel/Toggle");
        EXPECT_TRUE(Shown("BoardUI/PlayerUI/EmotePanel/List"));
        EXPECT_EQ(PanelIds(), c.listed);
        Tap("BoardUI/PlayerUI/EmotePanel/Toggle");
        EXPECT_FALSE(Shown("BoardUI/PlayerUI/EmotePanel/List"));
    }
}

TEST_F(EmotesTest, APickSendsTheMessageAndShowsTheOwnBubbleAtOnceEveryTime)
{
    Start({"emote_hello", "emote_wow"});
    Tap("BoardUI/PlayerUI/EmotePanel/Toggle");
    // Element 1 is emote_wow, the second of the look. Picking an entry other than the first shows
    // that the tapped element decides what is sent.
    Tap(ScreenOf(Element(1)->GetTransform().Position()));
    // The tap's frames are all it took: the panel is closed, the message sent, the bubble up.
    EXPECT_FALSE(Shown("BoardUI/PlayerUI/EmotePanel/List"));
    ASSERT_EQ(line0->userMessages, std::vector<std::string>{R"({"emote":"emote_wow"})"});
    EXPECT_EQ(Bubbles(OwnSpawn), std::vector<std::string>{"Battle/Emotes/emote_wow"});
    EXPECT_TRUE(Bubbles(EnemySpawn).empty());

    // No cooldown: a second pick right after sends again and adds a bubble elsewhere.
    Tap("BoardUI/PlayerUI/EmotePanel/Toggle");
    Tap(ScreenOf(Element(0)->GetTransform().Position()));
    EXPECT_EQ(line0->userMessages.size(), 2u);
    EXPECT_EQ(line0->userMessages.back(), R"({"emote":"emote_hello"})");
    // The first bubble is still up, since the two taps take far less than its lifetime.
    EXPECT_EQ(Bubbles(OwnSpawn).size(), 2u);
    EXPECT_EQ(BubblePlaces(OwnSpawn).size(), 2u);

    // A bubble lives one second and is gone.
    Frame(70);
    EXPECT_TRUE(Bubbles(OwnSpawn).empty());
}

TEST_F(EmotesTest, MutingHidesOnlyTheOpponentsEmotesAndTheMutePanelSaysSo)
{
    Start({"emote_hello"});
    const LocalizationService& texts = LocalizationService::Instance();
    OpponentSends(R"({"emote":"emote_thanks"})");
    EXPECT_EQ(Bubbles(EnemySpawn), std::vector<std::string>{"Battle/Emotes/emote_thanks"});
    // An id nobody knows and a text that is no message show nothing.
    Frame(70);
    // The bubble of emote_thanks had to run out before this, or the empty check below would find
    // it.
    OpponentSends(R"({"emote":"no_such_emote"})");
    OpponentSends("not json");
    EXPECT_TRUE(Bubbles(EnemySpawn).empty());

    EXPECT_FALSE(Shown("BoardUI/OpponentUI/MutePanel"));
    Tap("BoardUI/OpponentUI/MuteToggle");
    ASSERT_TRUE(Shown("BoardUI/OpponentUI/MutePanel"));
    EXPECT_EQ(TextOf("BoardUI/OpponentUI/MutePanel/Text"), texts.GetValue(EmotesMutePanelUI::MuteText));
    EXPECT_EQ(TextOf("BoardUI/OpponentUI/MutePanel/Button"), texts.GetValue(EmotesMutePanelUI::MuteButton));
    // The literal is checked too, because the two comparisons above take their expected texts from
    // the localization service and could agree on a wrong entry.
    EXPECT_EQ(TextOf("BoardUI/OpponentUI/MutePanel/Text"), "Hide the opponent's emotes?");
    Tap("BoardUI/OpponentUI/MutePanel/Button");
    EXPECT_FALSE(Shown("BoardUI/OpponentUI/MutePanel"));

    OpponentSends(R"({"emote":"emote_thanks"})");
    EXPECT_TRUE(Bubbles(EnemySpawn).empty());
    Tap("BoardUI/PlayerUI/EmotePanel/Toggle");
    Tap(ScreenOf(Element(0)->GetTransform().Position()));
    EXPECT_EQ(Bubbles(OwnSpawn), std::vector<std::string>{"Battle/Emotes/emote_hello"});
    // One message in all: the own pick goes out despite the mute, and the taps on the mute panel
    // send no user message.
    EXPECT_EQ(line0->userMessages.size(), 1u);

    Tap("BoardUI/OpponentUI/MuteToggle");
    EXPECT_EQ(TextOf("BoardUI/OpponentUI/MutePanel/Text"), texts.GetValue(EmotesMutePanelUI::UnmuteText));
    EXPECT_EQ(TextOf("BoardUI/OpponentUI/MutePanel/Button"), texts.GetValue(EmotesMutePanelUI::UnmuteButton));
    Tap("BoardUI/OpponentUI/MutePanel/Button");
    OpponentSends(R"({"emote":"emote_thanks"})");
    // Exactly one bubble: the message that came during the mute was dropped, not held back to
    // appear after unmuting.
    EXPECT_EQ(Bubbles(EnemySpawn).size(), 1u);
}

} // namespace
} // namespace qel::test
