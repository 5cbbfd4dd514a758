/*
 * Shows the result of a battle once the board view reports its end, after the loser's castle and
 * towers have played their death animations. The panel subscribes to the bus when it wakes, hides
 * itself when it starts, and is hidden again whenever a board is attached; a count of attachments
 * keeps a delayed show from appearing over a newer battle. Show fills in the scores and the
 * outcome with zero ratings, then keeps asking for messages, while OnFrame writes the real ratings
 * as soon as the services have them.
 */
#include "battle/complete/BattleCompleteUI.h"

#include "battle/board/BoardUIEvents.h"
#include "battle/complete/IBattleCompleteServices.h"
#include "battle/effects/StartTurnAnimation.h"
#include "battle/view/BattleHeroUI.h"
#include "battle/view/BattleTowerUI.h"
#include "battle/view/IBoardUI.h"
#include "engine/core/Engine.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/ITextComponent.h"
#include "engine/views/ISpriteView.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/Log.h"
#include "foundation/localization/LocalizationUtility.h"
#include "foundation/messaging/IMessagingCenter.h"
#include "foundation/messaging/MessageHandler.h"
#include "net/holder/Player.h"
#include "rules/board/Board.h"
#include "rules/board/Hero.h"
#include "rules/board/Tower.h"
#include "rules/presentation/IInventoryContext.h"
#include "engine/text/ITextStyle.h"
#include "rules/protocol/IBattleServerInterface.h"
#include "ui/controls/Button.h"
#include "ui/facade/UI.h"
#include "ui/taps/TapTypes.h"

namespace qel {

namespace {

// Inactive children are searched too (the true argument), so a text can be set while its object is
// hidden. A missing object or label is skipped.
void SetText(const Ref<SceneObject>& object, const std::string& text)
{
    if (!object)
        return;
    if (ITextComponent* label = object->GetInChildren<ITextComponent>(true))
        label->SetText(text);
}

void ShowSprite(const Ref<SceneObject>& object, const AssetPath& sprite)
{
    if (!object)
        return;
    if (ISpriteView* view = object->GetInChildren<ISpriteView>(true))
        view->ShowSprite(sprite);
}

IMessagingCenter* Bus()
{
    GameContext& context = GameContext::Instance();
    return context.Has<IMessagingCenter>() ? context.Get<IMessagingCenter>() : nullptr;
}

IBattleCompleteServices* Services()
{
    GameContext& context = GameContext::Instance();
    return context.Has<IBattleCompleteServices>() ? context.Get<IBattleCompleteServices>() : nullptr;
}

// The handler is keyed by panel and name. That lets OnDestroyed unsubscribe with a newly built
// handler instead of keeping the one from OnWake.
MessageHandler<BoardGameCompletedEvent> Handler(BattleCompleteUI* panel)
{
    return MessageHandler<BoardGameCompletedEvent>::Keyed(
        panel, "BoardGameCompletedEvent", [panel](const BoardGameCompletedEvent& message) { panel->OnGameCompleted(message); });
}

MessageHandler<BattleBoardAttachedEvent> AttachedHandler(BattleCompleteUI* panel)
{
    return MessageHandler<BattleBoardAttachedEvent>::Keyed(
        panel, "BattleBoardAttachedEvent", [panel](const BattleBoardAttachedEvent&) { panel->OnBoardAttached(); });
}

// Looked up anew at each use and not cached in the panel, because the view can be given another
// board, or none, between two frames.
Board* ShownBoard()
{
    UI::IBoardUI* view = UI::BoardUI();
    return view ? view->AttachedBoard() : nullptr;
}

// Gives null when there is no current view, no entity, or when the entity's view is missing or of
// another type, so callers need just one test.
template <class View>
View* ViewOf(const GameEntity* entity)
{
    UI::IBoardUI* view = UI::BoardUI();
    if (view == nullptr || entity == nullptr)
        return nullptr;
    return dynamic_cast<View*>(view->EntityViews().Find(*entity));
}

} // namespace

// --- score pad ---

void BattleCompleteScorePadUI::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("ratingDeltaText", ratingDeltaText);
    visitor.Field("ratingText", ratingText);
    visitor.Field("scoreIcons", scoreIcons);
    visitor.Field("fillIcon", fillIcon);
    visitor.Field("emptyIcon", emptyIcon);
    visitor.Field("ratingGainColour", ratingGainColour);
    visitor.Field("ratingLossColour", ratingLossColour);
}

