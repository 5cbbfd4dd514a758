/*
 * Plays card flights on the runner and checks where the card views end up, how they get there and
 * when the flight ends. Each test starts from a settled battle, hands a flight to the runner and
 * then moves time by hand: an engine step advances the clock, and a runner update or the view's
 * loop lets the flight act on it. Simple flights with fixed targets test the shared movement,
 * while the draw, hand, queue and table flights are compared with the slots that the hand and
 * quarter views themselves compute.
 */
#include "battle/support/BattleViewFixture.h"

#include "battle/flights/AddToPlayQueueAnimation.h"
#include "battle/flights/DrawCardAnimation.h"
#include "battle/flights/MoveCardsAnimation.h"
#include "battle/flights/MoveCardsToAnimation.h"
#include "battle/flights/UpdateHandCardsAnimation.h"
#include "rules/actions/PlayCardAction.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace qel::test {
namespace {

// A flight of fixed targets.
class FixedFlight final : public MoveCardsToAnimation {
public:
    explicit FixedFlight(std::vector<FlyToData> units) : _units(std::move(units)) {}
    void Apply(const GameEntity*, std::span<const GameEntity* const>, const std::any&) override { StartFly(nullptr); }

protected:
    // Adds the fixed units to the list that the base class flies. Apply ignores its source,
    // targets and data, so a test may play this flight with none of them.
    void GetFlyEntities(std::vector<FlyToData>& result) override { result.insert(result.end(), _units.begin(), _units.end()); }

private:
    // Each unit names a card, then its target position, rotation in degrees and scale;
    // std::nullopt means that the flight has no target for that part.
    std::vector<FlyToData> _units;
};

class CardFlightTest : public BattleViewFixture {
protected:
    void SetUp() override
    {
        StartBattle(11);
        view->runLoop = false;
        mirror->Settle();
        // Two seconds of frames let the battle's opening animations finish, so that they do not
        // move the cards a test is about to place.
        Frames(120);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            engine->Step(1.0f / 60);
            view->Loop();
        }
    }
    Card& HandCard(std::size_t i) { return *board().Player1Hero()->AttachedHand().Cards().at(i); }
    Transform& ViewOf(const Card& card) { return GameEntityUI::ViewOf(&card)->GetTransform(); }
    // Frames until the animation stops playing (bounded); how many ran.
    int RunOut(const ITableAnimation& animation)
    {
        int n = 0;
        // The bound is 600 frames, or ten seconds. Reaching it is no failure here: the caller
        // notices through its own checks of the final places. The caller must hold its own pointer
        // to the animation, which is still asked about after the runner has finished with it.
        while (runner().IsPlaying(&animation) && n < 600) {
            engine->Step(1.0f / 60);
            runner().Update();
            ++n;
        }
        return n;
    }
};

TEST_F(CardFlightTest, ARotationTurnsTheShortWayRound)
{
    // Each turn is 20 degrees the short way, over 0 or over 180.
    struct Turn {
        float from, to;
    };
    const Card& card = HandCard(0);
    // From 350 to 10 the plain difference is -340 degrees, but the short way is +20 through 0;
    // from -170 to 170 it is -20 through 180. Both directions are covered for each crossing.
    for (const Turn turn : {Turn{350, 10}, Turn{10, 350}, Turn{170, 190}, Turn{-170, 170}}) {
        ViewOf(card).SetLocalEulerAngles({0, 0, turn.from});
        auto flight = std::make_shared<FixedFlight>(std::vector<MoveCardsToAnimation::FlyToData>{
            {&card, std::nullopt, glm::vec3(0, 0, turn.to), std::nullopt}});
        runner().PlayAnimation(flight, nullptr, {}, {});
        // Every case starts 20 degrees away, so the distance may only shrink from there. A card
        // going from 350 to 10 the long way would pass 340, which is 30 degrees away, and fail at
        // once.
        float previous = 20.0f;
        for (int f = 0; f < 5; ++f) {
            engine->Step(1.0f / 60);
            runner().Update();
            // How far the card still is from its target, the short way.
            const float left = std::abs(std::remainder(ViewOf(card).LocalEulerAngles().z - turn.to, 360.0f));
            EXPECT_LE(left, previous + 1e-3f) << turn.from << " -> " << turn.to << ", frame " << f;
            previous = left;
        }
        RunOut(*flight);
        EXPECT_NEAR(std::remainder(ViewOf(card).LocalEulerAngles().z - turn.to, 360.0f), 0.0f, 1e-3f)
            << turn.from << " -> " << turn.to;
    }
}

