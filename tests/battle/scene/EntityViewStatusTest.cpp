/*
 * Checks what the views of a live battle show against the state of the rules objects behind them.
 * The first fixture brings the battle to the local player's turn; its tests then write mana,
 * statuses or health directly on the client's board and call Redraw before reading faces and
 * animators. Playing a card goes through the authority instead, which keeps a board of its own, so
 * mana has to be set there as well. The second fixture follows the two turn glows across a change
 * of turn.
 */
#include "battle/support/BattleSceneFixture.h"

#include "battle/view/BattleHeroUI.h"
#include "battle/view/BattleTowerUI.h"
#include "battle/view/CardUI.h"
#include "battle/view/CardView.h"
#include "battle/view/GameEntityUI.h"
#include "battle/view/GlowWave.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/render/SpriteRenderer.h"
#include "engine/views/ISpriteColour.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "rules/board/Tower.h"
#include "rules/cards/HandCardList.h"

#include <boost/describe/enum_to_string.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace qel::test {
namespace {

// The card, castle and tower views of a live battle in the battle scene: what each face shows
// and which status markers and animator flags are on.
class EntityViewStatusTest : public BattleSceneFixture {
protected:
    void SetUp() override
    {
        StartBattle(13, 0);
        authority->Mulligan(0, "");
        authority->Mulligan(1, "");
        Settle();
        // The CanPlay checks need the local player's turn. A fatal failure here keeps the test
        // body from running at all.
        ASSERT_TRUE(ClientBoard().GetTurn().IsMyTurn());
    }
    static CardUI& ViewOf(const Card& card)
    {
        auto* view = dynamic_cast<CardUI*>(GameEntityUI::ViewOf(&card));
        EXPECT_NE(view, nullptr) << card.NetworkId();
        return *view;
    }
    // A marker object that is not found fails the test and reads as off, so a misspelt status
    // cannot slip through an EXPECT_FALSE.
    static bool Marker(const CardView& face, const char* status)
    {
        const SceneObject* marker = face.Owner().Find(std::string("Statuses/") + status);
        EXPECT_NE(marker, nullptr) << status;
        return marker && marker->ActiveSelf();
    }
    // Unlike Marker, a missing object simply counts as off, so a face without the badge and one
    // that hides it are treated alike.
    static bool Badge(const CardView& face, const char* name)
    {
        const SceneObject* badge = face.Owner().Find(name);
        return badge && badge->ActiveSelf();
    }
    // Used after direct writes to the rules objects: all views are refreshed, then two frames let
    // markers and animator flags take the new state.
    void Redraw()
    {
        View()->RefreshAll();
        Frame(2);
    }
};

TEST_F(EntityViewStatusTest, HandFacesShowTheirCardOrTheBack)
{
    Hero& me = *ClientBoard().Player1Hero();
    Hero& enemy = *ClientBoard().Player2Hero();
    me.GetManaPool().SetCurrentMana(10);
    Redraw();
    for (const auto& card : me.AttachedHand().Cards()) {
        CardUI& view = ViewOf(*card);
        ASSERT_EQ(view.CurrentView(), view.HandView()) << card->NetworkId();
        const CardView& face = *view.CurrentView();
        EXPECT_EQ(face.ShownArt().path, card->Description()->HandIllustration());
        std::string rarity = boost::describe::enum_to_string(card->Description()->Rarity(), "?");
        // The border's file name is the enumerator in lower case, so one called Rare would give
        // frame_rare. The lambda takes unsigned char because std::tolower is undefined for
        // negative values.
        std::transform(rarity.begin(), rarity.end(), rarity.begin(), [](unsigned char c) { return std::tolower(c); });
        EXPECT_EQ(face.ShownBorder().path, "Battle/Cards/frame_" + rarity);
        EXPECT_TRUE(Badge(face, "ManaCost"));
        EXPECT_EQ(Badge(face, "Attack"), !card->IsSpell()) << card->NetworkId();
        EXPECT_EQ(Badge(face, "Health"), !card->IsSpell()) << card->NetworkId();
        EXPECT_TRUE(Marker(face, "CanPlay")) << "every card is affordable with ten mana";
        // The face holds no attack value for a spell, so the optional may be read only inside the
        // branch below.
        EXPECT_EQ(face.Attack().has_value(), !card->IsSpell());
        if (!card->IsSpell()) {
            EXPECT_EQ(*face.Attack(), view.CurrentAttack());
        }
    }
    // Without mana nothing can be played.
    me.GetManaPool().SetCurrentMana(0);
    Redraw();
    for (const auto& card : me.AttachedHand().Cards()) {
        // A card that costs nothing stays affordable at zero mana, so it is left out of the check.
        if (card->ManaCost() > 0) {
            EXPECT_FALSE(Marker(*ViewOf(*card).CurrentView(), "CanPlay")) << card->NetworkId();
        }
    }
    // The opponent's hidden cards: the back, unframed, no badges, no marker.
    ASSERT_FALSE(enemy.AttachedHand().Cards().empty());
    for (const auto& card : enemy.AttachedHand().Cards()) {
        // The back is expected because of this status, so it is made sure of before the face is
        // read.
        ASSERT_TRUE(card->HasStatus(Card::Status::HiddenFromOpponent));
        const CardView& face = *ViewOf(*card).CurrentView();
        EXPECT_EQ(face.ShownArt().path, "Battle/Cards/card_back_enemy");
        EXPECT_TRUE(face.ShownBorder().Empty());
        for (const char* badge : {"ManaCost", "Attack", "Health"})
            EXPECT_FALSE(Badge(face, badge)) << badge;
        // Through Marker these four objects must exist on a hidden card's face too, and be
        // switched off.
        for (const char* status : {"HasAbility", "CanPlay", "Silence", "DivineShield"})
            EXPECT_FALSE(Marker(face, status)) << status;
    }
}

TEST_F(EntityViewStatusTest, TableFacesFollowTheCardsStatuses)
{
    Hero& me = *ClientBoard().Player1Hero();
    me.GetManaPool().SetCurrentMana(10);
    // A creature of the hand goes on the table through the authority, as any move.
    Card* creature = nullptr;
    // Takes the first card that is no spell; once creature is set, later cards are passed over.
    for (const auto& card : me.AttachedHand().Cards())
        if (!card->IsSpell() && !creature)
            creature = card.get();
    ASSERT_NE(creature, nullptr);
    // The ten mana given above are on the client's board only; the authority checks the cost
    // against its own pool.
    authority->SeatHero(0).GetManaPool().SetCurrentMana(10);
    // A result that tests true would be a refusal, so false means the move was accepted.
    ASSERT_FALSE(authority->PlayCard(creature->NetworkId(), me.TableLeft()->NetworkId()));
    Settle();
    ASSERT_TRUE(creature->Location().CheckPosition(CardPosition::TableAny));
    CardUI& view = ViewOf(*creature);
    Redraw();
    ASSERT_EQ(view.CurrentView(), view.BoardView());
    // The card has one face for the hand and one for the table, and the hand's must go off when
    // the table's comes on.
    EXPECT_FALSE(view.HandView()->Owner().ActiveSelf());
    const CardView& face = *view.BoardView();
    EXPECT_EQ(face.ShownArt().path, creature->Description()->BoardIllustration());

    struct Case {
        const char* name;
        Card::Status status;
        const char* marker;
    };
    for (const Case& c : {Case{"silence", Card::Status::Silence, "Silence"},
                          Case{"divine shield", Card::Status::DivineShield, "DivineShield"},
                          Case{"magic immune", Card::Status::MagicImmune, "MagicImmune"}}) {
        const Card::Status before = creature->statuses;
        // Statuses are bit flags: the OR adds one to whatever the creature already has, and
        // writing back the saved value takes away just that one.
        creature->statuses = static_cast<Card::Status>(static_cast<int>(before) | static_cast<int>(c.status));
        Redraw();
        EXPECT_TRUE(Marker(face, c.marker)) << c.name;
        creature->statuses = before;
        Redraw();
        EXPECT_FALSE(Marker(face, c.marker)) << c.name;
    }
    // Silenced, a card never shows an ability, dying or not.
    creature->statuses = Card::Status::Silence;
    creature->isDieing = true;
    Redraw();
    EXPECT_FALSE(Marker(face, "HasAbility"));
    EXPECT_FALSE(Marker(face, "DyingAbility"));
    // Only the dying flag is put back; the creature stays silenced for the target checks below.
    creature->isDieing = false;
    // A possible target: positive for the player's own card.
    view.SetPossibleTarget(true);
    // No Redraw is needed here, as SetPossibleTarget reaches the marker within two ordinary
    // frames.
    Frame(2);
    EXPECT_TRUE(Marker(face, "PositiveTarget"));
    EXPECT_FALSE(Marker(face, "NegativeTarget"));
    view.SetPossibleTarget(false);
    Frame(2);
    EXPECT_FALSE(Marker(face, "PositiveTarget"));
}

TEST_F(EntityViewStatusTest, CastlesAndTowersDriveTheirAnimatorFlags)
{
    Board& board = ClientBoard();
    auto* heroView = dynamic_cast<BattleHeroUI*>(GameEntityUI::ViewOf(board.Player2Hero()));
    auto* ownTower = dynamic_cast<BattleTowerUI*>(GameEntityUI::ViewOf(board.Player1Hero()->TowerLeft()));
    auto* enemyTower = dynamic_cast<BattleTowerUI*>(GameEntityUI::ViewOf(board.Player2Hero()->TowerRight()));
    ASSERT_TRUE(heroView && ownTower && enemyTower);
    // These are references to the live animators, so each later GetBool reads the state of that
    // moment.
    const Animator& hero = *heroView->Owner().Get<Animator>();
    const Animator& own = *ownTower->Owner().Get<Animator>();
    const Animator& theirs = *enemyTower->Owner().Get<Animator>();

    struct Flags {
        bool target, idle, ally;
    };
    // At rest isIdle is on and isTarget off, and being aimed at swaps the two. isDestroyed must
    // stay off in both states.
    auto check = [](const Animator& a, Flags f, const char* what) {
        EXPECT_EQ(a.GetBool("isTarget"), f.target) << what;
        EXPECT_EQ(a.GetBool("isIdle"), f.idle) << what;
        EXPECT_FALSE(a.GetBool("isDestroyed")) << what;
    };
    check(own, {false, true, true}, "own tower at rest");
    EXPECT_TRUE(own.GetBool("isAlly"));
    EXPECT_FALSE(theirs.GetBool("isAlly"));
    check(hero, {false, true, false}, "castle at rest");
    // The list's element type is spelled out because the pointers are of different view classes
    // and could not be deduced to a common one.
    for (GameEntityUI* v : std::initializer_list<GameEntityUI*>{heroView, ownTower, enemyTower})
        v->SetPossibleTarget(true);
    Frame(2);
    check(own, {true, false, true}, "own tower aimed at");
    check(theirs, {true, false, false}, "enemy tower aimed at");
    check(hero, {true, false, false}, "castle aimed at");
    for (GameEntityUI* v : std::initializer_list<GameEntityUI*>{heroView, ownTower, enemyTower})
        v->SetPossibleTarget(false);
    Frame(2);
    check(own, {false, true, true}, "own tower after");
    check(hero, {false, true, false}, "castle after");

    // Destroyed, and (a tower only) standing again once healed.
    Tower& tower = *board.Player1Hero()->TowerLeft();
    // Kept so that the tower can be healed to its former value; zero health is what makes the view
    // show it destroyed.
    const int health = tower.Health;
    tower.Health = 0;
    Redraw();
    Redraw();
    EXPECT_TRUE(own.GetBool("isDestroyed"));
    tower.Health = health;
    Redraw();
    EXPECT_FALSE(own.GetBool("isDestroyed"));
    Hero& enemy = *board.Player2Hero();
    enemy.Health = 0;
    Redraw();
    Redraw();
    // The castle is left at zero health, so the element checks below run on a destroyed castle and
    // a standing tower.
    EXPECT_TRUE(hero.GetBool("isDestroyed"));

    // Neither has a cost.
    for (GameEntityUI* v : std::initializer_list<GameEntityUI*>{heroView, ownTower}) {
        EXPECT_EQ(v->GetElement(UI::Elements::cost), nullptr);
        // Asking for the position of an element that does not exist gives the zero vector. The
        // health check after it shows that the lookup does find elements the view has.
        EXPECT_EQ(v->GetElementPosition(UI::Elements::cost), glm::vec3(0.0f));
        EXPECT_NE(v->GetElement(UI::Elements::health), nullptr);
    }
}

} // namespace
} // namespace qel::test

