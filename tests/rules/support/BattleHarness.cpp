/*
 * Runs a whole battle in one process: an authoritative board takes the moves, and mirrors, which
 * are client copies of the battle, follow by message. A move is first applied to the authority's
 * board; a refusal returns the error before the log or the mirrors hear of it, while an accepted
 * move is logged and passed on through Echo. StartMirror uses that log to bring in a client at any
 * later point. RandomMoveDriver feeds the authority seeded moves, legal and illegal, and
 * StrictCompare lists how a board differs from the authority's once the mirror has been settled.
 */
#include "rules/support/BattleHarness.h"

#include "rules/cards/AurasManager.h"
#include "rules/cards/Card.h"
#include "rules/abilities/CardAbility.h"
#include "rules/cards/CardDescription.h"
#include "rules/cards/DeckCardList.h"
#include "rules/cards/HandCardList.h"
#include "rules/board/Hero.h"
#include "rules/board/ManaPool.h"
#include "rules/cards/PlayCard.h"
#include "rules/protocol/SerializationUtils.h"
#include "rules/board/Tower.h"
#include "rules/board/Turn.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>

namespace qel::test {
namespace {

using namespace GameDataSerialization;

// The text goes into the GameEnd message, so a mirror receives the reason as a word and not as a
// number.
std::string ReasonName(GameCompleteReason reason) {
    switch (reason) {
        case GameCompleteReason::Default:
            return "Default";
        case GameCompleteReason::Surrender:
            return "Surrender";
        case GameCompleteReason::Disconnect:
            return "Disconnect";
        case GameCompleteReason::Error:
            return "Error";
    }
    // Reached only by a value outside the four cases, which then reads as an ordinary end.
    return "Default";
}

std::shared_ptr<DeckCardList> DeckOf(const std::vector<std::string>& ids) {
    return std::shared_ptr<DeckCardList>(CardDescriptionData::FromCardList(ids));
}

// Takes the card records found in the start data, where the overload above takes bare ids.
std::shared_ptr<DeckCardList> DeckOf(const std::vector<CardDescriptionData>& records) {
    return std::shared_ptr<DeckCardList>(CardDescriptionData::FromCardList(records));
}

// A null entity becomes "-", so two missing owners or winners compare equal and a single missing
// one can still be printed.
std::string IdOf(const GameEntity* entity) { return entity != nullptr ? entity->NetworkId() : std::string("-"); }

// Rounds up so that the clock passes the deadline instead of stopping just short of it: 12.3 gives
// 13. Zero or negative time still gives 1, so the clock moves on each call.
std::int64_t WholeSecondsUp(float seconds) {
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(seconds)));
}

}  // namespace

// The environment holds pointers into the host, so the host has to outlive each board and mirror
// built from it.
GameEnvironment BattleHost::Env(NetworkIdProvider ids) { return GameEnvironment(&clockService, ids, &provider); }

// The names are built from the stored ids because the parameters have been moved from by then.
// They follow the same "name_" pattern as the authority's seats, so both sides describe the
// players alike.
TestMirror::TestMirror(BattleHost& host, std::string name, std::string localId, std::string otherId) {
    _local.SetId(std::move(localId));
    _local.SetName("name_" + _local.Id());
    _other.SetId(std::move(otherId));
    _other.SetName("name_" + _other.Id());
    _client = std::make_unique<GameClientBase>(std::move(name), host.Env(), _local, _other);
}

// Processes the client's actions until none is pending and the battle queue is empty. The check
// comes first, so a mirror at rest costs no call, and one without a board yet only has to run out
// of pending actions. Call this before StrictCompare, which reports a queue that still holds work.
void TestMirror::Settle() {
    for (int calls = 0;; ++calls) {
        Board* board = _client->GetClientBoard();
        if (!_client->HasPendingActions() && (board == nullptr || board->BattleQueue.IsEmpty())) return;
        // Actions that keep producing new ones would loop forever; the limit turns that into an
        // exception that fails the test.
        if (calls > 10000) throw std::runtime_error("mirror does not settle");
        _client->ProcessAllPendingActionsImmediately();
    }
}

