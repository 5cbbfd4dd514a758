// Plays many seeded battles with random legal moves and, after every move, compares the
// authoritative board with a client mirror of each seat and with a board rebuilt from the seed,
// the decks and the move log. Mirrors now and then rejoin (keeping their board), reconnect after
// forgetting everything, or miss a move and rejoin; every such board must match as well.
//
// QEL_DETERMINISM_SEEDS sets the number of battles (1,000 by default); QEL_DETERMINISM_FIRST_SEED
// the first seed (1), so one failing battle can be replayed alone. The seeds are split into
// kShards consecutive ranges, one test case each, so that ctest runs them side by side.

#include "rules/CardSetTestSupport.h"
#include "foundation/data/DataObjectDatabase.h"
#include "rules/cards/AvailableCards.h"
#include "rules/board/BoardHelper.h"
#include "rules/abilities/CardAbility.h"
#include "rules/cards/CardDescription.h"
#include "rules/cards/Card.h"
#include "rules/cards/DeckCardList.h"
#include "rules/board/BoardComparison.h"
#include "rules/board/Hero.h"
#include "rules/board/Turn.h"
#include "rules/support/BattleHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

namespace qel::test {
namespace {

// A variable that is set but empty counts as unset, so a blank value still gives the fallback.
int EnvInt(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}

// Counters of one shard. Each BattleCheck of the shard adds to the same instance through a
// reference, and the test reads it after its last battle for the summary line and the coverage
// checks.
struct Totals {
    int battles = 0;
    long moves = 0;
    // Refused moves are counted in moves too, so the accepted ones are moves minus refused.
    long refused = 0;
    long rejoins = 0;
    long reconnects = 0;
    // Counts only skipped echoes of accepted moves; a skip armed before a refused move leaves the
    // mirror with nothing to miss.
    long missed = 0;
    // Keyed by the text NoteEnding chooses. It adds one here for each battle it counts, so the
    // values add up to battles.
    std::map<std::string, int> endings;
    std::set<std::string> playedCards;
    std::set<std::string> cardsOnBoards;  // every description a battle registered, tokens included
    long globalPlays = 0;                 // plays of cards that carry a Global ability
};

// Looks through the cast, death and attack target lists and stops at the first Global slot. A card
// with several such slots still counts as one play.
bool HasGlobalSlot(const CardDescription& description) {
    for (const auto* list :
         {&description.ApplyOnCast(), &description.ApplyOnDeath(), &description.ApplyOnAttackTarget()}) {
        for (const CardAbility& slot : *list) {
            if (slot.AreaOfEffect == AreaOfEffect::Global) return true;
        }
    }
    return false;
}

// One battle held on four boards: the authority's, a mirror for each seat, and a replay board that
// is fed only from the move log. Run uses up the random generator and the boards, so an object
// serves for one call of it.
class BattleCheck {
public:
    // The decks, the board seed, the first player and the later disturbances all draw from _random
    // in sequence. Adding, removing or moving a draw changes the battle that a given seed plays,
    // so a seed noted from an earlier failure would no longer replay it.
    BattleCheck(std::uint32_t seed, const std::vector<std::string>& pool, Totals& totals)
        : _seed(seed), _random(seed), _totals(totals) {
        const auto deck0 = RandomDeck(_random, pool);
        const auto deck1 = RandomDeck(_random, pool);
        // Gives 1 to 1,000,000, never 0: a draw of 2,000,000 leaves remainder 0 and becomes 1.
        const int boardSeed = 1 + static_cast<int>(_random() % 1000000);
        const int first = static_cast<int>(_random() % 2);
        _authority = std::make_unique<Authority>(_host, deck0, deck1, boardSeed, first);
        _mirror0 = std::make_unique<TestMirror>(_host, "Mirror0", _authority->PlayerId(0), _authority->PlayerId(1));
        _mirror1 = std::make_unique<TestMirror>(_host, "Mirror1", _authority->PlayerId(1), _authority->PlayerId(0));
        _authority->StartMirror(_mirror0->Client(), 0);
        _authority->StartMirror(_mirror1->Client(), 1);
        _authority->Attach(_mirror0->Client());
        _authority->Attach(_mirror1->Client());
        // Has to come after the authority exists, because the ids, decks, seed and first player
        // are read from it.
        _replayed = NewReplayBoard();
    }

    // The body runs before any member is destroyed, so the board is disposed of while the host it
    // was built with is still alive.
    ~BattleCheck() {
        if (_replayed) _replayed->Dispose();
    }