namespace qel::test {
namespace {

class GlowWaveTest : public BattleSceneFixture {
protected:
    // Searches only the root objects of the active scene, and gives null when none has the name,
    // which the test asserts against before using either glow.
    GlowWave* Glow(const std::string& name)
    {
        for (SceneObject* root : engine->Scenes().ActiveScene().RootObjects())
            if (root->Name() == name)
                return root->Get<GlowWave>();
        return nullptr;
    }
    // Reads the colour on the sprite itself, so the fade is measured where it is drawn and not by
    // the state GlowWave reports.
    static float Alpha(const GlowWave& glow) { return glow.Owner().Get<ISpriteColour>()->SpriteColour().a; }
};

TEST_F(GlowWaveTest, TheGlowFollowsTheTurnFadingOutOnOneSideWhileItFadesInOnTheOther)
{
    StartBattle(13, 0);
    authority->Mulligan(0, "");
    authority->Mulligan(1, "");
    Settle();
    GlowWave* mine = Glow("GlowWavePlayer");
    GlowWave* theirs = Glow("GlowWaveOpponent");
    ASSERT_TRUE(mine && theirs);
    Frame(70);
    EXPECT_TRUE(mine->IsPlaying());
    EXPECT_FALSE(theirs->IsPlaying());
    // By now the fade-in is over; the tolerance accepts an alpha from 0.55 to 0.75.
    EXPECT_NEAR(Alpha(*mine), 0.65f, 0.1f);
    EXPECT_FALSE(theirs->Owner().Get<SpriteRenderer>()->Enabled());

    ASSERT_FALSE(authority->EndTurn(0, ClientBoard().GetTurn().TurnNumber()));
    // The new turn takes some frames to reach the client. The loop stops as soon as it does, and
    // the assertion after it catches the case where 600 frames were not enough.
    for (int i = 0; i < 600 && ClientBoard().GetTurn().IsMyTurn(); ++i)
        Frame();
    ASSERT_FALSE(ClientBoard().GetTurn().IsMyTurn());
    Frame(30);
    // Thirty frames after the change both glows are at work: the old one is still fading out while
    // the new one already plays.
    EXPECT_TRUE(mine->IsStopping());
    EXPECT_TRUE(theirs->IsPlaying());
    Frame(40);
    // Seventy frames after the change the fade-out is complete: the glow no longer plays, and its
    // renderer is switched off besides being transparent.
    EXPECT_FALSE(mine->IsPlaying());
    EXPECT_FALSE(mine->Owner().Get<SpriteRenderer>()->Enabled());
    EXPECT_NEAR(Alpha(*mine), 0.0f, 0.01f);
    EXPECT_TRUE(theirs->Owner().Get<SpriteRenderer>()->Enabled());
}

} // namespace
} // namespace qel::test
