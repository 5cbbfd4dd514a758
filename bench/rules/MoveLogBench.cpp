// Battle-engine benchmarks on the packed card set of this build tree: random-move battles per
// second on one core, the cost of a move-log replay against the log's length, building and
// packing the game-state record a (re)joining client receives, the legal-move search of one
// state and one copy of a board's state (snapshot and restore).
//
//   cmake --build <release tree> --target qel_bench_rules qel_bundles && <release tree>/bench/qel_bench_rules

#include "foundation/json/JsonRecord.h"
#include "rules/cards/AvailableCards.h"
#include "rules/board/BoardHelper.h"
#include "rules/board/BoardStateStack.h"
#include "rules/board/Turn.h"
#include "rules/cards/LegalMoves.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"
#include "rules/cards/DeckCardList.h"
#include "rules/cards/PackedCardSet.h"
#include "rules/protocol/SerializationUtils.h"
#include "rules/simulation/LocalBattle.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace qel {
namespace {

// The card set stays loaded for the whole run; it is read from the build tree's Bundles/.
PackedCardSet& Cards() {
    static PackedCardSet cards(QEL_BENCH_BUILD_ROOT "/Bundles/");
    return cards;
}

const std::vector<std::string>& Pool() {
    static const std::vector<std::string> pool = [] {
        Cards();
        std::vector<std::string> ids;
        const auto playable = AvailableCards::GetPlayableCards();
        for (const auto& card : playable->Cards()) ids.push_back(card->Description()->UniqueKind());
        return ids;
    }();
    return pool;
}

struct BattleSetup {
    std::vector<std::string> deck0;
    std::vector<std::string> deck1;
    int seed = 1;
    int first = 0;
};

// The decks and seed std::mt19937 seeded with `battle` draws, drawn without its full first twist.
BattleSetup Setup(std::uint32_t battle) {
    DrawnTwister random(battle);
    BattleSetup setup;
    setup.deck0 = RandomDeck(random, Pool());
    setup.deck1 = RandomDeck(random, Pool());
    setup.seed = 1 + static_cast<int>(random() % 1000000);
    setup.first = static_cast<int>(random() % 2);
    return setup;
}

RandomMoveDriver::Options LegalOnly() {
    RandomMoveDriver::Options options;
    options.refusedShare = 0.0;
    return options;
}

// Plays one battle to its end on the authority alone; returns the moves made.
long PlayOut(BattleHost& host, const BattleSetup& setup, std::uint32_t battle, std::vector<LocalMirror*> mirrors = {}) {
    LocalAuthority authority(host, setup.deck0, setup.deck1, setup.seed, setup.first);
    for (std::size_t i = 0; i < mirrors.size(); ++i) {
        authority.StartMirror(mirrors[i]->Client(), static_cast<int>(i));
        authority.Attach(mirrors[i]->Client());
    }
    RandomMoveDriver driver(authority, battle * 7919u + 17u, LegalOnly());
    long moves = 0;
    while (moves < 2000 && driver.Step()) {
        ++moves;
        for (LocalMirror* mirror : mirrors) mirror->Settle();
    }
    return moves;
}

void BM_RandomBattleAuthority(benchmark::State& state) {
    Pool();
    BattleHost host;
    std::uint32_t battle = 0;
    long moves = 0;
    for (auto _ : state) {
        ++battle;
        moves += PlayOut(host, Setup(battle), battle);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RandomBattleAuthority)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_RandomBattleWithBothMirrors(benchmark::State& state) {
    Pool();
    BattleHost host;
    std::uint32_t battle = 0;
    long moves = 0;
    for (auto _ : state) {
        ++battle;
        LocalMirror mirror0(host, "Mirror0", "seat0", "seat1");
        LocalMirror mirror1(host, "Mirror1", "seat1", "seat0");
        moves += PlayOut(host, Setup(battle), battle, {&mirror0, &mirror1});
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RandomBattleWithBothMirrors)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Logs of finished random battles, with what it takes to build a fresh board for each. The
// driver plays whatever it can before it ends a turn, which gives the longest logs real battles
// reach.
struct RecordedBattle {
    BattleSetup setup;
    RestoreLog log;
    int turnNum = 0;
};

const std::vector<RecordedBattle>& Recorded() {
    static const std::vector<RecordedBattle> battles = [] {
        Pool();
        BattleHost host;
        std::vector<RecordedBattle> out;
        RandomMoveDriver::Options eager = LegalOnly();
        eager.endTurnShare = 0.0;
        eager.timerShare = 0.0;
        for (std::uint32_t battle = 1; battle <= 1000; ++battle) {
            RecordedBattle recorded;
            recorded.setup = Setup(battle);
            LocalAuthority authority(host, recorded.setup.deck0, recorded.setup.deck1, recorded.setup.seed,
                                recorded.setup.first);
            RandomMoveDriver driver(authority, battle * 7919u + 17u, eager);
            for (int moves = 0; moves < 2000 && driver.Step(); ++moves) {
            }
            recorded.log = authority.Log();
            recorded.turnNum = std::max(authority.GetBoard().GetTurn().TurnNumber(), 0);
            out.push_back(std::move(recorded));
        }
        std::sort(out.begin(), out.end(), [](const RecordedBattle& a, const RecordedBattle& b) {
            return a.log.LogLength() > b.log.LogLength();
        });
        return out;
    }();
    return battles;
}

// The longest recorded battle holding at least `entries` moves (-1: all of the longest), cut to
// that many.
const RecordedBattle* LogOf(int& entries, RestoreLog& cut) {
    const auto& battles = Recorded();
    if (entries < 0 && !battles.empty()) entries = battles.front().log.LogLength();
    if (battles.empty() || battles.front().log.LogLength() < entries) return nullptr;
    const RecordedBattle& battle = battles.front();
    const auto strings = battle.log.BuildSerializedData();
    cut.FillFromSerializedData(std::vector<std::string>(strings.begin(), strings.begin() + entries));
    return &battle;
}

std::unique_ptr<Board> FreshBoard(BattleHost& host, const BattleSetup& setup) {
    PlayerData p0;
    p0.SetId("seat0");
    p0.SetDeck(std::shared_ptr<DeckCardList>(GameDataSerialization::CardDescriptionData::FromCardList(setup.deck0)));
    PlayerData p1;
    p1.SetId("seat1");
    p1.SetDeck(std::shared_ptr<DeckCardList>(GameDataSerialization::CardDescriptionData::FromCardList(setup.deck1)));
    return BoardHelper::InitializeBoard("Replay", host.Env(), p0, p1, setup.seed, 0, setup.first == 0);
}

// Baseline of the replay figures: a fresh board from seed and decks, nothing replayed.
void BM_FreshBoard(benchmark::State& state) {
    BattleHost host;
    const BattleSetup& setup = Recorded().front().setup;
    for (auto _ : state) {
        auto board = FreshBoard(host, setup);
        board->Dispose();
        // As in any live host, the clock runs: its pass takes in the mulligan timer the board
        // armed and the cancel its disposal made, instead of letting both lists grow.
        host.RunTimers();
    }
}
BENCHMARK(BM_FreshBoard)->Unit(benchmark::kMicrosecond);

void BM_Reapply(benchmark::State& state) {
    int entries = static_cast<int>(state.range(0));
    RestoreLog log;
    const RecordedBattle* battle = LogOf(entries, log);
    state.counters["entries"] = entries;
    if (battle == nullptr) {
        state.SkipWithError(("no recorded battle has " + std::to_string(entries) + " moves; the longest has " +
                             std::to_string(Recorded().front().log.LogLength()))
                                .c_str());
        return;
    }
    BattleHost host;
    for (auto _ : state) {
        auto board = FreshBoard(host, battle->setup);
        log.Reapply(*board, 0, 1, 60);
        board->Dispose();
        host.RunTimers();
    }
    state.SetItemsProcessed(state.iterations() * entries);
}
// Real battles end by round 16 at the latest; the longest of the recorded ones (-1) has about 120
// moves, so logs of 200 or 1,000 entries do not occur.
BENCHMARK(BM_Reapply)->Arg(50)->Arg(100)->Arg(-1)->Unit(benchmark::kMicrosecond);

// The (re)join record: built from the log and packed (JSON, UTF-16LE, gzip).
void BM_GameStateRecord(benchmark::State& state) {
    int entries = static_cast<int>(state.range(0));
    const bool pack = state.range(1) != 0;
    RestoreLog log;
    const RecordedBattle* battle = LogOf(entries, log);
    state.counters["entries"] = entries;
    if (battle == nullptr) {
        state.SkipWithError("no recorded battle is that long");
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        GameDataSerialization::GameStateData record;
        record.startData.seed = battle->setup.seed;
        for (const auto& id : battle->setup.deck0) record.startData.myDeck.emplace_back(id);
        for (const auto& id : battle->setup.deck1) record.startData.otherDeck.emplace_back(id);
        record.turnNum = battle->turnNum;
        record.timeLeft = 42;
        record.restoreLog = log.BuildSerializedData();
        if (pack) {
            bytes = SerializationUtils::Serialize(record).size();
        } else {
            bytes = JsonRecord::Serialize(record).size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_GameStateRecord)
    ->ArgsProduct({{0, 50, 100, -1}, {0, 1}})
    ->ArgNames({"entries", "packed"})
    ->Unit(benchmark::kMicrosecond);

// Boards in the middle of recorded battles: each log replayed to half its length, the first
// player's turn running.
struct MidBattle {
    std::unique_ptr<Board> board;
};

std::vector<MidBattle>& MidBattles(BattleHost& host) {
    static std::vector<MidBattle> boards = [&host] {
        std::vector<MidBattle> out;
        const auto& battles = Recorded();
        for (std::size_t i = 0; i < battles.size() && out.size() < 64; i += 8) {
            const auto strings = battles[i].log.BuildSerializedData();
            RestoreLog half;
            half.FillFromSerializedData(
                std::vector<std::string>(strings.begin(), strings.begin() + static_cast<long>(strings.size() / 2)));
            MidBattle mid;
            mid.board = FreshBoard(host, battles[i].setup);
            half.Reapply(*mid.board, 0, 1, 60);
            if (mid.board->IsCompleted() || mid.board->GetTurn().CurrentHero() == nullptr) {
                mid.board->Dispose();
                continue;
            }
            out.push_back(std::move(mid));
        }
        return out;
    }();
    return boards;
}

// Every play of the current hero with every board entity tried as a target, as the random
// driver asks it once per move.
void BM_LegalMoveSearch(benchmark::State& state) {
    static BattleHost host;
    auto& boards = MidBattles(host);
    LegalMoves legal;
    std::size_t next = 0;
    long plays = 0;
    for (auto _ : state) {
        Board& board = *boards[next++ % boards.size()].board;
        legal.Find(*board.GetTurn().CurrentHero(), board.Entities());
        plays += static_cast<long>(legal.Plays().size());
        benchmark::DoNotOptimize(legal.Plays().data());
    }
    state.counters["plays"] = benchmark::Counter(static_cast<double>(plays), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LegalMoveSearch)->Unit(benchmark::kMicrosecond);

// One copy of a board's state and its restore (the snapshot a tried move is framed by).
void BM_BoardCopy(benchmark::State& state) {
    static BattleHost host;
    auto& boards = MidBattles(host);
    std::size_t next = 0;
    for (auto _ : state) {
        Board& board = *boards[next++ % boards.size()].board;
        BoardStateStack stack(board);
        stack.PushState();
        stack.PopState();
    }
}
BENCHMARK(BM_BoardCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qel