// The order matters: the seats need their ids, names and decks before the board is built from
// them, and the generator is seeded and the timer events subscribed before Init starts the turn
// with the first player's hero.
Authority::Authority(BattleHost& host, std::vector<std::string> deck0, std::vector<std::string> deck1, int seed,
                     int firstPlayer)
    : _host(host), _deck0(std::move(deck0)), _deck1(std::move(deck1)), _seed(seed), _firstPlayer(firstPlayer) {
    _seat0.SetId(PlayerId(0));
    _seat0.SetName("name_" + PlayerId(0));
    _seat0.SetDeck(DeckOf(_deck0));
    _seat1.SetId(PlayerId(1));
    _seat1.SetName("name_" + PlayerId(1));
    _seat1.SetDeck(DeckOf(_deck1));
    _board = std::make_unique<Board>(host.Env(NetworkIdProvider(CardSide::Player1)), _seat0, _seat1);
    _board->SetName("Authority");
    _board->Random.SetSeed(seed);
    // The callbacks only note that a timer ran out. RunOutTimer reads the notes later and makes
    // the move itself, so the board is not changed from inside its own event. They capture this,
    // so the object must stay where it was built.
    _board->Events.MulliganTimeElapsed.Subscribe([this](const std::nullptr_t&) { _mulliganTimerFired = true; });
    _board->Events.TurnTimeElapsed.Subscribe([this](const int& turnNum) { _turnTimersFired.push_back(turnNum); });
    _board->GetTurn().Init(SeatHero(firstPlayer));
}

// The destructor body runs before the members are destroyed, so an event raised during Dispose
// would still find the fields that the callbacks write to.
Authority::~Authority() { _board->Dispose(); }

Hero& Authority::SeatHero(int seat) { return *_board->SeatHero(seat); }

// Describes the battle as one seat sees it: for seat 1, myDeck is deck 1 and otherDeck is deck 0.
// The decks are the starting lists and the seed is the initial one, so the present position comes
// from replaying restoreLog on top of them.
GameStateData Authority::State(int seat) const {
    GameStateData state;
    state.id = -1;
    state.startData.index = seat;
    state.startData.firstPlayer = _firstPlayer;
    state.startData.seed = _seed;
    for (const auto& id : Deck(seat)) state.startData.myDeck.emplace_back(id);
    for (const auto& id : Deck(1 - seat)) state.startData.otherDeck.emplace_back(id);
    const Turn& turn = _board->GetTurn();
    if (turn.Status() == Turn::TurnStatus::Mulligan) {
        // During the mulligan the turn number is sent as 0 and the time left is that of the
        // mulligan. The cast drops fractions, so 12.9 seconds go out as 12.
        state.turnNum = 0;
        state.timeLeft = static_cast<std::int32_t>(turn.GetMulliganRemainingTime());
    } else {
        state.turnNum = std::max(turn.TurnNumber(), 0);
        state.timeLeft = static_cast<std::int32_t>(turn.GetRemainingTime());
    }
    state.restoreLog = _log.BuildSerializedData();
    return state;
}

// The state is serialized and read back before use, so the mirror starts from what survives the
// wire format, and a field lost there shows up as a difference. The log is a local passed by
// pointer and is valid only during the GameStart call.
void Authority::StartMirror(IClientInterface& mirror, int seat) const {
    const auto state = SerializationUtils::Deserialize<GameStateData>(SerializationUtils::Serialize(State(seat)));
    RestoreLog log;
    log.FillFromSerializedData(state->restoreLog);
    mirror.GameStart(state->startData.index, state->startData.firstPlayer, DeckOf(state->startData.myDeck),
                     DeckOf(state->startData.otherDeck), state->startData.seed, state->turnNum, state->timeLeft, &log);
}

// Sends one message to the mirrors, in list order, leaving out the one set as _skip.
void Authority::Echo(const std::function<void(IClientInterface&)>& message) {
    for (IClientInterface* mirror : _mirrors) {
        if (mirror != _skip) message(*mirror);
    }
    // The skip covers a single message. When a move causes two, such as a play followed by the
    // game end, the skipped mirror misses the first and still gets the second.
    _skip = nullptr;
}

// Called after plays and turn ends. The flag is set before sending, so the result goes out once
// even if later moves come through here again. A battle without a winner sends an empty id.
void Authority::EchoGameEndIfCompleted() {
    if (!_board->IsCompleted() || _endSent) return;
    _endSent = true;
    const Hero* winner = _board->Winner();
    const std::string winnerId = winner != nullptr ? winner->GetPlayerData().Id() : std::string();
    const std::string reason = ReasonName(_board->CompleteReason());
    Echo([&](IClientInterface& m) { m.GameEnd(winnerId, reason); });
}

