/*
 * Holds at most one training battle, started from the flow's deck, look and bot, and drops it when
 * the flow reports a completed battle.
 */
#include "app/flow/FlowTrainingBattles.h"

#include "battle/training/TrainingBattle.h"
#include "rules/cards/CardDescription.h"

namespace qel {

FlowTrainingBattles::FlowTrainingBattles(Engine& engine, bool botPlaysLocalSeat)
    : _engine(engine), _botPlaysLocalSeat(botPlaysLocalSeat)
{
}

FlowTrainingBattles::~FlowTrainingBattles()
{
    if (_flow)
        _flow->OnBattleCompleted.Unsubscribe(_completed);
    _battle.reset();
}

void FlowTrainingBattles::Attach(GameController& flow)
{
    // Attaching again moves the subscription; otherwise battles completed by the former flow would
    // still end the one running here.
    if (_flow)
        _flow->OnBattleCompleted.Unsubscribe(_completed);
    _flow = &flow;
    _completed = flow.OnBattleCompleted.Subscribe([this](const std::any&) { _battle.reset(); });
}

void FlowTrainingBattles::Start(const GameController::Deck& deck, const BattleCustomization& customization,
                                const AIBotConfig& bot)
{
    // One battle at a time: a new start ends the one before.
    _battle.reset();
    TrainingBattle::Options options;
    options.botPlaysLocalSeat = _botPlaysLocalSeat;
    options.botConfig = bot;
    options.look = customization;
    // Null deck entries are skipped, so eight entries with two null give the battle six card
    // kinds.
    for (const CardDescription* card : deck)
        if (card)
            options.localDeck.push_back(card->uniqueKind);
    _battle = TrainingBattle::Start(_engine, std::move(options));
}

} // namespace qel