    // Plays the battle out; returns the first difference found, or empty.
    std::string Run() {
        // The moves get a seed of their own, apart from the disturbance rolls of _random. For seed
        // 1 it is 7919 + 17 = 7936; for large seeds the unsigned product wraps around, which is
        // harmless here.
        RandomMoveDriver driver(*_authority, _seed * 7919u + 17u);
        std::uniform_real_distribution<double> roll(0.0, 1.0);
        // Comparing before any move keeps a fault in the setup from being blamed on move 0.
        if (auto difference = CompareAll("start"); !difference.empty()) return difference;
        // The limit ends a battle that never completes. Such a battle is noted as "unfinished" and
        // still goes through the final rebuild.
        for (int move = 0; move < 2000; ++move) {
            TestMirror* misser = nullptr;
            // About one move in a hundred is hidden from one mirror. The skip has to be armed
            // before the step, since the echo belongs to the move that the step makes.
            if (roll(_random) < 0.01) {
                misser = roll(_random) < 0.5 ? _mirror0.get() : _mirror1.get();
                _authority->SkipNextEchoTo(misser->Client());
            }
            bool accepted = false;
            // A step that returns false ends the battle and is not counted as a move.
            if (!driver.Step(&accepted)) break;
            ++_totals.moves;
            if (!accepted) ++_totals.refused;
            // A skip that was not used up, for example because the move was refused, must not
            // swallow the echo of a later move: misser would be null by then and nobody would
            // restart that mirror.
            _authority->ClearSkip();
            if (misser != nullptr && accepted) {
                ++_totals.missed;
                (misser == _mirror0.get() ? _rebuilt0 : _rebuilt1) = true;
                // The restart comes before the comparison below, so a mirror that missed a move
                // has to catch up from the log at once.
                _authority->StartMirror(misser->Client(), misser == _mirror0.get() ? 0 : 1);
            }
            if (roll(_random) < 0.01) Rejoin(roll(_random) < 0.5 ? 0 : 1, roll(_random) < 0.5);
            const std::string where = "move " + std::to_string(move);
            // This runs after refused moves as well, so a refusal that changes one board but not
            // the others is caught here.
            if (auto difference = CompareAll(where); !difference.empty()) return difference;
        }
        // Reached only when no comparison failed, so a failing battle is missing from battles,
        // endings and the card sets, although its moves have been counted.
        NoteEnding();
        return CompareRebuild();
    }

private:
    // Builds a board at the start position from nothing but what the authority exposes: ids,
    // decks, seed and first player. Seat 0 is player 1, and the last argument is true when seat 0
    // begins.
    std::unique_ptr<Board> NewReplayBoard() {
        PlayerData p0;
        p0.SetId(_authority->PlayerId(0));
        p0.SetName("name_" + p0.Id());
        p0.SetDeck(std::shared_ptr<DeckCardList>(
            GameDataSerialization::CardDescriptionData::FromCardList(_authority->Deck(0))));
        PlayerData p1;
        p1.SetId(_authority->PlayerId(1));
        p1.SetName("name_" + p1.Id());
        p1.SetDeck(std::shared_ptr<DeckCardList>(
            GameDataSerialization::CardDescriptionData::FromCardList(_authority->Deck(1))));
        return BoardHelper::InitializeBoard("Replay", _host.Env(), p0, p1, _authority->Seed(), 0,
                                            _authority->FirstPlayer() == 0);
    }

    // Restarts a mirror in one of two ways. Without forget the client still has its board and an
    // equal log, and must keep that same board object; with forget it has lost both and must build
    // a new one from the log.
    void Rejoin(int seat, bool forget) {
        TestMirror& mirror = seat == 0 ? *_mirror0 : *_mirror1;
        // Works off what is still pending, so that the mirror has taken in the last move before
        // its log is compared with the authority's.
        mirror.Settle();
        if (forget) {
            (seat == 0 ? _rebuilt0 : _rebuilt1) = true;
            mirror.Client().DropData();
            ++_totals.reconnects;
        } else {
            ++_totals.rejoins;
        }
        const Board* before = mirror.GetBoard();
        _authority->StartMirror(mirror.Client(), seat);
        // After DropData the mirror has no board, so the pointers say something only for a plain
        // rejoin. The flag is not reset; the next CompareAll turns it into the battle's failure.
        if (!forget && before != mirror.GetBoard()) _keptBoardLost = true;
    }