// An empty cardId is passed on like any other; the random driver uses it for a seat that swaps no
// card.
GameError Authority::Mulligan(int seat, const std::string& cardId) {
    const std::string heroId = SeatHero(seat).NetworkId();
    GameError error = RestoreLog::ApplyMulligan(*_board, heroId, cardId);
    if (error) return error;
    _log.LogMulligan(heroId, cardId);
    Echo([&](IClientInterface& m) { m.Mulligan(heroId, cardId); });
    // If this mulligan started the first turn, the mirrors get a second message with both ids
    // empty. RunOutTimer sends the same pair when time ends the phase, so clients see one signal
    // for both ways out.
    if (_board->GetTurn().Status() == Turn::TurnStatus::InProgress) {
        Echo([](IClientInterface& m) { m.Mulligan("", ""); });
    }
    return {};
}

// Applies, logs and echoes in that order, with the game end last so that mirrors see the deciding
// play before its result.
GameError Authority::PlayCard(const std::string& cardId, const std::string& targetId) {
    GameError error = RestoreLog::ApplyPlayCard(*_board, cardId, targetId);
    if (error) return error;
    _log.LogPlayCard(cardId, targetId);
    Echo([&](IClientInterface& m) { m.PlayCard(cardId, targetId); });
    EchoGameEndIfCompleted();
    return {};
}

// Mirrors are told which turn begins, not which one ended: ending turn 4 sends StartTurn(5). The
// log entry carries no number, so its place in the log is what identifies the turn.
GameError Authority::EndTurn(int seat, int turnNum) {
    GameError error = RestoreLog::ApplyEndTurn(*_board, SeatHero(seat).NetworkId(), turnNum);
    if (error) return error;
    _log.LogEndTurn();
    Echo([&](IClientInterface& m) { m.StartTurn(turnNum + 1); });
    EchoGameEndIfCompleted();
    return {};
}

// Moves the shared clock past the current deadline and then acts on the timers that fired. Outside
// the mulligan and a running turn there is no deadline to pass, so it returns false without
// touching the clock.
bool Authority::RunOutTimer() {
    const Turn& turn = _board->GetTurn();
    if (turn.Status() == Turn::TurnStatus::Mulligan) {
        _host.clock.AdvanceSeconds(WholeSecondsUp(turn.GetMulliganRemainingTime()));
    } else if (turn.Status() == Turn::TurnStatus::InProgress) {
        _host.clock.AdvanceSeconds(WholeSecondsUp(turn.GetRemainingTime()));
    } else {
        return false;
    }
    // The notes are emptied before the timers run, so that what is found afterwards belongs to
    // this call and not to an earlier one.
    _mulliganTimerFired = false;
    _turnTimersFired.clear();
    _host.RunTimers();
    const bool fired = _mulliganTimerFired || !_turnTimersFired.empty();
    if (_mulliganTimerFired && RestoreLog::ApplyTimerMulliganEnd(*_board)) {
        Echo([](IClientInterface& m) { m.Mulligan("", ""); });
    }
    for (const int turnNum : _turnTimersFired) {
        // Read again for each fired timer, because ending a turn in the previous pass can change
        // the current hero or leave none.
        const Hero* current = _board->GetTurn().CurrentHero();
        if (current == nullptr) continue;
        // The number comes from the event and not from the board, so a timer of a turn that is
        // already over is refused here and neither logged nor echoed.
        if (!RestoreLog::ApplyEndTurn(*_board, current->NetworkId(), turnNum)) {
            _log.LogEndTurn();
            Echo([&](IClientInterface& m) { m.StartTurn(turnNum + 1); });
            EchoGameEndIfCompleted();
        }
    }
    // Tells whether a timer fired, which is not the same as a move having been accepted.
    return fired;
}

