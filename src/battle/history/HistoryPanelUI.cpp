/*
 * Keeps a scrolling column of round headers and card tiles, fed by completed board actions. The
 * controller turns an action event into calls on the panel of its own object; the panel
 * instantiates an entry, records it in `history` and places the rows by hand from `_position`.
 * Rows are placed and hidden only in Layout, which both adding and scrolling call. A play history
 * goes through the same logging methods as live play, after the old list is cleared.
 */
#include "battle/history/HistoryPanelUI.h"

#include "battle/board/BoardUIEvents.h"
#include "battle/view/CardExpandedUI.h"
#include "engine/core/Engine.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/session/EngineUtilities.h"
#include "engine/text/ITextComponent.h"
#include "engine/tweens/Tweens.h"
#include "engine/views/ISpriteView.h"
#include "foundation/core/GameContext.h"
#include "foundation/messaging/IMessagingCenter.h"
#include "foundation/messaging/MessageHandler.h"
#include "rules/abilities/AbilityExecutor.h"
#include "rules/actions/StartGameAction.h"
#include "rules/actions/StartTurnAction.h"
#include "rules/board/Board.h"
#include "rules/board/Hero.h"
#include "rules/board/Turn.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"

#include <algorithm>
#include <cmath>

namespace qel {

void HistoryPanelUI::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("elementRound", elementRound);
    visitor.Field("elementPlayerCard", elementPlayerCard);
    visitor.Field("elementOpponentCard", elementOpponentCard);
    visitor.Field("container", container);
    visitor.Field("scrollTime", scrollTime);
    visitor.Field("rowHeight", rowHeight);
    visitor.Field("visibleRows", visibleRows);
}

void HistoryPanelUI::OnStart() { Layout(); }

void HistoryPanelUI::Clear()
{
    // An entry destroyed elsewhere leaves an empty reference, hence the check before Destroy.
    for (Ref<SceneObject>& entry : history)
        if (entry)
            entry->Destroy();
    history.clear();
    _position = 0.0f;
}

void HistoryPanelUI::AddRound(int round)
{
    SceneObject* entry = AddElement(elementRound);
    if (entry == nullptr)
        return;
    if (ITextComponent* text = entry->GetInChildren<ITextComponent>(true))
        text->SetText("Round " + std::to_string(round));
}

void HistoryPanelUI::AddPlayerCard(const CardDescription& description) { AddCard(elementPlayerCard, description); }

void HistoryPanelUI::AddOpponentCard(const CardDescription& description) { AddCard(elementOpponentCard, description); }

// The long-tap component and the sprite under "Art" are both optional: a template without them
// still yields an entry in the list.
void HistoryPanelUI::AddCard(const AssetPath& entryTemplate, const CardDescription& description)
{
    SceneObject* entry = AddElement(entryTemplate);
    if (entry == nullptr)
        return;
    if (auto* tap = entry->GetInChildren<CardExpandedOnLongTap>(true))
        tap->AttachCard(&description);
    if (auto* art = EngineUtilities::GetChildComponentWithParentName<ISpriteView>(entry, "Art"))
        art->ShowSprite(AssetPath{description.HistoryIcon()});
}

SceneObject* HistoryPanelUI::AddElement(const AssetPath& entryTemplate)
{
    if (entryTemplate.Empty() || !container)
        return nullptr;
    SceneObject* entry = GetEngine().Instantiate(entryTemplate.path, &container->GetTransform());
    if (entry == nullptr)
        return nullptr;
    entry->SetActive(true);
    history.emplace_back(entry);
    const float from = _position;
    // A new entry is laid out at once where the list stands; the glide brings the list down.
    Layout();
    // A glide is requested when the list is scrolled up or has outgrown the window, with 9 visible
    // rows from the tenth entry on. The earlier routine is stopped first, so only the newest one
    // is left waiting.
    if (from >= 0.01f || history.size() > static_cast<std::size_t>(visibleRows)) {
        if (_scroll)
            _scroll.Stop();
        _scroll = StartRoutine(ScrollToEnd());
    }
    return entry;
}

void HistoryPanelUI::SetVerticalNormalizedPosition(float position)
{
    _position = std::clamp(position, 0.0f, 1.0f);
    Layout();
}

Routine HistoryPanelUI::ScrollToEnd()
{
    // Waiting for the end of the frame lets several entries added in one frame share a single
    // glide, since each addition stops the routine before it. A list already at its end needs no
    // tween.
    co_await WaitFrameEnd{};
    if (_position < 0.01f)
        co_return;
    // The tween writes through SetVerticalNormalizedPosition, so each step also lays the rows out
    // again.
    GetEngine().GetTweens().To(
        Owner(), [this] { return _position; }, [this](float value) { SetVerticalNormalizedPosition(value); }, 0.0f,
        scrollTime);
}