    // Needs at least one difference, since it reads the first. With three differences it prints
    // the first and "(+2 more)", then the whole move log.
    std::string Describe(const std::string& who, const std::string& where,
                         const std::vector<std::string>& differences) const {
        std::ostringstream text;
        text << "seed " << _seed << ", " << where << ", " << who << ": " << differences.front();
        if (differences.size() > 1) text << " (+" << differences.size() - 1 << " more)";
        text << "\nlog:";
        for (const auto& entry : _authority->Log().BuildSerializedData()) text << " " << entry;
        return text.str();
    }

    // The authority's board is the reference. The replayed flag tells the comparison that the
    // board came from a log replay and so lacks the moves count of its turn. A missing board is
    // reported as a difference instead of being dereferenced.
    std::string CompareOne(const std::string& who, const Board* board, const std::string& where, bool replayed) {
        if (board == nullptr) return Describe(who, where, {"no board"});
        std::vector<std::string> differences;
        BoardComparison::Compare(*board, _authority->GetBoard(), {BoardComparison::Depth::Strict, replayed},
                                 &differences);
        return differences.empty() ? std::string() : Describe(who, where, differences);
    }

    // Does more than compare: it settles both mirrors and brings the replay board up to date
    // first. The result is the first mismatch in the order kept board, seat 0, seat 1, replay, so
    // a later board may differ too without being named.
    std::string CompareAll(const std::string& where) {
        _mirror0->Settle();
        _mirror1->Settle();
        if (_keptBoardLost)
            return "seed " + std::to_string(_seed) + ", " + where + ": a rejoin with an equal log rebuilt the board";
        const auto state = _authority->State(0);
        // Applies only the entries added since the last call. With 12 entries already applied and
        // 14 in the log, two are played now.
        _authority->Log().Reapply(*_replayed, _replayedLength, state.turnNum, state.timeLeft);
        // Has to follow Reapply: moved ahead of it, the new entries would be skipped, and left
        // out, old ones would be played twice.
        _replayedLength = _authority->Log().LogLength();
        // Once set, _rebuilt0 stays true for the rest of the battle, so this mirror is compared as
        // a replayed board from then on.
        if (auto difference = CompareOne("mirror of seat 0", _mirror0->GetBoard(), where, _rebuilt0);
            !difference.empty()) {
            return difference;
        }
        if (auto difference = CompareOne("mirror of seat 1", _mirror1->GetBoard(), where, _rebuilt1);
            !difference.empty()) {
            return difference;
        }
        return CompareOne("replay", _replayed.get(), where, true);
    }

    // Replays the whole log onto a new board in one pass, while _replayed took it in pieces, with
    // the turn number and time left of each moment. Both ways must end on the same board.
    std::string CompareRebuild() {
        auto rebuilt = NewReplayBoard();
        const auto state = _authority->State(0);
        _authority->Log().Reapply(*rebuilt, 0, state.turnNum, state.timeLeft);
        auto difference = CompareOne("rebuilt board", rebuilt.get(), "end", true);
        // The destructor disposes only of _replayed, so this local board needs its own call.
        rebuilt->Dispose();
        return difference;
    }

    void NoteEnding() {
        ++_totals.battles;
        const Board& board = _authority->GetBoard();
        // The order of the tests matters: the draw test has to come before Winner() is
        // dereferenced. "score" needs a round past the score check with both heroes above zero
        // health; a completed battle with a winner that fails this is filed under "hero
        // destroyed".
        std::string ending = !board.IsCompleted()        ? "unfinished"
                             : board.Winner() == nullptr ? "draw"
                             : board.GetTurn().CurrentRound() > Turn::SCORE_CHECK_ROUND && board.Winner()->Health > 0 &&
                                     (board.Player1Hero()->Health > 0 && board.Player2Hero()->Health > 0)
                                 ? "score"
                                 : "hero destroyed";
        ++_totals.endings[ending];
        for (const auto& entry : _authority->Log().Entries()) {
            if (const auto* play = std::get_if<RestoreLog::PlayCard>(&entry)) {
                // The log holds net ids, so the card is looked up on the final board. An id that
                // leads to no card there is passed over.
                if (const auto* card = dynamic_cast<const Card*>(board.FindByNetId(play->card))) {
                    _totals.playedCards.insert(card->Description()->UniqueKind());
                    if (HasGlobalSlot(*card->Description())) ++_totals.globalPlays;
                }
            }
        }
        for (const GameEntity* entity : board.Entities()) {
            if (const auto* card = dynamic_cast<const Card*>(entity)) {
                _totals.cardsOnBoards.insert(card->Description()->UniqueKind());
            }
        }
    }

