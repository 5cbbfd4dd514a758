// The animation runner's frame pass on a shown board, against the 4 ms a frame may give it: 40
// running animations of which 10 are flights moving 30 cards (gliding, never arriving), 10 are
// ability containers waiting on their main animations with numbers behind them and 10 are
// delayed callbacks; the baseline is the same pass over 40 animations that do nothing, on the
// same board, in the same run.

#include "battle/support/TestBoardView.h"
#include "bots/TestCardWorld.h"

#include "battle/animation/AnimationContainer.h"
#include "battle/animation/AnimUtils.h"
#include "battle/flights/MoveCardsToAnimation.h"
#include "engine/core/Engine.h"
#include "rules/board/CardLocation.h"
#include "rules/simulation/LocalBattle.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace qel {
namespace {

// Runs until the scene goes.
class Forever final : public ITableAnimation {
public:
    void Apply(const GameEntity*, std::span<const GameEntity* const>, const std::any&) override {}
    bool Update() override { return true; }
};

// Glides its cards toward targets that move away each frame, so no card ever arrives.
class EndlessFlight final : public MoveCardsToAnimation {
public:
    explicit EndlessFlight(std::vector<const Card*> cards) : _cards(std::move(cards)) {}
    void Apply(const GameEntity*, std::span<const GameEntity* const>, const std::any&) override
    {
        StartFly(std::make_unique<Fly2RuleDefault>(0.2f, true));
    }

protected:
    void GetFlyEntities(std::vector<FlyToData>& result) override
    {
        _far += 1.0f;
        for (std::size_t i = 0; i < _cards.size(); ++i)
            result.push_back(FlyToData{_cards[i], glm::vec3(_far, static_cast<float>(i), 0), glm::vec3(0, 0, _far),
                                       glm::vec3(0.5f)});
    }

private:
    std::vector<const Card*> _cards;
    float _far = 10.0f;
};

class RunnerScene {
public:
    RunnerScene()
        : authority(host, Deck(), Deck(), 1, 0), mirror(host, "Client", authority.PlayerId(0), authority.PlayerId(1))
    {
        AnimationManager::SetClock(&engine.Time());
        authority.StartMirror(mirror.Client(), 0);
        Board& board = *mirror.GetBoard();
        // Thirty cards of the player's on the board, each with its view.
        for (int i = 0; i < 30; ++i) {
            auto card = std::make_shared<Card>(*world.Cards()[static_cast<std::size_t>(i % 6)]);
            card->Init(board.Player1Hero(), CardLocation(CardPosition::Graveyard, CardSide::Player1, CardType::Minion, i));
            board.RegisterEntity(*card);
            cards.push_back(card.get());
        }
        view = &engine.CreateObject("BoardUI").Add<test::TestBoardView>();
        view->runLoop = false;
        view->Build();
        UI::SetBoardUI(view);
        view->AttachBoard(&board);
        engine.Step(1.0f / 60);
    }
    ~RunnerScene()
    {
        UI::SetBoardUI(nullptr);
        AnimationManager::SetClock(nullptr);
    }
    std::vector<std::string> Deck() const
    {
        std::vector<std::string> deck;
        for (int i = 0; i < 10; ++i)
            deck.push_back(world.Cards()[static_cast<std::size_t>(i % 6)]->uniqueKind);
        return deck;
    }
    void Frame()
    {
        engine.Time().Advance(1.0f / 60);
        AnimationManager::Current().Update();
    }

    Engine engine;
    test::TestCardWorld world;
    BattleHost host;
    LocalAuthority authority;
    LocalMirror mirror;
    test::TestBoardView* view = nullptr;
    std::vector<const Card*> cards; // the board's
};

void RunnerFrame(benchmark::State& state, bool busy)
{
    RunnerScene scene;
    AnimationManager& runner = AnimationManager::Current();
    if (busy) {
        for (int f = 0; f < 10; ++f)
            runner.PlayAnimation(std::make_shared<EndlessFlight>(std::vector<const Card*>(
                                     scene.cards.begin() + f * 3, scene.cards.begin() + f * 3 + 3)),
                                 nullptr, {}, {});
        for (int c = 0; c < 10; ++c) {
            std::vector<std::shared_ptr<ITableAnimation>> numbers{std::make_shared<Forever>(), std::make_shared<Forever>()};
            runner.PlayAnimation(std::make_shared<AnimationContainer>(std::make_shared<Forever>(), nullptr, numbers),
                                 nullptr, {}, {});
        }
        for (int d = 0; d < 10; ++d)
            AnimUtils::OnDelayComplete(1e6f, [] {});
    } else {
        for (int i = 0; i < 40; ++i)
            runner.PlayAnimation(std::make_shared<Forever>(), nullptr, {}, {});
    }
    scene.Frame(); // everything applied and started
    for (auto _ : state)
        scene.Frame();
    state.counters["animations"] = static_cast<double>(runner.Count());
    runner.Clear();
}

void BM_RunnerFrame_Idle40(benchmark::State& state) { RunnerFrame(state, false); }
void BM_RunnerFrame_40AnimationsWith30CardsInFlight(benchmark::State& state) { RunnerFrame(state, true); }

BENCHMARK(BM_RunnerFrame_Idle40)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunnerFrame_40AnimationsWith30CardsInFlight)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qel