// Returns one line per difference, and an empty list when the boards agree. In each line the
// tested board's value comes first, as in "health: 3 vs 2". Set replayed for a board rebuilt from
// a log; it leaves out the turn details that a replay does not reproduce.
std::vector<std::string> StrictCompare(const Board& underTest, const Board& authority, bool replayed) {
    std::vector<std::string> out;
    // Labels are only put together for a difference: this runs after every move.
    auto check = [&out](bool condition, const std::string& id, const char* what) {
        if (!condition) out.push_back(id.empty() ? std::string(what) : id + " " + what);
    };
    auto eq = [&out](const auto& a, const auto& b, const std::string& id, const char* what) {
        if (!(a == b)) {
            std::ostringstream text;
            text << (id.empty() ? "" : id + " ") << what << ": " << a << " vs " << b;
            out.push_back(text.str());
        }
    };
    const std::string none;

    const auto& mine = underTest.Entities();
    const auto& theirs = authority.Entities();
    eq(mine.size(), theirs.size(), none, "entity count");
    // Stops at the shorter list; the size check above has already reported the difference in
    // length.
    for (std::size_t i = 0; i < std::min(mine.size(), theirs.size()); ++i) {
        eq(mine[i]->NetworkId(), theirs[i]->NetworkId(), std::to_string(i), "registration order");
    }
    // Walks the authority's entities and looks up the partner by network id, not by index, so one
    // shifted registration does not make all later entities differ. Entities that exist only on
    // the tested board show up in the count and the order.
    for (const GameEntity* e2 : theirs) {
        const std::string id = e2->NetworkId();
        const GameEntity* e1 = underTest.FindByNetId(id);
        if (e1 == nullptr) {
            check(false, id, "missing");
            continue;
        }
        eq(std::string(e1->TypeName()), std::string(e2->TypeName()), id, "type");
        eq(IdOf(e1->GetHero()), IdOf(e2->GetHero()), id, "owner");
        eq(static_cast<int>(e1->Location().Position), static_cast<int>(e2->Location().Position), id, "position");
        eq(e1->Location().Index, e2->Location().Index, id, "index");
        eq(static_cast<int>(e1->Location().Type), static_cast<int>(e2->Location().Type), id, "location type");
        if (const auto* c2 = dynamic_cast<const Card*>(e2)) {
            const auto* c1 = dynamic_cast<const Card*>(e1);
            // The type line above has already reported the mismatch, and there are no card fields
            // to compare.
            if (c1 == nullptr) continue;
            eq(c1->Description()->UniqueKind(), c2->Description()->UniqueKind(), id, "card");
            eq(c1->CurrentHealth(), c2->CurrentHealth(), id, "health");
            eq(c1->CurrentMaxHealth(), c2->CurrentMaxHealth(), id, "max health");
            eq(c1->CurrentAttack(), c2->CurrentAttack(), id, "attack");
            eq(c1->ManaCost(), c2->ManaCost(), id, "cost");
            eq(static_cast<int>(c1->statuses), static_cast<int>(c2->statuses), id, "statuses");
            eq(c1->isDieing, c2->isDieing, id, "dying");
            eq(c1->isSummon, c2->isSummon, id, "summon");
            eq(c1->actionsInRound, c2->actionsInRound, id, "actions");
            eq(c1->maxActionsInRound, c2->maxActionsInRound, id, "max actions");
        } else if (const auto* h2 = dynamic_cast<const Hero*>(e2)) {
            const auto* h1 = dynamic_cast<const Hero*>(e1);
            if (h1 == nullptr) continue;
            eq(h1->Health, h2->Health, id, "hero health");
            eq(h1->MaxHealth, h2->MaxHealth, id, "hero max health");
            eq(h1->Attack, h2->Attack, id, "hero attack");
            eq(h1->GetManaPool().CurrentMana(), h2->GetManaPool().CurrentMana(), id, "mana");
            eq(h1->GetManaPool().MaximumMana(), h2->GetManaPool().MaximumMana(), id, "max mana");
            // Each list is joined into one string, so a difference prints both orders in full on a
            // single line. Hand cards are named by network id, deck cards by kind.
            std::string hand1, hand2, deck1, deck2;
            for (const auto& c : h1->AttachedHand().Cards()) hand1 += c->NetworkId() + " ";
            for (const auto& c : h2->AttachedHand().Cards()) hand2 += c->NetworkId() + " ";
            for (const auto& c : h1->Deck().Cards()) deck1 += c->Description()->UniqueKind() + " ";
            for (const auto& c : h2->Deck().Cards()) deck2 += c->Description()->UniqueKind() + " ";
            eq(hand1, hand2, id, "hand");
            eq(deck1, deck2, id, "deck");
            eq(h1->Deck().TakeCounter(), h2->Deck().TakeCounter(), id, "deck takes");
            eq(h1->Deck().ShuffleAfterMulligan(), h2->Deck().ShuffleAfterMulligan(), id, "deck shuffle flag");
            eq(h1->AttachedHand().MulliganCount(), h2->AttachedHand().MulliganCount(), id, "mulligans");
            eq(h1->AttachedHand().IsMulliganCompleted(), h2->AttachedHand().IsMulliganCompleted(), id, "mulligan done");
            const auto& a1 = h1->GetAurasManager()->Auras();
            const auto& a2 = h2->GetAurasManager()->Auras();
            eq(a1.size(), a2.size(), id, "aura count");
            // Auras are paired by position, so the same auras in another order count as a
            // difference.
            for (std::size_t i = 0; i < std::min(a1.size(), a2.size()); ++i) {
                eq(static_cast<int>(a1[i].GetAuraType()), static_cast<int>(a2[i].GetAuraType()), id, "aura type");
                eq(a1[i].Value(), a2[i].Value(), id, "aura value");
                eq(IdOf(a1[i].Target()), IdOf(a2[i].Target()), id, "aura carrier");
            }
        } else if (const auto* t2 = dynamic_cast<const Tower*>(e2)) {
            const auto* t1 = dynamic_cast<const Tower*>(e1);
            if (t1 == nullptr) continue;
            eq(t1->Health, t2->Health, id, "tower health");
            eq(t1->MaxHealth, t2->MaxHealth, id, "tower max health");
            eq(t1->Destroyed, t2->Destroyed, id, "tower destroyed");
        }
    }
    std::string table1, table2;
    for (const Card* c : underTest.TableCards()) table1 += c->NetworkId() + " ";
    for (const Card* c : authority.TableCards()) table2 += c->NetworkId() + " ";
    eq(table1, table2, none, "table order");

    const Turn& t1 = underTest.GetTurn();
    const Turn& t2 = authority.GetTurn();
    eq(t1.TurnNumber(), t2.TurnNumber(), none, "turn number");
    eq(t1.CurrentRound(), t2.CurrentRound(), none, "round");
    eq(IdOf(t1.FirstHero()), IdOf(t2.FirstHero()), none, "first hero");
    // Reapply ends by taking over the turn number: a battle that ended at a round start shows
    // its last turn as running there.
    const bool endedAtRoundStart = authority.IsCompleted() && t2.Status() == Turn::TurnStatus::Ended;
    if (!(replayed && endedAtRoundStart)) {
        eq(static_cast<int>(t1.Status()), static_cast<int>(t2.Status()), none, "turn status");
        eq(IdOf(t1.CurrentHero()), IdOf(t2.CurrentHero()), none, "current hero");
    }
    if (!replayed) eq(t1.MovesCount(), t2.MovesCount(), none, "moves");
    eq(underTest.IsCompleted(), authority.IsCompleted(), none, "completed");
    eq(IdOf(underTest.Winner()), IdOf(authority.Winner()), none, "winner");
    eq(static_cast<int>(underTest.CompleteReason()), static_cast<int>(authority.CompleteReason()), none, "reason");
    // Equal boards are not enough: a side that drew one random number more or fewer would drift
    // apart on a later move, and this catches it at once.
    eq(underTest.Random.seed, authority.Random.seed, none, "generator state");
    check(underTest.BattleQueue.IsEmpty(), none, "queue not drained");
    return out;
}

