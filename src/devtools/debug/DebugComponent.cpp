/*
 * Hosts the developer tools on one scene object and routes each way of opening the menu to the
 * installed Windows. OnWake either destroys the object or adds the tools and subscribes to the
 * show and hide messages; after that, input polled in OnFrame and messages from the bus meet in
 * Show. The default actions reach the rest of the program through static hooks, which may be
 * empty, so each is tested before use.
 */
#include "devtools/debug/DebugComponent.h"

#include "app/state/decks/IDeck.h"
#include "app/state/decks/IDeckContext.h"
#include "devtools/console/DebugConsole.h"
#include "devtools/inspector/Inspector.h"
#include "devtools/report/DebugReportShare.h"
#include "devtools/report/ReportContributors.h"
#include "rules/cards/CardDescription.h"
#include "engine/backends/IInputBackend.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/session/GameSession.h"
#include "foundation/core/EngineLog.h"
#include "foundation/core/GameContext.h"
#include "foundation/data/PlayerInfo.h"
#include "foundation/messaging/IMessagingCenter.h"

namespace qel {

namespace {

IMessagingCenter* Bus()
{
    GameContext& context = GameContext::Instance();
    return context.Has<IMessagingCenter>() ? context.Get<IMessagingCenter>() : nullptr;
}

} // namespace

void DebugComponent::OnWake()
{
    // Returning at once matters: nothing is added or subscribed on an object being destroyed, and
    // _subscribed stays false, so OnDestroyed leaves the bus alone.
    if (!PlayerInfo::Load().DebugFeatures()) {
        Owner().Destroy();
        return;
    }
    GameSession::PreserveOnLoad(Owner());
    Owner().Add<DefaultDebugActions>();
    Owner().Add<DebugConsole>();
    Owner().Add<DebugReportShare>();
    Owner().Add<AuthReport>();
    Owner().Add<PlayerInfoReport>();
    Owner().Add<DeviceInfoReport>();
    Owner().Add<Inspector>();
    if (Windows)
        Windows->AddTools(Owner());
    if (IMessagingCenter* bus = Bus()) {
        bus->Subscribe<ShowMessage>(this, &DebugComponent::Show);
        bus->Subscribe<HideMessage>(this, &DebugComponent::Hide);
        _subscribed = true;
    }
}

void DebugComponent::OnDestroyed()
{
    // The host lives for the run; its subscriptions go only with it (an engine torn down).
    if (IMessagingCenter* bus = _subscribed ? Bus() : nullptr) {
        bus->Unsubscribe<ShowMessage>(this, &DebugComponent::Show);
        bus->Unsubscribe<HideMessage>(this, &DebugComponent::Hide);
    }
    _subscribed = false;
}

void DebugComponent::OnFrame()
{
    const IInputBackend& input = GetEngine().InputBackend();
    // Held touches call Show again each frame; that opens no second menu, as ShowMenu adds a
    // window only when none is there.
    if (TouchActivate(input.touchCount()) || KeyboardActivate(input.inputString()))
        Show({});
}

void DebugComponent::Show(const ShowMessage&)
{
    if (Windows)
        Windows->ShowMenu(Owner());
}

void DebugComponent::Hide(const HideMessage&)
{
    if (Windows)
        Windows->HideMenus(Owner());
}

void DebugComponent::DefaultDebugActions::GetActions(DebugActions& actions)
{
    // The callbacks capture this, so a collected table must not outlive the component.
    actions.AddNamed(DevelopNamespace, "TogglePingStats", [this] { TogglePingStats(); });
    actions.AddNamed(DevelopNamespace, "StartLocalBattle", [this] { StartLocalBattle(); });
    actions.AddNamed(DevelopNamespace, "DeleteFirebaseUser", [this] { DeleteFirebaseUser(); });
}

void DebugComponent::DefaultDebugActions::TogglePingStats()
{
    if (DebugComponent::Windows)
        DebugComponent::Windows->TogglePingStats(Owner());
}

std::vector<std::vector<std::string>> DebugComponent::DefaultDebugActions::PlayerDecks()
{
    std::vector<std::vector<std::string>> decks;
    GameContext& context = GameContext::Instance();
    if (!context.Has<IDeckContext>())
        return decks;
    for (const std::shared_ptr<IDeck>& deck : context.Get<IDeckContext>()->GetList()) {
        if (!deck)
            continue;
        // Added before its cards are read, so a deck without usable cards stays as an empty list,
        // while a null deck leaves no gap: null, {a, b} and {} give {{a, b}, {}}.
        std::vector<std::string>& kinds = decks.emplace_back();
        for (const CardDescription* card : deck->Cards())
            if (card)
                kinds.push_back(card->uniqueKind);
    }
    return decks;
}

void DebugComponent::DefaultDebugActions::StartLocalBattle()
{
    const std::vector<std::vector<std::string>> decks = Decks ? Decks() : PlayerDecks();
    // Only the first deck is played, so an empty one stops the battle even when later decks have
    // cards.
    if (decks.empty() || decks.front().empty()) {
        EngineLog::LogWarning("Start Local Battle: the player has no deck");
        return;
    }
    // Raised before use, so counting from 0 the first token is "1"; it also advances when no
    // StartBattle is installed.
    ++token_index;
    MatchMakingResult result;
    MatchInfoData info;
    info.server = "127.0.0.1";
    info.token = std::to_string(token_index);
    info.player.nickname = "local_me";
    info.opponent_player.nickname = "local";
    info.deck = decks.front();
    if (StartBattle)
        StartBattle(result, info);
    else
        EngineLog::LogWarning("Start Local Battle: no battle flow to start it");
}

void DebugComponent::DefaultDebugActions::DeleteFirebaseUser()
{
    if (DeleteUser)
        DeleteUser();
}

} // namespace qel
