/*
 * Turns board events and move records into the lines of a match report. While a move is processed,
 * the queue and board handlers append sentences to _consequences; when the move's record arrives,
 * Emit writes the move line first, then the gathered effects, and empties the list. BoardMade has
 * to come before the handlers and move records, which read _board, and Started sets the id that
 * Label and PlayerOfRecord compare with. Names and health are read from the live entities while a
 * line is built, so call order affects the text. _fallen and _shieldsLost are shared between
 * handlers so that one destruction or lost shield is not told twice.
 */
#include "server/testhost/MatchPrinter.h"

#include "rules/abilities/AbilityExecutor.h"
#include "rules/abilities/HealthUpdateResult.h"
#include "rules/abilities/kinds/Attack.h"
#include "rules/abilities/kinds/Heal.h"
#include "rules/abilities/kinds/Summon.h"
#include "rules/board/Board.h"
#include "rules/board/Hero.h"
#include "rules/board/Tower.h"
#include "rules/board/Turn.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"

#include <algorithm>

namespace qel {

using namespace GameDataSerialization;

MatchPrinter::MatchPrinter(const TextTable& texts, LineSink sink) : _texts(texts), _sink(std::move(sink)) {}

MatchPrinter::~MatchPrinter() = default;

void MatchPrinter::BoardMade(Board& board)
{
    _board = &board;
    // The sets hold addresses and the maps hold ids that belong to the previous board, so neither
    // may carry over to a new one: a reused address would look like a tower that already fell.
    _firstPlayerId.clear();
    _consequences.clear();
    _fallen.clear();
    _shielded.clear();
    _shieldsLost.clear();
    _unitNumbers.clear();
    _unitsNamed.clear();
    _lastTurn = 0;
    for (std::vector<std::string>& lines : _mulliganLines)
        lines.clear();
    board.BattleQueue.OnBeforeActionStart.Subscribe<&MatchPrinter::OnActionStart>(this);
    board.BattleQueue.OnActionComplete.Subscribe<&MatchPrinter::OnActionComplete>(this);
    board.Events.CardRemovedFromBoard.Subscribe<&MatchPrinter::OnCardRemoved>(this);
}

void MatchPrinter::Started(const std::string& firstPlayerId)
{
    // Set before any line is labelled: while this is empty, Label answers "P2" for a hero whose
    // player id is not empty.
    _firstPlayerId = firstPlayerId;
    std::string line;
    auto nameOf = [](const Hero* hero) {
        return hero->Name().empty() ? hero->GetPlayerData().Id() : hero->Name();
    };
    // Two passes over the seats put the first mover in front whichever seat that player has.
    for (const Hero* hero : _board->HeroesInSeatOrder())
        if (hero->GetPlayerData().Id() == firstPlayerId)
            line = "P1 is " + nameOf(hero) + " (moves first)";
    for (const Hero* hero : _board->HeroesInSeatOrder())
        if (hero->GetPlayerData().Id() != firstPlayerId)
            line += ", P2 is " + nameOf(hero);
    // Effects gathered before the start belong to no move; left here they would appear under the
    // first one.
    _consequences.clear();
    _sink(line);
}

std::string MatchPrinter::Text(const std::string& key) const
{
    // A key without a text is returned as it is, so a missing translation shows up as its key in
    // the line.
    const auto found = _texts.find(key);
    return found != _texts.end() ? found->second : key;
}

std::string MatchPrinter::Label(const Hero* hero) const
{
    if (!hero)
        return "nobody";
    return hero->GetPlayerData().Id() == _firstPlayerId ? "P1" : "P2";
}

std::string MatchPrinter::CardName(const Card& card) const
{
    return card.Description() ? Text(card.Description()->cardName) : std::string("a card");
}

std::string MatchPrinter::NameOf(const GameEntity* entity)
{
    if (!entity)
        return "nothing";
    const std::string owner = Label(entity->GetHero()) + "'s ";
    const std::string_view type = entity->TypeName();
    const CardPosition position = entity->Location().Position;
    const std::string side = position == CardPosition::TableLeft    ? "left "
                             : position == CardPosition::TableRight ? "right "
                                                                    : "";
    // The type name decides the static_cast below, so "Card" may only be reported by a real Card.
    if (type == "Card") {
        const std::string where = position == CardPosition::Hand         ? " (in hand)"
                                  : position == CardPosition::TableLeft  ? " (left line)"
                                  : position == CardPosition::TableRight ? " (right line)"
                                                                         : "";
        const std::string name = CardName(static_cast<const Card&>(*entity));
        // Two units of one name may stand on one line, and a dead unit has none: each unit keeps
        // the number it got when it was first named on the table.
        auto number = _unitNumbers.find(entity->NetworkId());
        // Only a card on a table line gets a number, as `where` is also filled for the hand. P1's
        // second Wolf raises _unitsNamed["P1's Wolf"] to 2 and keeps that 2 under its network id.
        if (number == _unitNumbers.end() && !where.empty() && position != CardPosition::Hand)
            number = _unitNumbers.emplace(entity->NetworkId(), ++_unitsNamed[owner + name]).first;
        // The first unit of a name stays plain. The second reads "P1's Wolf #2 (left line)", and
        // "P1's Wolf #2" once it has left the table, because its number is still found by id.
        const std::string ordinal =
            number != _unitNumbers.end() && number->second > 1 ? " #" + std::to_string(number->second) : "";
        return owner + name + ordinal + where;
    }
    if (type == "Tower")
        return owner + side + "tower";
    if (type == "TableEntity")
        return owner + side + "line";
    if (type == "Hero")
        return owner + "hero";
    return owner + std::string(type);
}

std::string MatchPrinter::HealthLeft(const GameEntity* entity) const
{
    if (!entity)
        return {};
    int health = 0;
    if (entity->TypeName() == "Card")
        health = static_cast<const Card&>(*entity).CurrentHealth();
    else if (entity->TypeName() == "Tower")
        health = static_cast<const Tower&>(*entity).Health;
    else if (entity->TypeName() == "Hero")
        health = static_cast<const Hero&>(*entity).Health;
    else
        return {};
    // This is the health at the time of the call, not after one particular hit: two hits on one
    // target in the same record show the same remainder. Overkill is shown as 0.
    return " (" + std::to_string(std::max(health, 0)) + " left)";
}

std::string MatchPrinter::PlayerOfRecord(const std::string& playerId) const
{
    if (playerId.empty())
        return "the match";
    return playerId == _firstPlayerId ? "P1" : "P2";
}

void MatchPrinter::OnActionStart(IAction* const& action)
{
    const auto* execution = dynamic_cast<const AbilityExecutor*>(action);
    // Actions that are not card plays leave _playing alone, so an ability triggered in the middle
    // of a play does not hide which card is being played. OnCardRemoved compares with it.
    if (execution && execution->IsPlayingCard())
        _playing = execution->Source();
}

void MatchPrinter::OnActionComplete(IAction* const& action)
{
    // Runs before the early returns, so shield changes are noticed after every completed action,
    // and before the attack lines, which ask TakeLostShield whether a hit was absorbed.
    TrackShields();
    const auto* execution = dynamic_cast<const AbilityExecutor*>(action);
    if (!execution || execution->GetState() != ActionState::Completed)
        return;
    const std::shared_ptr<Ability::Result> record = execution->GetResult();
    if (!record)
        return;
    const GameEntity* source = execution->Source();
    const std::string by = NameOf(source);
    // The result's dynamic type picks the wording. A record of another kind adds no line of its
    // own here but still reaches NoteFallen.
    if (const auto* attacks = dynamic_cast<const Attack::AttackResult*>(record.get())) {
        // The card's own attack, or an ability that strikes like one.
        const char* verb = dynamic_cast<const Attack*>(record->SourceAbility()) ? " attacks " : " hits ";
        for (const Attack::SingleAttackResult& attack : attacks->Attacks()) {
            const auto* tower = EntityAs<Tower>(attack.target);
            std::string line = "  " + by + verb + NameOf(attack.target);
            // The action is already complete, so Destroyed is set even for the blow that felled
            // the tower. Damage and _fallen tell the hits apart: with hits of 3 and then 0, the
            // first prints "3 damage" and the second "already destroyed".
            if (tower && tower->Destroyed && (attack.damage == 0 || _fallen.count(tower) > 0)) {
                // A tower that fell earlier takes no damage.
                line += ", already destroyed";
            } else if (attack.damage == 0 && TakeLostShield(attack.target)) {
                // TakeLostShield has removed the card from _shieldsLost, so PrintLostShields will
                // not report the same shield again. Zero damage with no lost shield falls through
                // to "0 damage".
                line += ": its shield takes the hit" + HealthLeft(attack.target);
            } else {
                line += ": " + std::to_string(attack.damage) + " damage" + HealthLeft(attack.target);
            }
            if (attack.receivedDamage > 0)
                line += ", takes " + std::to_string(attack.receivedDamage) + " back" + HealthLeft(source);
            else if (TakeLostShield(source))
                line += ", its shield takes the hit back" + HealthLeft(source);
            _consequences.push_back(std::move(line));
            // insert().second is true only the first time, so this tower gets one destruction
            // line, placed right after the hit that caused it instead of after the whole record.
            // NoteFallen then finds it in the set.
            if (tower && tower->Destroyed && _fallen.insert(tower).second)
                _consequences.push_back("  " + NameOf(tower) + " is destroyed");
        }
    } else if (const auto* heals = dynamic_cast<const Heal::HealResult*>(record.get())) {
        for (const Heal::SingleHealResult& heal : heals->Attacks())
            // A fallen tower is not healed, whatever the heal counted.
            if (heal.heal > 0 && _fallen.count(heal.target) == 0)
                _consequences.push_back("  " + by + " heals " + NameOf(heal.target) + " by " + std::to_string(heal.heal) +
                                        HealthLeft(heal.target));
    } else if (const auto* summon = dynamic_cast<const Summon::SummonResult*>(record.get())) {
        if (summon->summon)
            _consequences.push_back("  " + by + " summons " + NameOf(summon->summon) + HealthLeft(summon->summon));
    } else if (const auto* updates = dynamic_cast<const HealthUpdateResult*>(record.get())) {
        for (const HealthUpdateResult::SingleData& update : updates->Data()) {
            // A fallen tower's health no longer changes, whatever the update counted.
            if (update.target && update.target->TypeName() == "Tower" && _fallen.count(update.target) > 0)
                continue;
            // The sign chooses the sentence and is dropped from the number: -3 prints "deals 3
            // damage to", 3 prints "heals ... by 3", and 0 prints nothing.
            if (update.healthUpdate < 0)
                _consequences.push_back("  " + by + " deals " + std::to_string(-update.healthUpdate) + " damage to " +
                                        NameOf(update.target) + HealthLeft(update.target));
            else if (update.healthUpdate > 0)
                _consequences.push_back("  " + by + " heals " + NameOf(update.target) + " by " +
                                        std::to_string(update.healthUpdate) + HealthLeft(update.target));
        }
    }
    // Catches falls that the branches above did not report, such as a tower brought to 0 by a
    // health update. It comes last so that the fall follows its cause.
    NoteFallen();
}

void MatchPrinter::OnCardRemoved(Card* const& card)
{
    // A card changed for a new one while the hands are chosen goes back without dying.
    if (_board->GetTurn().Status() == Turn::TurnStatus::Mulligan)
        return;
    // A spell leaving the board during its own play is not a death. A unit that is removed during
    // its own play still is.
    if (card != _playing || !card->IsSpell())
        _consequences.push_back("  " + NameOf(card) + " dies");
}

void MatchPrinter::TrackShields()
{
    // The present set is compared with the one from the previous completed action: cards only in
    // the new set gained a shield, cards only in the old one lost theirs.
    std::set<const Card*> shielded;
    for (const Card* card : _board->TableCards())
        if (!card->isDieing && card->HasStatus(Card::Status::DivineShield))
            shielded.insert(card);
    for (const Card* card : shielded)
        if (_shielded.count(card) == 0) {
            // A card that is shielded again drops its pending loss, otherwise "loses its shield"
            // would be printed although the card has one.
            _shieldsLost.erase(card);
            _consequences.push_back("  " + NameOf(card) + " gains a shield");
        }
    // A dying card is passed over, since its removal is reported as a death.
    for (const Card* card : _shielded)
        if (shielded.count(card) == 0 && !card->isDieing)
            _shieldsLost.insert(card);
    _shielded = std::move(shielded);
}

bool MatchPrinter::TakeLostShield(const GameEntity* entity)
{
    const auto* card = EntityAs<Card>(entity);
    // erase returns how many entries it removed, so each lost shield can be claimed by one hit
    // only. Null and entities that are not cards give false.
    return card && _shieldsLost.erase(card) > 0;
}

void MatchPrinter::PrintLostShields()
{
    // These lines go to _consequences, not to the sink, so the call has to come before that list
    // is written or tested for being empty.
    for (const Card* card : _shieldsLost)
        _consequences.push_back("  " + NameOf(card) + " loses its shield");
    _shieldsLost.clear();
}

// Towers and heroes have no removal event: the first time one is seen at 0 health it falls.
void MatchPrinter::NoteFallen()
{
    // Both inserts use the same _fallen set as the attack branch, so a tower already reported
    // there is silent here, and later calls do not repeat a fall.
    for (const Hero* hero : _board->HeroesInSeatOrder()) {
        for (const Tower* tower : {hero->TowerLeft(), hero->TowerRight()})
            if (tower && tower->Health <= 0 && _fallen.insert(tower).second)
                _consequences.push_back("  " + NameOf(tower) + " is destroyed");
        if (hero->Health <= 0 && _fallen.insert(hero).second)
            _consequences.push_back("  " + NameOf(hero) + " falls");
    }
}

void MatchPrinter::Emit(const std::string& moveLine)
{
    // Held starting-hand lines go out before the first move. The effects were collected before
    // their move's record came, so the move line is written ahead of them here.
    EmitMulliganLines();
    PrintLostShields();
    _sink(moveLine);
    for (const std::string& line : _consequences)
        _sink(line);
    _consequences.clear();
}

void MatchPrinter::CardPlayed(const CardPlayData& record)
{
    _lastTurn = _board->GetTurn().TurnNumber();
    const std::string turn = "turn " + std::to_string(_lastTurn) + ": ";
    const GameEntity* card = _board->FindByNetId(record.cardId);
    // CardName is used instead of NameOf because the line already names the player. A card the
    // board cannot find is shown by its id.
    const std::string name = card && card->TypeName() == "Card" ? CardName(static_cast<const Card&>(*card))
                                                                 : "an unknown card " + record.cardId;
    const GameEntity* target = _board->FindByNetId(record.targetId);
    // An empty target id leaves the phrase out, while an id the board does not find gives " on
    // nothing".
    const std::string on = record.targetId.empty() ? std::string() : " on " + NameOf(target);
    if (!record.error.empty())
        Emit(turn + PlayerOfRecord(record.playerId) + " tries to play " + name + on + ", refused: " + record.error);
    else
        Emit(turn + PlayerOfRecord(record.playerId) + " plays " + name + on);
}

void MatchPrinter::TurnEnded(const TurnEndData& record)
{
    // A refused attempt does not count as a move of that turn, and max keeps _lastTurn from going
    // backwards.
    if (record.error.empty())
        _lastTurn = std::max(_lastTurn, record.turnNum);
    const std::string turn = "turn " + std::to_string(record.turnNum) + ": ";
    // An accepted record without a player id is the turn running out of time.
    if (!record.error.empty())
        Emit(turn + PlayerOfRecord(record.playerId) + " tries to end the turn, refused: " + record.error);
    else if (record.playerId.empty())
        Emit(turn + "the time is up, the turn ends");
    else
        Emit(turn + PlayerOfRecord(record.playerId) + " ends the turn");
}

void MatchPrinter::Mulliganed(const MulliganData& record)
{
    const std::string who = PlayerOfRecord(record.playerId);
    const GameEntity* card = _board->FindByNetId(record.cardId);
    std::string line;
    if (!record.error.empty())
        line = who + " tries to change a card, refused: " + record.error;
    else if (record.cardId.empty())
        line = who + " keeps the starting hand";
    else
        line = who + " changes " + (card && card->TypeName() == "Card" ? CardName(static_cast<const Card&>(*card))
                                                                       : record.cardId);
    // Slot 0 is P1's and is written first by EmitMulliganLines, whichever choice arrives first.
    std::vector<std::string>& lines = _mulliganLines[who == "P1" ? 0 : 1];
    lines.push_back(std::move(line));
    // The effects move along with the choice that caused them. Left in _consequences, they would
    // be printed under the other player's choice or the first move.
    lines.insert(lines.end(), _consequences.begin(), _consequences.end());
    _consequences.clear();
    // Once the turn status has left Mulligan no more choices are awaited, so both lists are
    // written out.
    if (_board->GetTurn().Status() != Turn::TurnStatus::Mulligan)
        EmitMulliganLines();
}

void MatchPrinter::EmitMulliganLines()
{
    for (std::vector<std::string>& lines : _mulliganLines) {
        for (const std::string& line : lines)
            _sink(line);
        lines.clear();
    }
}

std::string MatchPrinter::Reason(const SrvGameCompleteData& result) const
{
    // Empty for a draw. The labels come from the record's own p1 and p2, so they agree with Label
    // only when p1 is the player who moves first.
    const std::string loser = result.winner.empty() ? std::string()
                              : result.winner == result.p1 ? std::string("P2")
                                                           : std::string("P1");
    if (result.reason == "Surrender")
        return loser + " surrendered";
    if (result.reason == "Disconnect")
        return result.winner.empty() ? std::string("a player left before the board was made") : loser + " left the match";
    if (result.reason == "Error")
        return "the match stopped on an error";
    const std::string score = "score " + std::to_string(result.p1Score) + ":" + std::to_string(result.p2Score) +
                              " in towers destroyed";
    if (result.winner.empty())
        return "the last round ended with the " + score + ", level";
    // _board is null if the match ended before BoardMade. The explicit reasons are tested earlier,
    // so a surrender is reported as such even if the hero's health is 0.
    const Hero* loserHero = _board ? _board->GetHero(result.winner == result.p1 ? result.p2 : result.p1) : nullptr;
    if (loserHero && loserHero->Health <= 0)
        return loser + "'s hero fell";
    return "the " + score + " decides once the score rounds are reached";
}

void MatchPrinter::Completed(const SrvGameCompleteData& result)
{
    EmitMulliganLines();
    // Has to precede the test below: a lost shield may be the only effect still waiting.
    PrintLostShields();
    // Effects that no move record claimed still need a line above them, so they are written under
    // "the match ends".
    if (!_consequences.empty())
        Emit("the match ends");
    const std::string winner = result.winner.empty() ? std::string()
                               : result.winner == result.p1 ? std::string("P1")
                                                            : std::string("P2");
    std::string line = "result: ";
    line += winner.empty() ? "draw" : winner + " wins";
    // The turns the lines above show: the turn the last move was made in.
    const int turns = _lastTurn > 0 ? _lastTurn : result.turnNum;
    // With a last move in turn 7 and a record that says 8, this reads "after 7 turns". The
    // record's number is used only when no move set _lastTurn.
    line += " after " + std::to_string(turns) + (turns == 1 ? " turn: " : " turns: ") + Reason(result);
    _sink(line);
}

} // namespace qel