void BattleCompleteScorePadUI::Attach(int rating, int ratingDelta, int score)
{
    // Only a gain needs its sign added: 12 becomes "+12", -8 is already "-8", and 0 stays "0" and
    // takes the gain colour below.
    SetText(ratingDeltaText, ratingDelta > 0 ? "+" + std::to_string(ratingDelta) : std::to_string(ratingDelta));
    if (ratingDeltaText)
        if (auto* style = dynamic_cast<ITextStyle*>(ratingDeltaText->GetInChildren<ITextComponent>(true)))
            style->SetTextColour(ratingDelta < 0 ? ratingLossColour : ratingGainColour);
    SetText(ratingText, std::to_string(rating));
    // With three icons and a score of 2, indexes 0 and 1 get the fill icon and index 2 the empty
    // one. A score above the number of icons fills them all.
    for (std::size_t i = 0; i < scoreIcons.size(); ++i)
        ShowSprite(scoreIcons[i], static_cast<int>(i) < score ? fillIcon : emptyIcon);
}

// --- panel ---

void BattleCompleteUI::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("continueButton", continueButton);
    visitor.Field("resultText", resultText);
    visitor.Field("resultBanner", resultBanner);
    visitor.Field("player1Score", player1Score);
    visitor.Field("player2Score", player2Score);
    visitor.Field("drawBanner", drawBanner);
    visitor.Field("victoryBanner", victoryBanner);
    visitor.Field("defatBanner", defatBanner);
    visitor.Field("showDelay", showDelay);
    visitor.Field("victoryText", victoryText);
    visitor.Field("defeatText", defeatText);
    visitor.Field("drawText", drawText);
    visitor.Field("buttonText", buttonText);
}

// The fields hold localization keys, not texts; they are resolved at each call, so a result shown
// later uses the localization in force at that time.
std::string BattleCompleteUI::VictoryText() const { return LocalizationUtility::LocalizeKey(victoryText); }
std::string BattleCompleteUI::DefeatText() const { return LocalizationUtility::LocalizeKey(defeatText); }
std::string BattleCompleteUI::DrawText() const { return LocalizationUtility::LocalizeKey(drawText); }
std::string BattleCompleteUI::ButtonText() const { return LocalizationUtility::LocalizeKey(buttonText); }

void BattleCompleteUI::OnWake()
{
    if (continueButton) {
        if (Button* button = continueButton->Get<Button>()) {
            button->ClickEvent = [this] { CompleteGame(); };
            button->SetTouchPriority(TapPriority::Topmost);
        }
    }
    // Subscribing belongs here and not in Show: the panel has to hear of the game's end while it
    // is hidden. The flag records that there is something to undo, as the bus may be absent.
    if (IMessagingCenter* bus = Bus()) {
        bus->Subscribe<BoardGameCompletedEvent>(Handler(this));
        bus->Subscribe<BattleBoardAttachedEvent>(AttachedHandler(this));
        _subscribed = true;
    }
}

void BattleCompleteUI::OnStart()
{
    if (continueButton) {
        if (Button* button = continueButton->Get<Button>())
            button->SetText(ButtonText());
        else
            SetText(continueButton, ButtonText());
    }
    // Hiding comes after the button text is set. From here on OnBoardAttached may hide the panel
    // itself, which the flag tells it.
    Owner().SetActive(false);
    _started = true;
}

void BattleCompleteUI::OnDestroyed()
{
    if (IMessagingCenter* bus = Bus(); bus && _subscribed) {
        bus->Unsubscribe<BoardGameCompletedEvent>(Handler(this));
        bus->Unsubscribe<BattleBoardAttachedEvent>(AttachedHandler(this));
    }
    _subscribed = false;
}

void BattleCompleteUI::OnBoardAttached()
{
    // Another battle (or the same one rebuilt) in this scene: the last result is not its own.
    ++_attachments;
    // Before its start the panel is still to hide itself (hiding it now would only put its start
    // off to the first show).
    if (_started)
        Owner().SetActive(false);
}

void BattleCompleteUI::OnGameCompleted(const BoardGameCompletedEvent&)
{
    try {
        // The current count is passed along as a stamp. If the game ends at count 1 and a new
        // board raises it to 2 during the delay, the stamp no longer matches and the old result is
        // not shown.
        UI::StartRoutine(DelayedShow(Ref<BattleCompleteUI>(this), _attachments));
    } catch (const std::logic_error& error) {
        // No game-info object to run it: show without the destruction delay.
        Log::Warning(std::string("BattleCompleteUI: ") + error.what());
        Show();
    }
}

