/*
 * Plays ability animations through the runner and judges them from outside: how long the runner
 * lists them, when sounds and effect copies first show, and where card views stand. A typical case
 * places cards, hands over an animation, steps once to get it going, reads AnimationManager::Now()
 * as the start and steps on until the runner has let go. Expected times carry slack in sixtieths
 * of a second. Loops that wait on the runner have a time limit, so an endless animation fails a
 * check instead of hanging. Later cases cover ownership of spawned copies and asset parsing.
 */
#include "battle/effects/EffectsFixture.h"

#include "battle/effects/AbilityAnimationAsset.h"
#include "battle/effects/AttackCardAnimation.h"
#include "battle/effects/HoverCardAnimation.h"
#include "battle/effects/ProjectileAnimationImplementation.h"
#include "battle/effects/SimpleAnimationImplementation.h"
#include "rules/abilities/kinds/Hex.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace qel::test {
namespace {

class AbilityEffectAnimationTest : public EffectsFixture {
protected:
    void SetUp() override { StartSettled(11, 0); }

    // Two hand cards placed apart as attacker and victim.
    Card& Placed(std::size_t i, glm::vec3 at)
    {
        // Only the view is moved. The card's location in the rules stays as it was, so i keeps
        // indexing the same hand.
        Card& card = HandCard(0, i);
        ViewOf(card).GetTransform().SetPosition(at);
        return card;
    }
    // Counts by name among the root objects of the active scene, so a copy parented under another
    // object is not seen. Copies already marked for destruction are left out even while they are
    // still listed.
    std::size_t EffectCopies() const
    {
        std::size_t n = 0;
        for (SceneObject* root : engine->Scenes().ActiveScene().RootObjects())
            n += root->Name() == "Effect" && !root->IsDestroying() ? 1 : 0;
        return n;
    }
};

TEST_F(AbilityEffectAnimationTest, TheLungeLastsPointSevenFiveSecondsPunchesTowardsTheTargetAndShakesIt)
{
    Card& attacker = Placed(0, {0, -2, 0});
    Card& victim = Placed(1, {0, 4, 0});
    Transform& from = ViewOf(attacker).GetTransform();
    Transform& to = ViewOf(victim).GetTransform();
    auto kick = std::make_shared<KickCardAnimation>();
    runner().PlayAnimation(kick, &attacker, {&victim}, {});
    // The animation gets its first update here, so the clock is read after it and the measured
    // time leaves this frame out.
    Step();
    const double start = AnimationManager::Now();
    // Starts at the attacker's own height, so it ends as the highest point reached even if the
    // card never moves.
    float furthest = -2;
    bool shakenEarly = false;
    bool shaken = false;
    while (runner().IsPlaying(kick.get()) && AnimationManager::Now() - start < 2) {
        Step();
        furthest = std::max(furthest, from.Position().y);
        // The small threshold keeps float rounding in the victim's position from counting as a
        // shake.
        const bool moved = glm::length(to.Position() - glm::vec3(0, 4, 0)) > 1e-4f;
        // 0.35 s splits the run in two: movement before it is a fault, and movement at some later
        // point is required. Two flags are needed because a single one could not tell an early
        // shake from a timely one.
        if (AnimationManager::Now() - start < 0.35)
            shakenEarly = shakenEarly || moved;
        else
            shaken = shaken || moved;
    }
    const double lasts = AnimationManager::Now() - start;
    // The end is noticed only after a whole step, so the reading can run past 0.75 s. The upper
    // bound allows two and a half frames, about 0.79 s.
    EXPECT_GT(lasts, 0.75);
    EXPECT_LE(lasts, 0.75 + 2.5 / 60);
    // Towards the victim, stopping short of it (6 units apart, the lunge is 4.5 at most).
    EXPECT_GT(furthest, 0.5f);
    // The attacker starts at y = -2, and -2 + 4.5 gives the limit of 2.5. The extra 1e-3 is for
    // rounding.
    EXPECT_LT(furthest, 2.5f + 1e-3f);
    EXPECT_FALSE(shakenEarly);
    EXPECT_TRUE(shaken);
    // Without a target it ends at once; a source that is not a card is the runner's error.
    EXPECT_LT(Lasts(std::make_shared<KickCardAnimation>(), &attacker), 0.02);
    // Opened before the hero is used as the source, so what that call logs falls within its scope.
    LogCapture log;
    EXPECT_LT(Lasts(std::make_shared<KickCardAnimation>(), board().Player1Hero(), {&victim}), 0.02);
}

TEST_F(AbilityEffectAnimationTest, AnAttackSoundsByTheTargetsKindAtPointZeroFiveAndShowsTheFaceDamageAtPointThreeFive)
{
    struct Case {
        GameEntity* target;
        const char* sound;
    };
    Card& attacker = Placed(0, {0, -2, 0});
    Card& victim = Placed(1, {0, 4, 0});
    Hero& enemy = *board().Player2Hero();
    for (const Case c : {Case{&victim, "cardDamage"}, Case{enemy.TowerLeft(), "towerDamage"}, Case{&enemy, "faceDamage"}}) {
        SCOPED_TRACE(c.sound);
        // Counted per sound and compared as a difference, so plays from earlier rounds do not
        // matter.
        const int before = Played(c.sound);
        auto attack = std::make_shared<AttackCardAnimation>();
        runner().PlayAnimation(attack, &attacker, {c.target}, {});
        Step();
        const double start = AnimationManager::Now();
        double soundAt = -1;
        double effectAt = -1;
        while (runner().IsPlaying(attack.get()) && AnimationManager::Now() - start < 3) {
            Step();
            // Both times keep the first frame in which the event was seen. A value of -1 means not
            // seen yet, and since it is below 0.05 and 0.35 it also fails the lower bounds if the
            // event never comes.
            if (soundAt < 0 && Played(c.sound) > before)
                soundAt = AnimationManager::Now() - start;
            if (effectAt < 0 && EffectCopies() > 0)
                effectAt = AnimationManager::Now() - start;
        }
        EXPECT_EQ(Played(c.sound) - before, 1);
        // The sound is noticed at the end of a step, so it may read up to a frame late. The window
        // runs from 0.05 s to 0.075 s.
        EXPECT_GE(soundAt, 0.05);
        EXPECT_LT(soundAt, 0.05 + 1.5 / 60);
        if (c.target == &victim) {
            // The face-damage effect shows at the victim's view (a hero or tower has no card view
            // here) and is gone when its duration ends.
            EXPECT_GE(effectAt, 0.35);
            EXPECT_LT(effectAt, 0.35 + 1.5 / 60);
        }
        // Holds for the three kinds of target: whatever was spawned is gone, or on its way out,
        // once the runner has dropped the attack.
        EXPECT_EQ(EffectCopies(), 0u);
        // Lunge 0.75 s; the effect from 0.35 s for 0.5 s.
        EXPECT_NEAR(AnimationManager::Now() - start, 0.85, 3.0 / 60);
    }
    // Totals over the three attacks. One play per sound shows that no attack also played the sound
    // of another kind of target.
    for (const char* sound : {"cardDamage", "towerDamage", "faceDamage"})
        EXPECT_EQ(Played(sound), 1) << sound;
    // No target: no members, over on its first update.
    EXPECT_LT(Lasts(std::make_shared<AttackCardAnimation>(), &attacker), 0.02);
}

TEST_F(AbilityEffectAnimationTest, AHoverLiftsAndTurnsTheCardForPointSevenSecondsAndRestoresItsExactPose)
{
    Card& card = HandCard(0, 0);
    Transform& transform = ViewOf(card).GetTransform();
    // Uneven values, so that a pose reset to zero or to some default would not pass for a restored
    // one.
    const glm::vec3 position(1.25f, -2.5f, 0.3f);
    const glm::vec3 angles(0, 0, 12.5f);
    transform.SetLocalPosition(position);
    transform.SetLocalEulerAngles(angles);
    // Read back instead of reusing angles, because a rotation may not return exactly the numbers
    // it was given, and the checks below compare without tolerance.
    const glm::vec3 startAngles = transform.LocalEulerAngles();
    auto hover = std::make_shared<HoverCardAnimation>(0.7f);
    runner().PlayAnimation(hover, &card, {&card}, {});
    Step();
    const double start = AnimationManager::Now();
    float highest = position.y;
    while (runner().IsPlaying(hover.get()) && AnimationManager::Now() - start < 2) {
        Step();
        highest = std::max(highest, transform.LocalPosition().y);
    }
    EXPECT_NEAR(AnimationManager::Now() - start, 0.7, 1.5 / 60);
    EXPECT_NEAR(highest - position.y, 0.05f, 0.005f);
    // Exact equality is intended: the starting pose has to be stored and written back. Undoing the
    // lift by arithmetic could leave a rounding error that adds up over many hovers.
    EXPECT_EQ(transform.LocalPosition(), position);
    EXPECT_EQ(transform.LocalEulerAngles(), startAngles);

    // Completed from outside mid-way: the pose comes back at once.
    auto stopped = std::make_shared<HoverCardAnimation>(0.7f);
    runner().PlayAnimation(stopped, &card, {&card}, {});
    // Twelve frames are about 0.2 s of the 0.7 s, so the card is well off its starting pose when
    // it is interrupted.
    for (int i = 0; i < 12; ++i)
        Step();
    EXPECT_NE(transform.LocalPosition(), position);
    // Called on the animation itself and not through the runner. The pose is compared before
    // another step, so Complete has to restore it on its own; the runner need only have dropped
    // the animation after the step that follows.
    stopped->Complete(true);
    EXPECT_EQ(transform.LocalPosition(), position);
    EXPECT_EQ(transform.LocalEulerAngles(), startAngles);
    Step();
    EXPECT_FALSE(runner().IsPlaying(stopped.get()));
}

TEST_F(AbilityEffectAnimationTest, ASpellLeadInTakesAboutOneAndAHalfSecondsNearItsHeroAndItsViewGoesFiveSecondsLater)
{
    Card& spell = HandCard(0, 0);
    // The card state is part of CardUI, so the view has to be of that type. The pointer is used
    // throughout, hence the assertion instead of an expectation.
    auto* card = dynamic_cast<CardUI*>(&ViewOf(spell));
    ASSERT_NE(card, nullptr);
    const glm::vec3 hero = view->GetHero(CardSide::Player1)->GetTransform().Position();
    // Copied before the animation starts, since the lead-in first enlarges the card and then
    // shrinks it to nothing.
    const glm::vec3 scale = card->GetTransform().LocalScale();
    auto leadIn = std::make_shared<PlaySpellAnimation>(true);
    runner().PlayAnimation(leadIn, &spell, {}, {});
    Step();
    EXPECT_EQ(card->CardState(), CardUI::State::Played);
    const double start = AnimationManager::Now();
    float largest = 0;
    float nearest = 1e9f;
    while (runner().IsPlaying(leadIn.get()) && AnimationManager::Now() - start < 3) {
        Step();
        largest = std::max(largest, card->GetTransform().LocalScale().x);
        nearest = std::min(nearest, glm::length(card->GetTransform().Position() - hero));
    }
    const double lasts = AnimationManager::Now() - start;
    EXPECT_GE(lasts, 1.5);
    EXPECT_LT(lasts, 1.5 + 5.0 / 60);
    // The peak is relative to the card's own scale, one and a half times the value saved above,
    // and not a fixed size.
    EXPECT_NEAR(largest, scale.x * 1.5f, 1e-3f);
    EXPECT_LT(nearest, 0.11f) << "it hovers at its hero (lifting by 0.05 at most)";
    // The view has shrunk to nothing but still exists at this point, which is why its transform
    // can still be read.
    EXPECT_NEAR(card->GetTransform().LocalScale().x, 0.0f, 1e-5f);
    // Still on the board just under 5 s later, gone at 5 s.
    while (AnimationManager::Now() - start < lasts + 4.9)
        Step();
    // Last use of the card pointer. Eight more frames, about 0.13 s, carry the clock from 4.9 s
    // past the 5 s mark, and after that the view is looked up through the entity only.
    EXPECT_EQ(GameEntityUI::ViewOf(&spell), card);
    for (int i = 0; i < 8; ++i)
        Step();
    EXPECT_EQ(GameEntityUI::ViewOf(&spell), nullptr);
    EXPECT_EQ(runner().Count(), 0u);
}

TEST_F(AbilityEffectAnimationTest, AHexPutsTheReplacementInTheOldPlaceAndEndsAfterOneSecond)
{
    Card& old = Placed(0, {2, 1, 0});
    Card& replacement = HandCard(0, 1);
    // A scale other than 1 shows that the replacement takes over the size as well as the place.
    ViewOf(old).GetTransform().SetLocalScale({0.8f, 0.8f, 1});
    // Saved as a copy, because the old card has no view left to ask once the hex is over.
    const glm::vec3 place = ViewOf(old).GetTransform().LocalPosition();
    auto result = std::make_shared<Hex::HexResult>();
    // The pair names the old card first and its replacement second.
    result->hexedCards.emplace_back(&old, &replacement);
    // The record is passed as a pointer to the base Result. A std::any gives its content back only
    // under the exact type it was filled with, so a pointer to HexResult would not be recognised
    // as a Result.
    const double lasts =
        Lasts(std::make_shared<HexCardAnimation>(), nullptr, {&old}, std::shared_ptr<Ability::Result>(result));
    EXPECT_NEAR(lasts, 1.0, 1.5 / 60);
    EXPECT_EQ(GameEntityUI::ViewOf(&old), nullptr);
    EXPECT_EQ(ViewOf(replacement).GetTransform().LocalPosition(), place);
    EXPECT_EQ(ViewOf(replacement).GetTransform().LocalScale(), glm::vec3(0.8f, 0.8f, 1));
    ASSERT_NE(engine->MainCamera(), nullptr);
    EXPECT_EQ(engine->MainCamera()->GetTransform().ChildCount(), 1) << "the hex effect, left to end by itself";
}

TEST_F(AbilityEffectAnimationTest, AnEffectTemplatePlaysItsSoundWhenDueInItsLastFrameAndEndsAFrameAfterItsDuration)
{
    struct Case {
        float soundDelay;
        bool sounds;
    };
    Card& target = Placed(0, {1, 1, 0});
    Card& other = Placed(1, {-1, 1, 0});
    // With a duration of 0.5 s, a delay of 0.49 s lies between the frames at 0.483 s and 0.5 s and
    // so falls due in the last one. A delay of 0.6 s lies beyond the end and must stay silent.
    for (const Case c : {Case{0.0f, true}, Case{0.49f, true}, Case{0.6f, false}}) {
        SCOPED_TRACE(c.soundDelay);
        SimpleAnimationImplementation::Settings settings;
        settings.duration = 0.5f;
        settings.animation = {"prefabs/Test/Effect"};
        settings.shiftPos = {0, 0.5f, 0};
        settings.soundDelay = c.soundDelay;
        settings.audioClip = {"Sounds/divineShield"};
        const int before = Played("divineShield");
        auto effect = std::make_shared<SimpleAnimationImplementation>(settings);
        runner().PlayAnimation(effect, nullptr, {&target, &other}, {});
        Step();
        // Without a fixed position there is one copy for each target, so two here.
        EXPECT_EQ(effect->SpawnedCount(), 2u);
        const double start = AnimationManager::Now();
        while (runner().IsPlaying(effect.get()) && AnimationManager::Now() - start < 2)
            Step();
        EXPECT_EQ(Played("divineShield") - before, c.sounds ? 1 : 0);
        EXPECT_NEAR(AnimationManager::Now() - start, 0.5 + 1.0 / 60, 1.5 / 60);
        // A step of zero length lets the engine finish a frame without moving the clock on.
        engine->Step(0);
        EXPECT_EQ(EffectCopies(), 0u);
    }
    // A fixed position: one copy however many targets. No target: nothing, over at once.
    SimpleAnimationImplementation::Settings fixed;
    fixed.duration = 0.2f;
    fixed.animation = {"prefabs/Test/Effect"};
    fixed.position = glm::vec3(0, 3, 0);
    auto once = std::make_shared<SimpleAnimationImplementation>(fixed);
    runner().PlayAnimation(once, nullptr, {&target, &other}, {});
    Step();
    EXPECT_EQ(once->SpawnedCount(), 1u);
    // The same settings with no targets: a fixed position alone is not enough to spawn a copy.
    auto none = std::make_shared<SimpleAnimationImplementation>(fixed);
    EXPECT_LT(Lasts(none, nullptr), 0.02);
    EXPECT_EQ(none->SpawnedCount(), 0u);
}

TEST_F(AbilityEffectAnimationTest, AProjectileFliesToItsTargetExplodesThereAndEndsOneSecondLater)
{
    // Stored with the .json ending, while the asset path below leaves it out. The name in the text
    // is what the search through the scene's roots looks for.
    assets->Set("prefabs/Test/Blast.json", R"({"name": "Blast"})");
    Card& source = Placed(0, {0, -3, 0});
    Card& target = Placed(1, {3, 3, 0});
    auto projectile = std::make_shared<ProjectileAnimationImplementation>(0.4f, AssetPath{"prefabs/Test/Effect"},
                                                                          AssetPath{"prefabs/Test/Blast"}, 1.0f);
    // 0.4 s of flight and 1 s after the explosion make the 1.4 s expected below.
    const double lasts = Lasts(projectile, &source, {&target});
    EXPECT_NEAR(lasts, 1.4, 2.5 / 60);
    engine->Step(0);
    EXPECT_EQ(EffectCopies(), 0u) << "the projectile goes when it explodes";
    SceneObject* blast = nullptr;
    for (SceneObject* root : engine->Scenes().ActiveScene().RootObjects())
        if (root->Name() == "Blast")
            blast = root;
    ASSERT_NE(blast, nullptr);
    EXPECT_LT(glm::length(blast->GetTransform().Position() - glm::vec3(3, 3, 0)), 1e-3f);
    // No target: it still waits its fly time and 1 s.
    EXPECT_NEAR(Lasts(std::make_shared<ProjectileAnimationImplementation>(0.4f, AssetPath{"prefabs/Test/Effect"},
                                                                          AssetPath{"prefabs/Test/Blast"}, 1.0f),
                      &source),
                1.4, 2.5 / 60);
}

TEST_F(AbilityEffectAnimationTest, EffectsDroppedBeforeTheirEndByABoardSwitchTakeTheirCopiesWithThem)
{
    // The card set's sparkle and projectile templates loop: only their animation ends them.
    Card& source = Placed(0, {0, -3, 0});
    Card& target = Placed(1, {3, 3, 0});
    SimpleAnimationImplementation::Settings settings;
    // Five seconds here and a two-second flight below are far longer than the two steps taken, so
    // both animations are still running when the board goes.
    settings.duration = 5.0f;
    settings.animation = {"prefabs/Test/Effect"};
    // Weak pointers watch the animations without keeping them alive.
    std::weak_ptr<ITableAnimation> simple;
    std::weak_ptr<ITableAnimation> projectile;
    {
        // The inner block ends the test's own shared ownership. After it, the animations live only
        // as long as something on the playing side holds them.
        auto effect = std::make_shared<SimpleAnimationImplementation>(settings);
        auto flight = std::make_shared<ProjectileAnimationImplementation>(2.0f, AssetPath{"prefabs/Test/Effect"},
                                                                          AssetPath{}, 1.0f);
        runner().PlayAnimation(effect, nullptr, {&target}, {});
        runner().PlayAnimation(flight, &source, {&target}, {});
        simple = effect;
        projectile = flight;
    }
    Step();
    Step();
    ASSERT_EQ(EffectCopies(), 2u);
    // The view goes mid-flight (the battle is left, or another board is shown).
    UI::SetBoardUI(nullptr);
    // Checked before the next step: dropping the board has to release both animations at once, and
    // their copies go with them.
    EXPECT_TRUE(simple.expired());
    EXPECT_TRUE(projectile.expired());
    engine->Step(0);
    EXPECT_EQ(EffectCopies(), 0u);
}

TEST_F(AbilityEffectAnimationTest, AnAuthoredAssetGivesItsAnimationAndABadOneGivesNone)
{
    struct Case {
        const char* json;
        bool loads;
    };
    // The rejected texts are, in order, neither kind, both kinds together, usePos with no
    // position, a shift of two numbers instead of three, a duration that is not a number, and text
    // that is not JSON.
    for (const Case c : {Case{R"({"simple": {"animation": "prefabs/Test/Effect", "duration": 1, "nextAnimsDelay": 0.25}})", true},
                         Case{R"({"projectile": {"projectile": "a", "explosion": "b", "flyTime": 0.3}})", true},
                         Case{R"({})", false},
                         Case{R"({"simple": {}, "projectile": {}})", false},
                         Case{R"({"simple": {"usePos": true}})", false},
                         Case{R"({"simple": {"shiftPos": [1, 2]}})", false},
                         Case{R"({"simple": {"duration": "long"}})", false},
                         Case{R"(not json)", false}}) {
        SCOPED_TRACE(c.json);
        // The same path is rewritten each round, so the results depend on Load reading the current
        // text and not one kept from before.
        assets->Set("Test/Asset.json", c.json);
        const auto asset = AbilityAnimationAsset::Load(*engine, "Test/Asset");
        EXPECT_EQ(asset.has_value(), c.loads);
        if (asset) {
            EXPECT_NE(asset->GetAnimation(), nullptr);
        }
    }
    EXPECT_FALSE(AbilityAnimationAsset::Load(*engine, "Test/Missing"));
    // The effect template tells the container when its numbers start.
    assets->Set("Test/Asset.json", R"({"simple": {"nextAnimsDelay": 0.25}})");
    // The loaded asset is a temporary that ends with this statement, so effect has to hold the
    // animation itself. The tweaks pointer below is borrowed from it.
    const auto effect = AbilityAnimationAsset::Load(*engine, "Test/Asset")->GetAnimation();
    const auto* tweaks = dynamic_cast<const IAnimationTweaks*>(effect.get());
    ASSERT_NE(tweaks, nullptr);
    EXPECT_FLOAT_EQ(tweaks->GetNextAnimDelay(), 0.25f);
}

} // namespace
} // namespace qel::test
