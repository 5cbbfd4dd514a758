/*
 * Checks what the number animations draw over cards: the text, colour, position and order of the
 * numbers, and how long the animation lasts. A case fills a result record the way an ability
 * would, wraps it in a std::any, plays the animation to its end with Lasts and then reads the
 * shown texts, which have to be cleared between cases. Expected positions are computed from the
 * card views, so the views must be in place first. The status case at the end counts sounds
 * instead of texts.
 */
#include "battle/effects/EffectsFixture.h"

#include "battle/effects/AuraAnimations.h"
#include "battle/effects/BattleNumberAnimations.h"
#include "battle/effects/EffectUtils.h"
#include "rules/abilities/BonusStatsResult.h"
#include "rules/abilities/HealthUpdateResult.h"
#include "rules/abilities/StatusAbilityResult.h"
#include "rules/abilities/kinds/Attack.h"
#include "rules/abilities/kinds/AuraAbility.h"
#include "rules/abilities/kinds/Heal.h"
#include "rules/cards/CombatHardening.h"

#include <functional>
#include <gtest/gtest.h>

namespace qel::test {
namespace {

constexpr Colour kRed{1, 0, 0, 1};
constexpr Colour kGreen{0, 1, 0, 1};
constexpr Colour kBlue{0, 0, 1, 1};

class BattleNumberAnimationTest : public EffectsFixture {
protected:
    void SetUp() override { StartSettled(11, 0); }