RandomMoveDriver::RandomMoveDriver(Authority& authority, std::uint32_t seed, Options options)
    : _authority(authority), _random(seed), _options(options) {}

// Makes one random move and returns false only when the battle was already over. A refused move
// still returns true; accepted, which may be null, tells the two apart. The moves follow from the
// seed, so adding, dropping or reordering a draw changes the rest of the battle for that seed.
bool RandomMoveDriver::Step(bool* accepted) {
    Board& board = _authority.GetBoard();
    bool ok = false;
    if (board.IsCompleted()) {
        if (accepted != nullptr) *accepted = false;
        return false;
    }
    std::uniform_real_distribution<double> roll(0.0, 1.0);
    Turn& turn = board.GetTurn();
    // The shares apply one after the other. With refusedShare 0.1 and timerShare 0.2, a tenth of
    // the steps try an illegal move and 0.9 * 0.2 = 0.18 of them run out the timer.
    if (roll(_random) < _options.refusedShare) {
        // The result is ignored and ok stays false, so the step is reported as not accepted.
        TryRefusedMove();
    } else if (roll(_random) < _options.timerShare ||
               (turn.Status() != Turn::TurnStatus::Mulligan && turn.Status() != Turn::TurnStatus::InProgress)) {
        ok = _authority.RunOutTimer();
    } else if (turn.Status() == Turn::TurnStatus::Mulligan) {
        std::vector<int> open;
        for (int seat = 0; seat < 2; ++seat) {
            if (!_authority.SeatHero(seat).AttachedHand().IsMulliganCompleted()) open.push_back(seat);
        }
        const int seat = open[std::uniform_int_distribution<std::size_t>(0, open.size() - 1)(_random)];
        const auto& hand = _authority.SeatHero(seat).AttachedHand().Cards();
        std::string cardId;
        // Six times in ten the seat swaps a random card; otherwise, or with an empty hand, the id
        // stays empty.
        if (!hand.empty() && roll(_random) < 0.6) {
            cardId = hand[std::uniform_int_distribution<std::size_t>(0, hand.size() - 1)(_random)]->NetworkId();
        }
        ok = !_authority.Mulligan(seat, cardId);
    } else {
        Hero& hero = *turn.CurrentHero();
        const int seat = &hero == &_authority.SeatHero(0) ? 0 : 1;
        std::vector<std::pair<std::string, std::string>> plays;
        const std::vector<std::shared_ptr<Card>> hand = hero.AttachedHand().Cards();
        for (const auto& card : hand) {
            // CanPlay and CanPlayAt answer with an error, so a true result means the play is not
            // allowed.
            if (::qel::PlayCard::CanPlay(*card)) continue;
            const CardAbility* aim = ::qel::PlayCard::FindAbilityForTargeting(*card);
            // A card that needs no selected target gives one play, with an empty target id.
            if (aim == nullptr || !aim->IsRequireSelection()) {
                if (!::qel::PlayCard::CanPlayAt(*card, nullptr)) plays.emplace_back(card->NetworkId(), "");
                continue;
            }
            // A card that needs a target gives one play per legal target, which weights the choice
            // below. With one untargeted card and one that has three legal targets there are four
            // plays, and the second card is picked three times in four.
            for (GameEntity* target : board.Entities()) {
                if (!::qel::PlayCard::CanPlayAt(*card, target))
                    plays.emplace_back(card->NetworkId(), target->NetworkId());
            }
        }
        // With nothing to play the turn ends without drawing a roll.
        if (plays.empty() || roll(_random) < _options.endTurnShare) {
            ok = !_authority.EndTurn(seat, turn.TurnNumber());
        } else {
            const auto& play = plays[std::uniform_int_distribution<std::size_t>(0, plays.size() - 1)(_random)];
            ok = !_authority.PlayCard(play.first, play.second);
        }
    }
    if (accepted != nullptr) *accepted = ok;
    return true;
}