// Rows from the top; the window of `visibleRows` rows slides over them with the position
// (0: the window ends at the last row). Rows outside the window are hidden.
void HistoryPanelUI::Layout()
{
    // Forget entries destroyed from outside.
    std::erase_if(history, [](const Ref<SceneObject>& entry) { return !entry; });
    // A signed count: for a list shorter than the window the subtraction goes negative and max
    // turns it into 0, where an unsigned one would wrap.
    const int rows = static_cast<int>(history.size());
    const int hiddenRows = std::max(0, rows - visibleRows);
    // With 12 rows and 9 visible, 3 are hidden: position 0 gives firstShown 3 (entries 3 to 11
    // fill the window), position 1 gives 0 (entries 0 to 8), and position 0.4 gives 1.8, which
    // puts entry 2 at row 0.2.
    const float firstShown = static_cast<float>(hiddenRows) * (1.0f - _position);
    for (int i = 0; i < rows; ++i) {
        SceneObject& entry = *history[static_cast<std::size_t>(i)];
        const float row = static_cast<float>(i) - firstShown;
        glm::vec3 position = entry.GetTransform().LocalPosition();
        position.y = -row * rowHeight;
        entry.GetTransform().SetLocalPosition(position);
        // Half a row of tolerance at both ends: a row is shown while more than half of it lies in
        // the window, so with 9 visible rows 8.2 is still shown and 8.5 is not.
        const bool shown = row > -0.5f && row < static_cast<float>(visibleRows) - 0.5f;
        if (entry.ActiveSelf() != shown)
            entry.SetActive(shown);
    }
}

// --- controller ---

namespace {

IMessagingCenter* Bus()
{
    GameContext& context = GameContext::Instance();
    return context.Has<IMessagingCenter>() ? context.Get<IMessagingCenter>() : nullptr;
}

// Subscribing and unsubscribing each build a new handler; the key of controller and event name is
// what pairs them, so it must be the same in both.
MessageHandler<BoardOnActionCompleteEvent> Handler(HistoryPanelUIController* controller)
{
    return MessageHandler<BoardOnActionCompleteEvent>::Keyed(
        controller, "BoardOnActionCompleteEvent",
        [controller](const BoardOnActionCompleteEvent& message) { controller->OnActionComplete(message); });
}

} // namespace

void HistoryPanelUIController::OnEnabled()
{
    _panel = Owner().Get<HistoryPanelUI>();
    if (IMessagingCenter* bus = Bus()) {
        bus->Subscribe<BoardOnActionCompleteEvent>(Handler(this));
        _subscribed = true;
    }
}

void HistoryPanelUIController::OnDisabled()
{
    if (IMessagingCenter* bus = Bus(); bus && _subscribed)
        bus->Unsubscribe<BoardOnActionCompleteEvent>(Handler(this));
    _subscribed = false;
}

void HistoryPanelUIController::OnActionComplete(const BoardOnActionCompleteEvent& message)
{
    IAction* action = message.Action;
    if (action == nullptr)
        return;
    // The kind check is what permits the static_cast. Executions that are not a card being played
    // end here and never reach the start checks below.
    if (action->Kind() == ActionKind::AbilityExecution) {
        auto* executor = static_cast<AbilityExecutor*>(action);
        if (!executor->IsPlayingCard())
            return;
        if (Card* card = EntityAs<Card>(executor->Source()); card && !card->isSummon)
            LogCard(*card);
        return;
    }
    if (auto* start = dynamic_cast<StartGameAction*>(action)) {
        ApplyHistory(start->PlayHistory() ? &*start->PlayHistory() : nullptr);
        return;
    }
    if (auto* turn = dynamic_cast<StartTurnAction*>(action)) {
        GameEntity* source = turn->Source();
        if (Board* board = source ? source->GetBoard() : nullptr)
            LogStartTurn(board->GetTurn().TurnNumber());
    }
}

void HistoryPanelUIController::LogStartTurn(int turnNumber)
{
    // Two turns make a round and odd turns open one: turn 1 gives round 1, turn 2 nothing, turn 3
    // gives 3 / 2 + 1 = 2.
    if (_panel && turnNumber % 2 == 1)
        _panel->AddRound(turnNumber / 2 + 1);
}

void HistoryPanelUIController::LogCard(const Card& card)
{
    const CardDescription* description = card.Description();
    const Hero* owner = card.GetHero();
    if (!_panel || description == nullptr || owner == nullptr)
        return;
    // A hero on neither player's side adds no tile.
    if (owner->Side() == CardSide::Player2)
        _panel->AddOpponentCard(*description);
    else if (owner->Side() == CardSide::Player1)
        _panel->AddPlayerCard(*description);
}

void HistoryPanelUIController::ApplyHistory(const RestoreLog::PlayHistory* playHistory)
{
    // Without events the list on display is left as it is; Clear runs only when there is something
    // to replace it.
    if (!_panel || playHistory == nullptr || playHistory->events.empty())
        return;
    _panel->Clear();
    // Round 1 is added by hand because the replay opens rounds only from turn ends: the end of
    // turn 1 logs turn 2, which adds nothing, and the end of turn 2 logs turn 3, which adds round
    // 2.
    _panel->AddRound(1);
    for (const RestoreLog::PlayHistory::Event& event : playHistory->events) {
        if (const auto* play = std::get_if<RestoreLog::PlayHistory::PlayCard>(&event)) {
            if (play->card)
                LogCard(*play->card);
        } else if (const auto* end = std::get_if<RestoreLog::PlayHistory::TurnEnd>(&event)) {
            LogStartTurn(end->turnNum + 1);
        }
    }
}

} // namespace qel