// The parameters are taken by value because the coroutine's frame outlives the call. After the
// wait the Ref is tested again, since the panel may have been destroyed in the meantime.
Routine BattleCompleteUI::DelayedShow(Ref<BattleCompleteUI> panel, int attachment)
{
    Board* board = ShownBoard();
    if (board == nullptr || !panel)
        co_return;
    Hero* winner = board->Winner();
    // A draw has no loser, so it skips both the animations and the delay. So does a surrender won
    // by player 2's hero, while a surrender won by player 1's hero still plays them.
    if (winner && (winner == board->Player1Hero() || board->CompleteReason() != GameCompleteReason::Surrender)) {
        Hero* loser = winner == board->Player1Hero() ? board->Player2Hero() : board->Player1Hero();
        if (auto* castle = ViewOf<BattleHeroUI>(loser))
            castle->PlayDeathAnimation();
        for (CardPosition position : {CardPosition::TableLeft, CardPosition::TableRight})
            if (auto* tower = ViewOf<BattleTowerUI>(board->GetTower(position, loser->Side())))
                tower->PlayDeathAnimation();
        // The board must not be used beyond the wait, as it may be gone by then; Show looks up the
        // current one itself.
        const float delay = panel->showDelay;
        co_await WaitSeconds{delay};
    }
    // Shown only for the board that ended: a board attached meanwhile is a new battle.
    if (panel && panel->_attachments == attachment)
        panel->Show();
}

void BattleCompleteUI::Show()
{
    // The turn message floats above every window: it would cover the result.
    StartTurnAnimation::HideTurnMessage();
    // The panel is made active before its contents are filled in and before its own routine is
    // started at the end.
    Owner().SetActive(true);
    if (Board* board = ShownBoard()) {
        // The ratings are placeholders of 0 until OnFrame gets the results; the scores are final
        // here, because they come from the board.
        if (player1Score)
            player1Score->Attach(0, 0, board->GetPlayerScore(*board->Player1Hero()));
        if (player2Score)
            player2Score->Attach(0, 0, board->GetPlayerScore(*board->Player2Hero()));
        Hero* winner = board->Winner();
        if (winner == nullptr) {
            SetText(resultText, DrawText());
            ShowSprite(resultBanner, drawBanner);
        } else if (winner == board->Player1Hero()) {
            // The outcome is worded from player 1's side: a win of Player1Hero is a victory, any
            // other winner a defeat, and no winner a draw.
            SetText(resultText, VictoryText());
            ShowSprite(resultBanner, victoryBanner);
        } else {
            SetText(resultText, DefeatText());
            ShowSprite(resultBanner, defatBanner);
        }
    }
    Pull();
    GameContext& context = GameContext::Instance();
    if (context.Has<IInventoryContext>())
        context.Get<IInventoryContext>()->Reload();
    StartRoutine(PullAgain());
}

void BattleCompleteUI::Pull()
{
    if (IBattleCompleteServices* services = Services())
        services->PullMessages();
}

// The waits add up, so the pulls come 2, 5, 9, 14 and 20 seconds after the show. Together with the
// immediate one in Show that makes six, spaced wider as time passes.
Routine BattleCompleteUI::PullAgain()
{
    for (float wait : {2.0f, 3.0f, 4.0f, 5.0f, 6.0f}) {
        co_await WaitSeconds{wait};
        Pull();
    }
}

void BattleCompleteUI::OnFrame()
{
    Board* board = ShownBoard();
    IBattleCompleteServices* services = Services();
    auto server = Player::BattleServer();
    if (board == nullptr || services == nullptr || server == nullptr)
        return;
    IBattleCompleteServices::Rating mine;
    IBattleCompleteServices::Rating enemy;
    // Until the results for this battle id are available the pads keep what Show wrote. Afterwards
    // they are rewritten each frame, so a later change in the ratings shows up without any event.
    if (!services->GetBattleResults(server->GetBattleId(), mine, enemy))
        return;
    if (player1Score)
        player1Score->Attach(mine.rating, mine.delta, board->GetPlayerScore(*board->Player1Hero()));
    if (player2Score)
        player2Score->Attach(enemy.rating, enemy.delta, board->GetPlayerScore(*board->Player2Hero()));
}

// Leaving the battle is left to the services; without them the click does nothing and the panel
// stays open.
void BattleCompleteUI::CompleteGame()
{
    if (IBattleCompleteServices* services = Services())
        services->CompleteBattle();
}

} // namespace qel
