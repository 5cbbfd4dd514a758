#pragma once

// The training battles the application flow starts on the client: GameController's training
// start (its `startBotGame` service) starts a TrainingBattle on the player's chosen deck and look
// against the chosen bot, and the battle ends when the flow finishes it (OnBattleCompleted, after
// the continue button).
//
// Ownership: owns the running battle; the engine and the flow must outlive this object (the
// flow is given to Attach). Main thread only.

#include "app/flow/GameController.h"
#include "foundation/core/Event.h"

#include <memory>

namespace qel {

class Engine;
class TrainingBattle;

class FlowTrainingBattles {
public:
    // `botPlaysLocalSeat`: a second bot plays the player's seat (a headless run that plays itself).
    FlowTrainingBattles(Engine& engine, bool botPlaysLocalSeat);
    ~FlowTrainingBattles();
    FlowTrainingBattles(const FlowTrainingBattles&) = delete;
    FlowTrainingBattles& operator=(const FlowTrainingBattles&) = delete;

    // The flow's training start: the battle against the bot on `deck`.
    void Start(const GameController::Deck& deck, const BattleCustomization& customization, const AIBotConfig& bot);
    // Ends the battle whenever the flow finishes one.
    void Attach(GameController& flow);

    // The running battle; null outside one.
    TrainingBattle* Current() const { return _battle.get(); }

private:
    Engine& _engine;
    bool _botPlaysLocalSeat;
    std::unique_ptr<TrainingBattle> _battle;
    GameController* _flow = nullptr; // not owned
    EventToken _completed = 0;
};

} // namespace qel
