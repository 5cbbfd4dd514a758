#include "battle/support/BattleSceneFixture.h"

#include "battle/board/BoardUIEvents.h"
#include "battle/training/TrainingBattle.h"
#include "battle/view/BattleTowerUI.h"
#include "battle/view/CardUI.h"
#include "battle/view/GameEntityUI.h"
#include "battle/view/HandUI.h"
#include "battle/view/TableQuarterUI.h"
#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/sdl/render/SpriteRenderer.h"
#include "rules/board/TableEntity.h"
#include "rules/board/Tower.h"
#include "rules/cards/HandCardList.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <glm/geometric.hpp>

namespace qel::test {
namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// A bot battle in the battle scene, drawn at 1080 x 1920 at the moments a person would look at:
// the mulligan, the middle of the battle (own hand fan, a full table quarter, the enemy's hidden
// hand, both castles and four towers, a damaged one) and a destroyed tower. Written to
// <build>/screenshots/battle/ and probed by pixel.
class BattleScreenshotTest : public BattleSceneFixture {
protected:
    void Shot(const std::string& name)
    {
        ASSERT_TRUE(Shoot(name));
        captured = platform.renderer->Capture();
        ASSERT_TRUE(captured);
    }
    Rgb At(glm::vec3 world) const { return At(*captured, world); }
    Rgb At(const SDL_Surface& shot, glm::vec3 world) const
    {
        const Camera* camera = engine->MainCamera();
        const glm::vec3 s = camera->WorldToScreenPoint(world);
        const int x = static_cast<int>(s.x);
        const int row = shot.h - 1 - static_cast<int>(s.y);
        if (x < 0 || row < 0 || x >= shot.w || row >= shot.h)
            return {-1, -1, -1};
        const auto* p = static_cast<const Uint8*>(shot.pixels) + row * shot.pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    // Frames of the battle until `ready` holds at a settled moment (bounded).
    bool PlayUntil(TrainingBattle& battle, const std::function<bool(Board&)>& ready, int limit = 60 * 60 * 20)
    {
        for (int i = 0; i < limit; ++i) {
            Frame();
            Board* board = battle.Client().GetClientBoard();
            if (board != nullptr && Idle(&battle.Client()) && ready(*board))
                return true;
        }
        return false;
    }
    static int LiveTowers(Board& board)
    {
        int n = 0;
        for (Hero* hero : {board.Player1Hero(), board.Player2Hero()})
            for (Tower* tower : {hero->TowerLeft(), hero->TowerRight()})
                n += tower->Health > 0;
        return n;
    }
    static glm::vec3 PositionOf(const GameEntity* entity)
    {
        GameEntityUI* view = GameEntityUI::ViewOf(entity);
        return view ? view->GetTransform().Position() : glm::vec3(1e6f);
    }
    SurfacePtr captured;
};

TEST_F(BattleScreenshotTest, ABotBattleAsAPersonSeesIt)
{
    TrainingBattle::Options options;
    options.seed = 4;
    // The mulligan: both hands dealt, nothing on the table; the player has not decided yet.
    auto opening = TrainingBattle::Start(*engine, options);
    ASSERT_TRUE(PlayUntil(*opening, [](Board& board) {
        return board.GetTurn().Status() == Turn::TurnStatus::Mulligan && !board.Player1Hero()->AttachedHand().Cards().empty();
    }, 600));
    Frame(30);
    Shot("battle-mulligan");
    EXPECT_EQ(opening->Client().GetClientBoard()->GetTurn().Status(), Turn::TurnStatus::Mulligan);
    // What the table shows where no card lies yet, for the probes below.
    SurfacePtr openingShot = std::move(captured);
    opening.reset();
    Frame();

    // The middle of a battle: the first seed whose battle shows everything at once.
    options.botPlaysLocalSeat = true;
    std::unique_ptr<TrainingBattle> battle;
    const auto middle = [](Board& board) {
        bool fullQuarter = false;
        for (Hero* hero : {board.Player1Hero(), board.Player2Hero()})
            for (CardPosition line : {CardPosition::TableLeft, CardPosition::TableRight})
                fullQuarter |= board.CountTableCards(line, hero->Side(), false) == 4;
        bool damaged = false;
        for (Hero* hero : {board.Player1Hero(), board.Player2Hero()})
            for (Tower* tower : {hero->TowerLeft(), hero->TowerRight()})
                damaged |= tower->Health > 0 && tower->Health < tower->MaxHealth;
        return fullQuarter && damaged && LiveTowers(board) == 4 && board.Player1Hero()->AttachedHand().Cards().size() >= 3 &&
               board.Player2Hero()->AttachedHand().Cards().size() >= 2 && !board.IsCompleted();
    };
    bool found = false;
    for (int seed = 0; seed < 60 && !found; ++seed) {
        battle.reset();
        Frame();
        options.seed = seed;
        battle = TrainingBattle::Start(*engine, options);
        found = PlayUntil(*battle, [&](Board& board) { return middle(board) || board.IsCompleted(); }) &&
                !battle->Client().GetClientBoard()->IsCompleted();
    }
    ASSERT_TRUE(found) << "no battle showed a full quarter beside four standing towers";
    Board& board = *battle->Client().GetClientBoard();
    Shot("battle-mid");
    // The enemy's hand shows card backs (blue), the own hand its faces.
    for (const auto& card : board.Player2Hero()->AttachedHand().Cards()) {
        auto* view = dynamic_cast<CardUI*>(GameEntityUI::ViewOf(card.get()));
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->CurrentView(), nullptr);
        EXPECT_EQ(view->CurrentView()->Art(), nullptr) << "an enemy hand card is open";
        const Rgb back = At(view->GetTransform().Position());
        EXPECT_GT(back.b, back.r + 15) << "not a card back at " << card->NetworkId();
    }
    for (const auto& card : board.Player1Hero()->AttachedHand().Cards()) {
        auto* view = dynamic_cast<CardUI*>(GameEntityUI::ViewOf(card.get()));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->CurrentView()->Art(), card->Description());
    }
    // A full quarter: a card over every slot where the table showed through at the mulligan.
    for (Hero* hero : {board.Player1Hero(), board.Player2Hero()})
        for (CardPosition line : {CardPosition::TableLeft, CardPosition::TableRight})
            if (board.CountTableCards(line, hero->Side(), false) == 4)
                for (Card* card : board.GetTableCards(line, hero->Side(), false, true)) {
                    const glm::vec3 at = PositionOf(card);
                    const Rgb now = At(at);
                    const Rgb was = At(*openingShot, at);
                    EXPECT_GT(std::abs(now.r - was.r) + std::abs(now.g - was.g) + std::abs(now.b - was.b), 30)
                        << card->NetworkId() << " does not show on the table";
                }

    // A destroyed tower.
    ASSERT_TRUE(PlayUntil(*battle, [](Board& b) { return LiveTowers(b) < 4 && !b.IsCompleted(); }))
        << "no tower fell";
    Frame(10);
    Shot("battle-tower-destroyed");
    Board& later = *battle->Client().GetClientBoard();
    int destroyed = 0;
    for (Hero* hero : {later.Player1Hero(), later.Player2Hero()})
        for (Tower* tower : {hero->TowerLeft(), hero->TowerRight()}) {
            auto* view = dynamic_cast<BattleTowerUI*>(GameEntityUI::ViewOf(tower));
            ASSERT_NE(view, nullptr);
            const auto* picture = view->Owner().Find("Picture")->Get<SpriteRenderer>();
            const bool shownDestroyed = picture->SpritePath().path.ends_with("_destroyed");
            EXPECT_EQ(shownDestroyed, tower->Health <= 0) << tower->NetworkId();
            destroyed += shownDestroyed;
        }
    EXPECT_GE(destroyed, 1);
}

} // namespace
} // namespace qel::test
