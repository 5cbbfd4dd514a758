/*
 * Connects the taps and buttons of the home screen to menu modes, bus messages and matchmaking.
 * OnWake installs the handlers, and most of them only send a message or switch the mode. The
 * battle button takes the longer path: OnBattle either asks for the preparation screen or passes
 * through the player-action gate into QuickMatch, which makes sure the deck has an id before it
 * searches. OnFrame polls the support service taken in OnStart and the matchmaking controller to
 * update the badge and the notice button.
 */
#include "app/menu/arena/ArenaScreenUI.h"

#include "app/flow/GameController.h"
#include "app/flow/MatchmakingController.h"
#include "app/menu/IMenuShell.h"
#include "app/menu/prep/BattleContext.h"
#include "app/state/ChangeNick.h"
#include "app/state/ISupportNotification.h"
#include "app/state/LookSelectRequests.h"
#include "app/state/decks/DeckHelper.h"
#include "app/state/decks/IDeck.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "foundation/core/GameContext.h"
#include "foundation/messaging/IMessagingCenter.h"
#include "net/holder/Player.h"
#include "rules/board/PlayerData.h"
#include "rules/presentation/IPlayerActions.h"
#include "ui/controls/Button.h"
#include "ui/facade/UI.h"
#include "ui/facade/UIGameInfo.h"
#include "ui/taps/GenericTapListener.h"
#include "ui/windows/WindowsUI.h"

namespace qel {

namespace {
// The message is dropped without an error when no messaging centre is registered.
template <class T>
void Send(const T& message)
{
    GameContext& context = GameContext::Instance();
    if (context.Has<IMessagingCenter>())
        context.Get<IMessagingCenter>()->Send(message);
}

// The tappable object's listener, added when it has none.
void OnTap(SceneObject* object, GenericTapListener::Action action)
{
    if (!object)
        return;
    GenericTapListener* listener = object->Get<GenericTapListener>();
    if (!listener)
        listener = &object->Add<GenericTapListener>();
    // Assigning replaces the earlier action, so an object has one tap action however often this is
    // called for it.
    listener->ClickEvent = std::move(action);
}

// Looked up at each use rather than stored; null covers both a missing flow and a flow without
// matchmaking.
MatchmakingController* Matchmaking()
{
    const GameController* flow = GameController::Instance();
    return flow ? flow->Matchmaking() : nullptr;
}
} // namespace

void ArenaScreenUI::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("NamePanel", NamePanel);
    visitor.Field("AvatarPanel", AvatarPanel);
    visitor.Field("RatingPanel", RatingPanel);
    visitor.Field("settingsButton", settingsButton);
    visitor.Field("battleButton", battleButton);
    visitor.Field("trainingButton", trainingButton);
    visitor.Field("leaderBoardButton", leaderBoardButton);
    visitor.Field("SeasonQuestsPanel", SeasonQuestsPanel);
    visitor.Field("EmotionsPanel", EmotionsPanel);
    visitor.Field("MailButton", MailButton);
    visitor.Field("BattlegroundsPanel", BattlegroundsPanel);
    visitor.Field("notificationButton", notificationButton);
}