TEST_F(CardFlightTest, DepthIsSetAtOnceThenTheCardGlidesArrivesAndSnaps)
{
    const Card& card = HandCard(0);
    ViewOf(card).SetLocalPosition({0, 0, 0});
    const glm::vec3 target{3, 2, 5};
    auto flight = std::make_shared<FixedFlight>(std::vector<MoveCardsToAnimation::FlyToData>{
        {&card, target, std::nullopt, glm::vec3(0.5f)}});
    runner().PlayAnimation(flight, nullptr, {}, {});
    engine->Step(1.0f / 60);
    runner().Update();
    const glm::vec3 first = ViewOf(card).LocalPosition();
    // Depth must already be exact after one frame, while x is still somewhere between its start
    // and its target.
    EXPECT_EQ(first.z, 5.0f);
    EXPECT_GT(first.x, 0.0f);
    EXPECT_LT(first.x, 3.0f);
    // It ends in the frame after it came within 0.1 of every target, exactly on them.
    bool within = false;
    int frames = 0;
    while (runner().IsPlaying(flight.get()) && frames < 600) {
        const glm::vec3 before = ViewOf(card).LocalPosition() - target;
        const glm::vec3 scale = ViewOf(card).LocalScale() - glm::vec3(0.5f);
        // The lengths are compared squared, 0.1 * 0.1 = 0.01. They are taken before the step
        // because the flight ends one frame after arriving: a card found outside the limit here
        // must still be flying after the update below.
        within = glm::dot(before, before) <= 0.01f && glm::dot(scale, scale) <= 0.01f;
        engine->Step(1.0f / 60);
        runner().Update();
        ++frames;
        if (!within) {
            EXPECT_TRUE(runner().IsPlaying(flight.get())) << "ended early at frame " << frames;
        }
    }
    EXPECT_TRUE(within);
    EXPECT_EQ(ViewOf(card).LocalPosition(), target);
    EXPECT_EQ(ViewOf(card).LocalScale(), glm::vec3(0.5f));
    // A finished flight must give up its hold on the card.
    EXPECT_EQ(runner().LockOwner(card), nullptr);
}

TEST_F(CardFlightTest, ALaterFlightTakesACardForGood)
{
    const Card& card = HandCard(0);
    ViewOf(card).SetLocalPosition({0, 0, 0});
    // The second card's target is ten times as far away, which keeps the earlier flight playing
    // after the later one has ended. Only then can the test show that a running flight leaves a
    // card alone once another has taken it.
    auto earlier = std::make_shared<FixedFlight>(std::vector<MoveCardsToAnimation::FlyToData>{
        {&card, glm::vec3(-5, 0, 0), std::nullopt, std::nullopt}, {&HandCard(1), glm::vec3(-50, 0, 0), std::nullopt, std::nullopt}});
    auto later = std::make_shared<FixedFlight>(std::vector<MoveCardsToAnimation::FlyToData>{
        {&card, glm::vec3(5, 0, 0), std::nullopt, std::nullopt}});
    runner().PlayAnimation(earlier, nullptr, {}, {});
    runner().PlayAnimation(later, nullptr, {}, {});
    RunOut(*later);
    EXPECT_EQ(ViewOf(card).LocalPosition(), glm::vec3(5, 0, 0));
    // The earlier flight goes on with its other card but never moves this one again.
    Frames(10);
    EXPECT_TRUE(runner().IsPlaying(earlier.get()));
    EXPECT_EQ(ViewOf(card).LocalPosition(), glm::vec3(5, 0, 0));
}

TEST_F(CardFlightTest, AnEmptyFlightAndADrawWithoutCardsEndAtOnce)
{
    auto empty = std::make_shared<FixedFlight>(std::vector<MoveCardsToAnimation::FlyToData>{});
    auto draw = std::make_shared<DrawCardAnimation>();
    runner().PlayAnimation(empty, nullptr, {}, {});
    runner().PlayAnimation(draw, board().Player1Hero(), {}, {});
    // A single update must be enough to end both, without the clock moving at all.
    runner().Update();
    EXPECT_EQ(runner().Count(), 0u);
}

TEST_F(CardFlightTest, ADrawnCardFliesFromTheDeckIntoTheFanAndLandsInTheHand)
{
    const Card& card = HandCard(0);
    auto* cardView = dynamic_cast<CardUI*>(GameEntityUI::ViewOf(&card));
    auto draw = std::make_shared<DrawCardAnimation>();
    runner().PlayAnimation(draw, board().Player1Hero(), {&const_cast<Card&>(card)}, {});
    engine->Step(1.0f / 60);
    runner().Update();
    EXPECT_EQ(cardView->CardState(), CardUI::State::Draw);
    EXPECT_EQ(cardView->SortOrder(), CardUI::SORT_ORDER_DRAW);
    RunOut(*draw);
    EXPECT_EQ(cardView->CardState(), CardUI::State::Hand);
    EXPECT_EQ(cardView->SortOrder(), 0);
    const auto n = static_cast<std::int32_t>(board().Player1Hero()->AttachedHand().Cards().size());
    EXPECT_EQ(cardView->GetTransform().LocalPosition(), view->hands[0]->GetCardPosition(0, n).position);
    // The slot position above is relative to the hand, so it is only the right place if the hand
    // is also the card's parent.
    EXPECT_EQ(cardView->GetTransform().Parent(), &view->hands[0]->GetTransform());
}

