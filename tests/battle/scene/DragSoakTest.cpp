#include "battle/support/BattleSceneFixture.h"

#include "battle/actions/NormalPlayerActions.h"
#include "battle/actions/TryPlayCardAction.h"
#include "battle/board/BoardUIEvents.h"
#include "battle/training/TrainingBattle.h"
#include "battle/view/GameEntityUI.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Transform.h"
#include "foundation/core/EngineLog.h"
#include "rules/board/TableEntity.h"
#include "rules/cards/HandCardList.h"
#include "rules/cards/LegalMoves.h"
#include "ui/input/PointerGestures.h"
#include "ui/support/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <random>

namespace qel::test {
namespace {

// Seeded training battles against the bot where the local seat is played as a person plays:
// a card chosen from the legal plays is pressed in the hand, dragged over its quarter and let
// go (pointer events through IGameInput, never the request API); with no play left the turn is
// ended through the gate, as the end-turn button does. Each battle must end by the rules with
// no warning, the shown board equal to the authority's whenever it settles. QEL_SOAK_BATTLES
// sets how many (default 200), split over shards of consecutive seeds that ctest runs side by
// side (each shard well inside the per-test time limit under the sanitizers).
constexpr int kSoakShards = 20;

class DragSoakTest : public BattleSceneFixture, public ::testing::WithParamInterface<int> {
protected:
    DragSoakTest()
    {
        GameContext::Instance().Add<IGameInput>(input);
        gate = std::make_shared<NormalPlayerActions>();
        Player::SetPlayerActions(gate);
        UIBoardStateManager::AutoTurnEndSetting = [] { return false; };
        // The end-turn spacing runs on the frames' clock.
        UIBoardStateManager::Now = [this] {
            return UIBoardStateManager::Clock::time_point(std::chrono::milliseconds(frameClock * 1000 / 60));
        };
    }
    ~DragSoakTest() override
    {
        TryPlayCardAction::Clean();
        Player::SetPlayerActions(nullptr);
    }

    void Step()
    {
        ++frameClock;
        Frame();
    }
    glm::vec3 ScreenOf(const GameEntity& entity) const
    {
        const GameEntityUI* view = GameEntityUI::ViewOf(&entity);
        return engine->MainCamera()->WorldToScreenPoint(view ? view->GetTransform().Position() : glm::vec3(0.0f));
    }
    // Press on the card, pull it up out of the fan, carry it over `place` and let go: the
    // gestures a person's drag makes, as the client's autoplay makes them.
    void Drag(const Card& card, const GameEntity& place)
    {
        const glm::vec3 at = ScreenOf(card);
        const glm::vec3 to = ScreenOf(place);
        gestures.Drag({at.x, at.y}, {to.x, to.y});
        for (int frame = 0; gestures.Step(); ++frame) {
            Step();
            // Lifted out of the fan (the press and three frames up): the card meant is in play.
            if (frame == 3 && TryPlayCardAction::Current() != nullptr && &TryPlayCardAction::Current()->PlayedCard() == &card)
                ++grabbed;
        }
    }

