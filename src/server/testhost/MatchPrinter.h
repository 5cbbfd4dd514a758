#pragma once

#include "server/testhost/IMatchObserver.h"

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace qel {

class Card;
class GameEntity;
class Hero;
class IAction;

// Writes one match as a person follows it: a line per move with the acting player and the card
// and target by their localized names (a unit with its line), then what the move caused
// (attacks, damage, heals, summons, shields gained and what each shield takes, deaths, towers and
// heroes that fall; a hit on a tower already destroyed is no damage), then the result with its
// reason and the turns the lines show. Units of one name and owner are told apart by the order they
// came to the table ("Wolf", "Wolf #2"). P1 is the player who moves first. It only reads the board it follows: the board's events and the records of the
// actions its battle queue completes. Every call comes from the match's worker thread; the
// printer outlives the board it follows. Both players choose their starting hands at once, so
// the order their choices arrive in is not the same from run to run: the printer holds those
// lines until the choosing is over and writes P1's before P2's.
class MatchPrinter final : public IMatchObserver {
public:
    using TextTable = std::unordered_map<std::string, std::string>;
    using LineSink = std::function<void(const std::string& line)>;

    // `texts` (text key -> text) outlives the printer; `sink` gets each finished line.
    MatchPrinter(const TextTable& texts, LineSink sink);
    ~MatchPrinter() override;

    void BoardMade(Board& board) override;
    void Started(const std::string& firstPlayerId) override;
    void CardPlayed(const GameDataSerialization::CardPlayData& record) override;
    void TurnEnded(const GameDataSerialization::TurnEndData& record) override;
    void Mulliganed(const GameDataSerialization::MulliganData& record) override;
    void Completed(const GameDataSerialization::SrvGameCompleteData& result) override;

private:
    void OnActionStart(IAction* const& action);
    void OnActionComplete(IAction* const& action);
    void OnCardRemoved(Card* const& card);
    void NoteFallen();
    // Notes the table's shields: a shield gained is printed at once, a lost one waits for the
    // hit it took (or is printed with the move).
    void TrackShields();
    bool TakeLostShield(const GameEntity* entity);
    void PrintLostShields();
    void Emit(const std::string& moveLine);
    void EmitMulliganLines();
    std::string Text(const std::string& key) const;
    std::string Label(const Hero* hero) const;
    std::string CardName(const Card& card) const;
    // Not const: the first time a unit is named on the table it gets its number among its owner's
    // units of that name.
    std::string NameOf(const GameEntity* entity);
    std::string HealthLeft(const GameEntity* entity) const;
    std::string PlayerOfRecord(const std::string& playerId) const;
    std::string Reason(const GameDataSerialization::SrvGameCompleteData& result) const;

    const TextTable& _texts;
    LineSink _sink;
    Board* _board = nullptr; // owned by the match
    std::string _firstPlayerId;
    // What the move being processed caused, written after its line.
    std::vector<std::string> _consequences;
    std::set<const GameEntity*> _fallen;
    // The cards on the table that carried a shield after the last completed action, and those
    // whose shield went since and is not printed yet.
    std::set<const Card*> _shielded;
    std::set<const Card*> _shieldsLost;
    // Network id of a unit -> its number among its owner's units of its name; owner and name ->
    // the units numbered so far.
    std::unordered_map<std::string, int> _unitNumbers;
    std::unordered_map<std::string, int> _unitsNamed;
    // The turn of the last move printed: the result counts the turns the lines show.
    int _lastTurn = 0;
    // The card whose play is being completed: a spell leaves the board then without dying.
    const GameEntity* _playing = nullptr;
    // The starting-hand lines not yet written, P1's first, with what each choice caused.
    std::array<std::vector<std::string>, 2> _mulliganLines;
};

} // namespace qel