void ArenaScreenUI::OnWake()
{
    // Only the battle handler needs the screen itself, so it alone carries this Ref and tests it
    // before the call.
    const Ref<ArenaScreenUI> self(this);
    OnTap(NamePanel.Get(), [] { ChangeNick::Prompt(std::nullopt, {}); });
    OnTap(AvatarPanel.Get(), [] { Send(AvatarSelect::Default{}); });
    OnTap(RatingPanel.Get(), [] { IMenuShell::SetScreenMode(MenuMode::RatingRewards); });
    OnTap(SeasonQuestsPanel.Get(), [] { IMenuShell::SetScreenMode(MenuMode::SeasonQuests); });
    OnTap(EmotionsPanel.Get(), [] { Send(EmoteSelect::Default{}); });
    OnTap(BattlegroundsPanel.Get(), [] { Send(BattlegroundSkinSelect::Default{}); });
    if (battleButton)
        battleButton->ClickEvent = [self] { if (self) self->OnBattle(); };
    if (trainingButton)
        trainingButton->ClickEvent = [] { Send(PrepareForBattle{}); };
    if (settingsButton)
        settingsButton->ClickEvent = [] { WindowsUI::ShowSettings(); };
    if (leaderBoardButton)
        leaderBoardButton->ClickEvent = [] { IMenuShell::SetScreenMode(MenuMode::Leaderboard); };
    if (MailButton)
        MailButton->ClickEvent = [] { IMenuShell::SetScreenMode(MenuMode::Mail); };
    if (notificationButton)
        notificationButton->ClickEvent = [] {
            // The notification is read at the click, not when the button appeared; if it has ended
            // meanwhile, the message text is empty.
            if (const MatchmakingController* mm = Matchmaking())
                UI::ShowTopmostMessage(mm->GetCurrentServerNotification().value_or(""));
        };
}

void ArenaScreenUI::OnStart()
{
    GameContext& context = GameContext::Instance();
    // Looked up once; a service registered after this point is not picked up, and OnFrame then
    // shows no badge.
    _supportNotification = context.Has<ISupportNotification>() ? context.Get<ISupportNotification>() : nullptr;
}

void ArenaScreenUI::OnBattle()
{
    // The hook replaces the deck list entirely, even when it returns an empty one.
    const std::vector<std::shared_ptr<IDeck>> decks = _hooks.decks ? _hooks.decks() : DeckHelper::GetList();
    const UIGameInfo* info = UIGameInfo::current.Get();
    const int skip = info ? info->firstGamesHelperConfig.skipCustomizationGamesCount : 0;
    // The limit is inclusive: with skip at 2, players with 0, 1 or 2 games qualify. Without game
    // info skip is 0, so only a player with no games does. The size test comes before front(),
    // which must not be called on an empty list.
    if (Player::MyData().GamesCount() <= skip && decks.size() == 1 && decks.front()->IsValid()) {
        const Ref<ArenaScreenUI> self(this);
        // The handler holds its own share of the deck, because the local list is gone by the time
        // a gate might run it later.
        const std::shared_ptr<IDeck> deck = decks.front();
        const auto handler = [self, deck] {
            if (self)
                Spawn(MainThread(), self->QuickMatch(deck));
        };
        // Without a gate the handler runs at once, so the battle can still start.
        if (const std::shared_ptr<IPlayerActions> gate = Player::PlayerActions())
            gate->HandleAction(PlayerUIActions::BattleButton, handler);
        else
            handler();
        return;
    }
    Send(PrepareForBattle{});
}

// Searches for a match with one deck, without its customization. It gives up quietly when the deck
// cannot be saved or still has no id afterwards.
Task<void> ArenaScreenUI::QuickMatch(std::shared_ptr<IDeck> deck)
{
    const Ref<ArenaScreenUI> self(this);
    // A template deck has no server id yet: the search needs one, so it is saved first.
    if (deck->Id().empty()) {
        bool saved = true;
        try {
            co_await deck->SetCards(deck->Cards());
        } catch (const std::exception&) {
            saved = false;
        }
        // The screen may have been destroyed during the wait, so self is tested before _hooks is
        // read below. The id is tested again because a save that did not throw may still have left
        // it empty.
        if (!saved || deck->Id().empty() || !self)
            co_return;
    }
    if (_hooks.findMatch)
        _hooks.findMatch(false, deck->Id());
    else if (MatchmakingController* mm = Matchmaking())
        mm->FindMatch(false, deck->Id());
}

void ArenaScreenUI::OnFrame()
{
    // A missing support service counts as having no unread answer.
    if (settingsButton)
        settingsButton->SetShowNotification(_supportNotification && _supportNotification->HasUnreadAnswer());
    if (notificationButton) {
        const MatchmakingController* mm = Matchmaking();
        notificationButton->Owner().SetActive(mm && mm->HasServerNotification());
    }
}

} // namespace qel