TEST_F(CardFlightTest, ASelectedCardLeavesTheFanAndTheOthersCloseTheGap)
{
    auto& hand = board().Player1Hero()->AttachedHand().Cards();
    ASSERT_GE(hand.size(), 3u);
    dynamic_cast<CardUI*>(GameEntityUI::ViewOf(hand[0].get()))->SetCardState(CardUI::State::Select);
    for (std::size_t i = 1; i < hand.size(); ++i)
        dynamic_cast<CardUI*>(GameEntityUI::ViewOf(hand[i].get()))->SetCardState(CardUI::State::Hand);
    const glm::vec3 held = ViewOf(*hand[0]).LocalPosition();
    auto relayout = std::make_shared<UpdateHandCardsAnimation>(CardSide::Player1);
    runner().PlayAnimation(relayout, nullptr, {}, {});
    RunOut(*relayout);
    // The selected card does not count for the layout. In a hand of four, n is 3 and the card at
    // index 1 takes slot 0 of 3, index 2 slot 1, and so on.
    const auto n = static_cast<std::int32_t>(hand.size() - 1);
    for (std::int32_t i = 0; i < n; ++i)
        EXPECT_EQ(ViewOf(*hand[static_cast<std::size_t>(i + 1)]).LocalPosition(),
                  view->hands[0]->GetCardPosition(i, n).position) << i;
    EXPECT_EQ(ViewOf(*hand[0]).LocalPosition(), held);
}

TEST_F(CardFlightTest, AHandRelayoutMadeWithoutASideTakesTheCurrentHerosOrBoth)
{
    const Hero* current = board().GetTurn().CurrentHero();
    // Without a current hero there is no side to choose, and the re-layout covers both hands.
    EXPECT_EQ(UpdateHandCardsAnimation().Side(), current ? current->Side() : CardSide::Any);
    EXPECT_EQ(UpdateHandCardsAnimation(CardSide::Player2).Side(), CardSide::Player2);
    view->AttachBoard(nullptr);
    EXPECT_EQ(UpdateHandCardsAnimation().Side(), CardSide::Any);
}

TEST_F(CardFlightTest, QueuedPlaysLineUpBesideTheHeroFirstOnTop)
{
    auto& hand = board().Player1Hero()->AttachedHand().Cards();
    ASSERT_GE(hand.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        view->AddPendingAction(std::make_unique<PlayCardAction>(board(), hand[i]->NetworkId(), ""));
    auto queue = std::make_shared<AddToPlayQueueAnimation>();
    // Only the first card is passed as the source, yet all three must line up: the queue is laid
    // out from the view's pending actions, in the order they were added.
    runner().PlayAnimation(queue, hand[0].get(), {}, {});
    runner().Update();
    const glm::vec3 hero = view->heroes[0]->GetTransform().Position();
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(GameEntityUI::ViewOf(hand[i].get())->SortOrder(), CardUI::SORT_ORDER_QUEUE - static_cast<int>(i));
    RunOut(*queue);
    for (std::size_t i = 0; i < 3; ++i) {
        // Each place in the queue is one unit further right of the hero in world space, so the
        // third card stands at the hero's position plus (2, 0, 0). The limit on the squared
        // distance allows an error of 0.001.
        const glm::vec3 at = ViewOf(*hand[i]).Position() - (hero + glm::vec3(static_cast<float>(i), 0, 0));
        EXPECT_LT(glm::dot(at, at), 1e-6f) << i;
    }
}

TEST_F(CardFlightTest, TheTableFlightTakesEveryQuarterCardToItsGridSlot)
{
    // Two hand cards put straight on the player's right quarter, then the re-layout flight.
    auto& hand = board().Player1Hero()->AttachedHand().Cards();
    std::vector<Card*> placed{hand[0].get(), hand[1].get()};
    for (std::size_t i = 0; i < placed.size(); ++i) {
        // Position, side and index are all set before the event goes out, so its listeners see the
        // card in its final slot. The index is the grid slot checked at the end.
        placed[i]->Location().Position = CardPosition::TableRight;
        placed[i]->Location().Side = CardSide::Player1;
        placed[i]->Location().Index = static_cast<int>(i);
        board().Events.CardInvoked.Dispatch(placed[i]);
    }
    // The flight comes from the runner's own table rather than being built here, so this also
    // checks which animation is installed for moving cards.
    auto flight = runner().GetGameAnimation(GameAnimationEnum::MoveCards, {});
    ASSERT_NE(std::dynamic_pointer_cast<MoveCardsAnimation>(flight), nullptr);
    runner().PlayAnimation(flight, nullptr, {}, {});
    const int frames = RunOut(*flight);
    EXPECT_GT(frames, 1); // a glide, not a jump
    TableQuarterUI& quarter = *view->quarters[1];
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(ViewOf(*placed[i]).Parent(), &quarter.GetTransform()) << i;
        EXPECT_EQ(ViewOf(*placed[i]).LocalPosition(), quarter.GetCardPosition(static_cast<std::int32_t>(i)).position) << i;
        EXPECT_EQ(ViewOf(*placed[i]).LocalScale(), glm::vec3(0.5f)) << i;
    }
}

} // namespace
} // namespace qel::test