    // Where a number over that part of the card's view goes.
    glm::vec3 At(const GameEntity& card, UI::Elements element)
    {
        // Reads the view's position at the moment of the call, so a later move of the card is not
        // reflected in the result.
        return ViewOf(card).GetTransform().Position() + ElementCardUI::Offset(element);
    }
    // Taking the base pointer as parameter fixes the type inside the std::any to
    // shared_ptr<Ability::Result>, whichever kind of record the caller passes.
    static std::any Data(std::shared_ptr<Ability::Result> record) { return record; }
};

TEST_F(BattleNumberAnimationTest, EachResultShowsItsNumbersInItsColourAtItsPart)
{
    Card& attacker = HandCard(0, 0);
    Card& a = HandCard(1, 0);
    Card& b = HandCard(1, 1);
    // The views are placed before the table is built, because its At calls are evaluated right
    // there and not when a case is played.
    ViewOf(attacker).GetTransform().SetPosition({0, -3, 0});
    ViewOf(a).GetTransform().SetPosition({-2, 3, 0});
    ViewOf(b).GetTransform().SetPosition({2, 3, 0});
    // Records are given the addresses of these two abilities, so both have to outlive the cases. A
    // record assigned to the heal still shows its numbers, while one assigned to the starting
    // bonus shows none.
    const Heal healKind;
    const CombatHardening startingBonus;

    struct Case {
        const char* name;
        // Functions and not finished objects, so a case gets a fresh animation and record just
        // before it is played.
        std::function<std::shared_ptr<ITableAnimation>()> make;
        std::function<std::shared_ptr<Ability::Result>()> record;
        // Order matters: the texts are compared with this list index by index.
        std::vector<Shown> shown;
        bool waits; // the 0.4 s redraw
    };
    const std::vector<Case> cases = {
        {"a zero-damage attack still shows -0 (a target without an entry took 0), received damage only above 0",
         [] { return std::make_shared<ShowDamageAnimation>(true, true); },
         [&] {
             auto r = std::make_shared<Attack::AttackResult>();
             r->Register(&a, 0, 0);
             return r;
         },
         {{"-0", kRed, At(a, UI::Elements::center)}, {"-0", kRed, At(b, UI::Elements::center)}}, false},
        {"damage dealt at each target, damage taken back at the attacker",
         [] { return std::make_shared<ShowDamageAnimation>(true, true); },
         [&] {
             auto r = std::make_shared<Attack::AttackResult>();
             // 3 dealt to a and 2 taken back. The numbers go target by target, so the -2 over the
             // attacker comes between the -3 of a and the -1 of b, and b's 0 taken back shows
             // nothing.
             r->Register(&a, 3, 2);
             r->Register(&b, 1, 0);
             return r;
         },
         {{"-3", kRed, At(a, UI::Elements::center)},
          {"-2", kRed, At(attacker, UI::Elements::center)},
          {"-1", kRed, At(b, UI::Elements::center)}},
         false},
        {"a heal of 0 shows +0", [] { return std::make_shared<ShowHealAnimation>(); },
         [&] {
             auto r = std::make_shared<Heal::HealResult>();
             r->Register(&a, 0);
             r->Register(&b, 4);
             return r;
         },
         {{"+0", kGreen, At(a, UI::Elements::center)}, {"+4", kGreen, At(b, UI::Elements::center)}}, false},
        {"health changes at the health part, a target without an entry shows nothing",
         [] { return std::make_shared<ShowHealthUpdateAnimation>(); },
         [&] {
             auto r = std::make_shared<HealthUpdateResult>();
             r->RegisterHealthUpdate(&a, -3);
             r->AssignAbility(&healKind);
             return r;
         },
         {{"-3", kRed, At(a, UI::Elements::health)}}, true},
        {"a health gain is green", [] { return std::make_shared<ShowHealthUpdateAnimation>(); },
         [&] {
             auto r = std::make_shared<HealthUpdateResult>();
             // Only b's gain appears. A health change of 0 is skipped, unlike a heal of 0, which
             // shows +0.
             r->RegisterHealthUpdate(&b, 2);
             r->RegisterHealthUpdate(&a, 0);
             return r;
         },
         {{"+2", kGreen, At(b, UI::Elements::health)}}, true},
        {"no change: nothing, over at once", [] { return std::make_shared<ShowHealthUpdateAnimation>(); },
         [&] {
             auto r = std::make_shared<HealthUpdateResult>();
             r->RegisterHealthUpdate(&a, 0);
             return r;
         },
         {}, false},
        {"stat bonuses above 0: attack red, health green",
         [] { return std::make_shared<ShowStatBoostAnimation>(); },
         [&] {
             auto r = std::make_shared<BonusStatsResult>();
             r->RegisterBonusDamage(&a, 2);
             r->RegisterBonusHealth(&b, 1);
             // The negative bonus must leave no text, so b shows its +1 health alone.
             r->RegisterBonusDamage(&b, -1);
             return r;
         },
         {{"+2", kRed, At(a, UI::Elements::attack)}, {"+1", kGreen, At(b, UI::Elements::health)}}, true},
        {"a starting-bonus ability's record shows nothing",
         [] { return std::make_shared<ShowStatBoostAnimation>(); },
         [&] {
             auto r = std::make_shared<BonusStatsResult>();
             // The same bonus that gives a red +2 in the case before. Here the ability assigned to
             // the record is what suppresses it, and with nothing shown the wait is dropped too.
             r->RegisterBonusDamage(&a, 2);
             r->AssignAbility(&startingBonus);
             return r;
         },
         {}, false},
        {"a record of another kind shows nothing",
         [] { return std::make_shared<ShowDamageAnimation>(true, true); },
         [&] {
             // A heal record handed to the damage animation: it has to check the kind of record it
             // gets and end at once if it does not fit.
             auto r = std::make_shared<Heal::HealResult>();
             r->Register(&a, 5);
             return r;
         },
         {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearTexts();
        // The targets are passed as a, then b, which is the order the expected texts follow for
        // records that were filled the other way round as well.
        const double lasts = Lasts(c.make(), &attacker, {&a, &b}, Data(c.record()));
        const auto texts = Texts();
        // An assertion, because the loop below indexes both lists up to this size.
        ASSERT_EQ(texts.size(), c.shown.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].text, c.shown[i].text);
            EXPECT_EQ(texts[i].colour, c.shown[i].colour) << texts[i].text;
            EXPECT_EQ(texts[i].position, c.shown[i].position) << texts[i].text;
        }
        if (c.waits)
            EXPECT_NEAR(lasts, 0.4, 1.5 / 60);
        else
            EXPECT_LT(lasts, 0.02);
    }
}

TEST_F(BattleNumberAnimationTest, AurasShowTheirValueOverEachCardTheyReachAndRedrawPointFourSecondsLater)
{
    // The carrier and a second card on the local player's left line; the rest of the hand stays.
    Card& carrier = HandCard(0, 0);
    Card& neighbour = HandCard(0, 1);
    carrier.Location().Position = CardPosition::TableLeft;
    neighbour.Location().Position = CardPosition::TableLeft;
    // Changing the position does not take the two cards out of this list, so its size still
    // includes them. The count of cards really in hand must therefore come out exactly two lower.
    const std::size_t handCards = board().Player1Hero()->AttachedHand().Cards().size();
    int handInHand = 0;
    for (const auto& card : board().Player1Hero()->AttachedHand().Cards())
        handInHand += card->Location().Position == CardPosition::Hand ? 1 : 0;
    ASSERT_EQ(handInHand, static_cast<int>(handCards) - 2);

    struct Case {
        AuraType type;
        bool added;
        const char* text;
        Colour colour;
        UI::Elements element;
        int count; // the cards reached
    };
    // The sign follows what the player sees: adding a cost reduction of 2 shows -2 and removing it
    // +2, while the bonuses go the other way. The colour belongs to the stat, so a lost health
    // bonus is still green. For delayed_attacks no card gets a number, and the text, colour and
    // part given there are not compared.
    for (const Case c : {Case{AuraType::mana_cost_reduce, true, "-2", kBlue, UI::Elements::cost, handInHand},
                         Case{AuraType::mana_cost_reduce, false, "+2", kBlue, UI::Elements::cost, handInHand},
                         Case{AuraType::health_bonus, true, "+2", kGreen, UI::Elements::health, 2},
                         Case{AuraType::health_bonus, false, "-2", kGreen, UI::Elements::health, 2},
                         Case{AuraType::attack_bonus, true, "+2", kRed, UI::Elements::attack, 2},
                         Case{AuraType::attack_bonus, false, "-2", kRed, UI::Elements::attack, 2},
                         Case{AuraType::delayed_attacks, true, "", kRed, UI::Elements::center, 0},
                         Case{AuraType::delayed_attacks, false, "", kRed, UI::Elements::center, 0}}) {
        SCOPED_TRACE(ToString(c.type) + (c.added ? " added" : " removed"));
        ClearTexts();
        const Aura aura(c.type, &carrier, 2);
        std::shared_ptr<ITableAnimation> animation;
        std::any data;
        // The aura travels by two routes: an added one is inside the result record passed as data,
        // a removed one is handed over when the animation is requested, and data stays empty.
        if (c.added) {
            animation = std::make_shared<AddAuraAnimation>();
            auto record = std::make_shared<AuraAbility::AuraResult>();
            record->aura = aura;
            data = std::shared_ptr<Ability::Result>(record);
        } else {
            // As the remove-aura action asks for it.
            animation = runner().GetGameAnimation(GameAnimationEnum::RemoveAura, aura);
        }
        const double lasts = Lasts(animation, &carrier, {}, data);
        // The redraw at 0.4 s, the end a frame later, in every case.
        EXPECT_NEAR(lasts, 0.4 + 1.0 / 60, 1.5 / 60);
        const auto texts = Texts();
        ASSERT_EQ(static_cast<int>(texts.size()), c.count);
        if (c.count == 0)
            continue;
        // Rebuilt in the order of the board's entities, because the numbers are expected in that
        // order and not in the order of the hand.
        std::vector<const GameEntity*> reached;
        for (const GameEntity* entity : board().Entities())
            if (const Card* card = EntityAs<Card>(entity); card && aura.AffectsCard(*card))
                reached.push_back(card);
        ASSERT_EQ(reached.size(), texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].text, c.text);
            EXPECT_EQ(texts[i].colour, c.colour);
            EXPECT_EQ(texts[i].position, At(*reached[i], c.element));
        }
    }
    // Data that is not an aura: nothing shown, the same wait.
    ClearTexts();
    // An int in place of an aura has to be tolerated: the animation still runs its full time.
    EXPECT_NEAR(Lasts(runner().GetGameAnimation(GameAnimationEnum::RemoveAura, 7), &carrier), 0.4 + 1.0 / 60, 1.5 / 60);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(BattleNumberAnimationTest, StatusResultsPlayTheDivineShieldAndMagicImmuneSoundsOnceEach)
{
    Card& a = HandCard(0, 0);
    Card& b = HandCard(0, 1);
    auto record = std::make_shared<StatusAbilityResult>();
    // Two cards gain the shield in one record, yet its sound is expected once, so plays go by
    // status and not by card.
    record->Register(&a, Card::Status::DivineShield);
    record->Register(&b, Card::Status::DivineShield);
    record->Register(&b, Card::Status::MagicImmune);
    record->Register(&a, Card::Status::Taunt);
    EXPECT_LT(Lasts(std::make_shared<ShowStatusesAnimation>(), &a, {&a, &b}, Data(record)), 0.02);
    EXPECT_EQ(Played("divineShield"), 1);
    EXPECT_EQ(Played("magicImmune"), 1);
    // Taunt has no part in either sound. The counts run on from the first record, so staying at 1
    // means this one added nothing.
    auto taunt = std::make_shared<StatusAbilityResult>();
    taunt->Register(&a, Card::Status::Taunt);
    Lasts(std::make_shared<ShowStatusesAnimation>(), &a, {&a}, Data(taunt));
    EXPECT_EQ(Played("divineShield"), 1);
    EXPECT_EQ(Played("magicImmune"), 1);
}

} // namespace
} // namespace qel::test