    std::shared_ptr<ScriptedInput> input = std::make_shared<ScriptedInput>();
    PointerGestures gestures{*input};
    std::shared_ptr<NormalPlayerActions> gate;
    long frameClock = 0;
    long grabbed = 0; // drags that took the card meant
};

TEST_P(DragSoakTest, SeededBattlesPlayedByDragsEndByTheRulesWithTheShownBoardEqualToTheAuthoritys)
{
    const char* env = std::getenv("QEL_SOAK_BATTLES");
    const int total = env ? std::max(1, std::atoi(env)) : 200;
    const int first = total * GetParam() / kSoakShards;
    const int end = total * (GetParam() + 1) / kSoakShards;
    int completed = 0;
    bus->Subscribe<BoardGameCompletedEvent>(MessageHandler<BoardGameCompletedEvent>::Keyed(
        this, "drag-soak", [&completed](const BoardGameCompletedEvent&) { ++completed; }));
    std::vector<std::string> problems;
    const EventToken engineLog = EngineLog::LogMessageReceivedThreaded().Subscribe(
        [&problems](std::string_view message, std::string_view, EngineLog::LogType type) {
            if (type != EngineLog::LogType::Log)
                problems.emplace_back(message);
        });
    GameLogCapture gameWarnings(Log::Severity::Warning);
    long drags = 0;
    long placed = 0;
    long frames = 0;
    for (int seed = first; seed < end; ++seed) {
        TrainingBattle::Options options;
        options.seed = seed;
        const int before = completed;
        auto battle = TrainingBattle::Start(*engine, options);
        std::mt19937 pick(static_cast<std::uint32_t>(seed));
        LegalMoves moves;
        int checks = 0;
        bool wasIdle = false;
        long frame = 0;
        for (; frame < 60L * 60 * 30; ++frame) {
            Step();
            Board* board = battle->Client().GetClientBoard();
            const bool idle = board != nullptr && Idle(&battle->Client());
            if (completed > before && idle)
                break;
            if (idle && !wasIdle && !board->IsCompleted() && !battle->AuthorityCompleted()) {
                ++checks;
                std::string difference;
                ASSERT_EQ(battle->CompareBoards(&difference), 0) << "battle " << seed << ", frame " << frame << ": " << difference;
            }
            wasIdle = idle;
            if (!idle || board->IsCompleted() || TryPlayCardAction::Current() != nullptr)
                continue;
            Hero& local = *board->Player1Hero();
            if (!local.AttachedHand().IsMulliganCompleted()) {
                // Keep the opening hand (the HUD's button; no card is changed).
                if (auto server = Player::BattleServer(); server && !board->GetTurn().IsMyTurn())
                    server->Mulligan(local, nullptr, nullptr);
                continue;
            }
            if (!View()->Manager().CanDoPlayActions())
                continue;
            Hero& opponent = *board->Player2Hero();
            GameEntity* quarters[] = {local.TableLeft(), local.TableRight(), opponent.TableLeft(), opponent.TableRight()};
            moves.Find(local, quarters);
            if (moves.Empty()) {
                gate->HandleAction(PlayerUIActions::EndTurn, [] { UIBoardStateManager::RequestEndTurn(); });
                continue;
            }
            const LegalMoves::Play play =
                moves.Plays()[std::uniform_int_distribution<std::size_t>(0, moves.Plays().size() - 1)(pick)];
            Card& card = *play.card;
            const GameEntity& place = play.target ? *play.target : *local.TableLeft();
            const std::string cardId = card.NetworkId();
            ++drags;
            Drag(card, place);
            for (int i = 0; i < 600 && TryPlayCardAction::Current() != nullptr; ++i)
                Step();
            Settle();
            // Played: the card left the hand (a spell leaves the board as well).
            const GameEntity* after = board->FindByNetId(cardId);
            if (after == nullptr || !after->Location().CheckPosition(CardPosition::Hand))
                ++placed;
        }
        EXPECT_GT(checks, 3) << "battle " << seed;
        frames += frame;
        ASSERT_GT(completed, before) << "battle " << seed << " did not end in " << frame << " frames";
        EXPECT_EQ(completed, before + 1) << "battle " << seed;
        EXPECT_TRUE(battle->AuthorityCompleted()) << "battle " << seed;
        ASSERT_TRUE(problems.empty()) << "battle " << seed << ": " << problems.front();
        // The rules report a hit on a destroyed tower at Warning as a game event of their own;
        // every other warning is a fault.
        std::erase_if(gameWarnings.lines, [](const std::string& line) {
            return line.find("Can not attack tower, because tower destroyed!") != std::string::npos;
        });
        ASSERT_TRUE(gameWarnings.lines.empty()) << "battle " << seed << ": " << gameWarnings.lines.front();
        battle.reset();
        Step();
    }
    EngineLog::LogMessageReceivedThreaded().Unsubscribe(engineLog);
    // A drag chosen from the legal plays ends in the card played (a press on the fan's overlap
    // may still catch a neighbour now and then).
    EXPECT_GE(placed * 100, drags * 95) << placed << " of " << drags;
    std::cout << "seeds " << first << " to " << end - 1 << ": " << frames << " frames, " << drags << " drags, " << placed << " cards played, " << grabbed << " grabbed as meant"
              << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Shards, DragSoakTest, ::testing::Range(0, kSoakShards));

} // namespace
} // namespace qel::test