    std::uint32_t _seed;
    std::mt19937 _random;
    Totals& _totals;
    // Declared ahead of the authority, the mirrors and the replay board, so it is destroyed after
    // them.
    BattleHost _host;
    std::unique_ptr<Authority> _authority;
    std::unique_ptr<TestMirror> _mirror0;
    std::unique_ptr<TestMirror> _mirror1;
    std::unique_ptr<Board> _replayed;
    int _replayedLength = 0;
    bool _keptBoardLost = false;
    bool _rebuilt0 = false;  // a mirror rebuilt by a replay does not know the moves count of its turn
    bool _rebuilt1 = false;
};

// Also the upper end of the parameter range below, so both change together. Another value cuts the
// seeds differently but covers the same ones.
constexpr int kShards = 10;

class DeterminismTest : public ::testing::TestWithParam<int> {};

TEST_P(DeterminismTest, EveryHostOfARandomBattleReachesTheAuthoritysBoard) {
    AuthoredCardSet cards;
    std::vector<std::string> pool;
    const auto playable = AvailableCards::GetPlayableCards();
    for (const auto& card : playable->Cards()) pool.push_back(card->Description()->UniqueKind());
    // All card descriptions, including those that are not in the playable pool, because the boards
    // are checked for tokens as well.
    std::set<std::string> catalogue;
    for (const CardDescription* description : DataObjectDatabase::GetItems<CardDescription>()) {
        catalogue.insert(description->UniqueKind());
    }
    ASSERT_FALSE(pool.empty());

    const long total = EnvInt("QEL_DETERMINISM_SEEDS", 1000);
    const int first = EnvInt("QEL_DETERMINISM_FIRST_SEED", 1);
    const int shard = GetParam();
    // Multiplying before dividing makes each shard begin where the one before it ends. With 25
    // seeds from 1, shard 3 gets 25*3/10 = 7 and 25*4/10 = 10, so seeds 8 to 10, and shard 4
    // begins at 11. With fewer seeds than shards some ranges are empty.
    const int begin = first + static_cast<int>(total * shard / kShards);
    const int end = first + static_cast<int>(total * (shard + 1) / kShards);
    const int count = end - begin;
    Totals totals;
    std::vector<std::string> failures;
    const auto started = std::chrono::steady_clock::now();
    // A battle yields at most one failure, and the shard gives up after five, so a broken rule
    // does not flood the output with move logs.
    for (int seed = begin; seed < end && failures.size() < 5; ++seed) {
        BattleCheck battle(static_cast<std::uint32_t>(seed), pool, totals);
        if (auto difference = battle.Run(); !difference.empty()) failures.push_back(difference);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::ostringstream summary;
    summary << "seeds " << begin << " to " << end - 1 << ": " << totals.battles << " battles, " << totals.moves
            << " moves (" << totals.refused << " refused), "
            << totals.rejoins << " rejoins, " << totals.reconnects << " reconnects, " << totals.missed
            << " missed moves, " << seconds << " s; endings:";
    for (const auto& [ending, n] : totals.endings) summary << " " << ending << "=" << n;
    summary << "; cards played " << totals.playedCards.size() << "/" << pool.size() << ", cards on boards "
            << totals.cardsOnBoards.size() << "/" << catalogue.size() << ", plays of Global cards "
            << totals.globalPlays;
    std::cout << "[ determinism ] " << summary.str() << std::endl;
    for (const auto& failure : failures) ADD_FAILURE() << failure;
    // Coverage is judged only on a full run: the default 1,000 seeds give each shard exactly 100.
    // Fewer battles may miss a card by chance, and a failed battle adds nothing to the card sets.
    if (failures.empty() && count >= 100) {
        EXPECT_EQ(totals.playedCards.size(), pool.size());
        // Compared as whole sets, so a failure shows which cards never reached a board.
        EXPECT_EQ(totals.cardsOnBoards, catalogue);
        EXPECT_GT(totals.globalPlays, 0);
    }
}

// The shard number goes into the test name, Shard0 to Shard9, so a single range can be picked with
// a test filter.
INSTANTIATE_TEST_SUITE_P(Seeds, DeterminismTest, ::testing::Range(0, kShards),
                         [](const ::testing::TestParamInfo<int>& info) { return "Shard" + std::to_string(info.param); });

}  // namespace
}  // namespace qel::test