// Tries one of five illegal moves, picked evenly, and returns true if the authority took it.
// During the mulligan there may be no current hero, and currentSeat is then 1.
bool RandomMoveDriver::TryRefusedMove() {
    Board& board = _authority.GetBoard();
    Turn& turn = board.GetTurn();
    const int kind = std::uniform_int_distribution<int>(0, 4)(_random);
    const Hero* current = turn.CurrentHero();
    const int currentSeat = current == &_authority.SeatHero(0) ? 0 : 1;
    switch (kind) {
        case 0:  // an end of turn with a stale number
            return !_authority.EndTurn(currentSeat, turn.TurnNumber() - 1);
        case 1:  // an end of turn by the waiting player
            return !_authority.EndTurn(1 - currentSeat, turn.TurnNumber());
        case 2: {  // a play of the waiting player's card
            const auto& hand = _authority.SeatHero(1 - currentSeat).AttachedHand().Cards();
            // Without a card to offer, or without a running turn to offend against, no move is
            // tried.
            if (hand.empty() || current == nullptr) return false;
            return !_authority.PlayCard(hand.front()->NetworkId(), "");
        }
        case 3:  // a play of a hero
            return !_authority.PlayCard(_authority.SeatHero(currentSeat).NetworkId(), "");
        default:  // a mulligan of a card nobody holds
            return !_authority.Mulligan(currentSeat, "1_Card_999");
    }
}

// Draws from the pool until the deck is full, throwing back ids that already have their copies.
// The pool must be able to fill a deck, or the loop does not end: 10 distinct ids with 2 copies
// give at most 20 cards. Thrown back draws advance the generator too.
std::vector<std::string> RandomDeck(std::mt19937& random, const std::vector<std::string>& pool, int copies) {
    std::vector<std::string> deck;
    std::map<std::string, int> used;
    while (deck.size() < static_cast<std::size_t>(DeckCardList::MaxCards)) {
        const auto& id = pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(random)];
        if (used[id] >= copies) continue;
        ++used[id];
        deck.push_back(id);
    }
    return deck;
}

}  // namespace qel::test
