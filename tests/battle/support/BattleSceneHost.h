#pragma once

// The battle client on its real parts (tests and benchmarks): an engine on SDL's offscreen software renderer (dummy
// drivers), the client's components, the main-thread dispatcher, the message bus, the authored
// card set and the battle scene "StandardMatchVertical" as the client loads it. A battle is the
// client mirror (GameClientUI) fed by an in-process authority whose seat 0 line is
// Player::BattleServer. Frames step the dispatcher and the engine; drawing is asked for.
// Tests run in the build root (./data, ./Bundles).

#include "battle/BattleComponents.h"
#include "battle/animation/AnimationManager.h"
#include "battle/board/BoardUI.h"
#include "battle/board/UIBoardStateManager.h"
#include "battle/mirror/GameClientUI.h"
#include "battle/view/IBoardUI.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/core/SdlRuntime.h"
#include "engine/sdl/render/SdlRenderer.h"
#include "foundation/async/IServerCallResult.h"
#include "foundation/async/VantorMainThreadDispatcher.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/Log.h"
#include "foundation/messaging/InGameMessagingCenter.h"
#include "net/holder/Player.h"
#include "rules/board/Board.h"
#include "rules/board/Hero.h"
#include "rules/cards/AvailableCards.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"
#include "rules/cards/PackedCardSet.h"
#include "rules/protocol/IBattleServerInterface.h"
#include "rules/simulation/LocalBattle.h"
#include "ui/UiComponents.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace qel::test {

// One seat's line to the in-process authority; counts what it was asked.
class SeatLine final : public IBattleServerInterface {
public:
    SeatLine(LocalAuthority& authority, int seat) : _authority(authority), _seat(seat) {}
    void ClientReady(const DeckCardList&, std::shared_ptr<IServerCallResult>) override { ++readies; }
    // The authority's answer goes back to the caller (`answer`, when set, answers instead and
    // the authority is not asked; with `holdAnswers` the answer waits in `held`, as a remote
    // connection answers later).
    void PlayCard(const Card& card, const GameEntity* target, std::shared_ptr<IServerCallResult> result) override
    {
        ++plays;
        if (holdAnswers) {
            held.push_back(std::move(result));
            return;
        }
        const GameError error = answer ? answer : _authority.PlayCard(card.NetworkId(), target ? target->NetworkId() : std::string());
        if (result)
            result->OnServerCall(error ? std::any(error) : std::any());
    }
    void EndTurn(int turnNumber, std::shared_ptr<IServerCallResult>) override
    {
        ++endTurns;
        if (forward)
            _authority.EndTurn(_seat, turnNumber);
    }
    void Mulligan(const Hero&, const Card* card, std::shared_ptr<IServerCallResult>) override
    {
        _authority.Mulligan(_seat, card ? card->NetworkId() : std::string());
    }
    void Surrender(std::shared_ptr<IServerCallResult>) override {}
    void SendUserMessage(const std::string& message, std::shared_ptr<IServerCallResult>) override
    {
        userMessages.push_back(message);
    }
    ServerState GetState() override { return state; }
    std::string GetBattleId() override { return "ai-test"; }
    void Dispose() override {}
    void Reconnect() override { ++reconnects; }

    ServerState state = ServerState::Connected;
    bool forward = true;
    int endTurns = 0;
    int plays = 0;
    GameError answer;
    bool holdAnswers = false;
    std::vector<std::shared_ptr<IServerCallResult>> held;
    int readies = 0;
    int reconnects = 0;
    std::vector<std::string> userMessages;

private:
    LocalAuthority& _authority;
    int _seat;
};

// The game log's lines of one severity and above while it lives.
class GameLogCapture {
public:
    explicit GameLogCapture(Log::Severity minimum = Log::Severity::Warning)
    {
        Log::SetLogMethod(
            [this](std::string_view message, Log::Severity) {
                std::lock_guard lock(_mutex);
                lines.emplace_back(message);
            },
            minimum);
    }
    ~GameLogCapture() { Log::SetLogMethod(nullptr); }
    std::size_t Count(std::string_view part) const
    {
        std::size_t n = 0;
        for (const auto& line : lines)
            n += line.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;

private:
    std::mutex _mutex;
};

// The engine, services and card set of the battle client, as the client has them (no gtest:
// the benchmarks use it too).
struct BattleSceneHost {
    static constexpr float kStep = 1.0f / 60;

    BattleSceneHost() : BattleSceneHost(glm::ivec2{1080, 1920}) {}
    // A screen of another size (the landscape screenshots).
    explicit BattleSceneHost(glm::ivec2 screen)
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        runtime = std::make_unique<SdlRuntime>(SdlRuntime::Audio::Off);
        platform = SdlPlatform::Offscreen(screen, SdlPlatform::Audio::Fake, "data");
        engine = std::make_unique<Engine>(std::move(platform.backends));
        SdlPlatform::Prepare(*engine, "data");
        RegisterUiComponents(engine->Components());
        RegisterBattleComponents(engine->Components());
        auto context = GameContext::GetDefaultContext();
        bus = std::make_shared<InGameMessagingCenter>();
        context->Add<IMessagingCenter>(bus);
        GameContext::SetInstance(std::move(context));
        AnimationManager::SetClock(&engine->Time());
        UIBoardStateManager::ResetEndTurnSpacing();
        // The shared templates the battle's messages, numbers and markers come from (the boot
        // makes them in the client); they survive the scene loads.
        gameInfo = engine->Instantiate("prefabs/UI/UIGameInfo");
        static const bool texts = [] {
            PackedCardSet::InstallLocalization();
            return true;
        }();
        (void)texts;
    }
    ~BattleSceneHost()
    {
        UI::SetBoardUI(nullptr);
        client.reset();
        Player::SetBattleServer(nullptr);
        Player::Environment().clockService = nullptr;
        Player::Environment().abilityExecutorProvider = nullptr;
        engine.reset();
        AnimationManager::Current().Clear();
        AnimationManager::SetClock(nullptr);
        UIBoardStateManager::AutoTurnEndSetting = nullptr;
        UIBoardStateManager::Resync = nullptr;
        UIBoardStateManager::Now = nullptr;
        GameContext::SetInstance(GameContext::GetDefaultContext());
    }

    static std::vector<std::string> Deck(int seed, int offset)
    {
        std::vector<std::string> ids;
        for (const CardDescription* card : AvailableCards::GetPlayableDescriptions())
            ids.push_back(card->uniqueKind);
        std::mt19937 random(static_cast<std::uint32_t>(seed * 7 + offset));
        return RandomDeck(random, ids);
    }

    void Frame(int frames = 1, bool draw = false)
    {
        for (int i = 0; i < frames; ++i) {
            VantorMainThreadDispatcher::Instance().Update();
            engine->Step(kStep);
            if (draw)
                engine->Render();
        }
    }
    // Frames until nothing is pending, queued or playing (bounded).
    void Settle(int limit = 20000)
    {
        for (int i = 0; i < limit && !Idle(); ++i)
            Frame();
    }
    // `mirror`: the battle's mirror, the fixture's own when null.
    bool Idle(const GameClientBase* mirror = nullptr) const
    {
        BoardUI* view = View();
        const Board* board = view ? view->AttachedBoard() : nullptr;
        const GameClientBase* shown = mirror ? mirror : client.get();
        return view != nullptr && view->PendingActions().empty() && (shown == nullptr || !shown->HasPendingActions()) &&
               (board == nullptr || board->BattleQueue.IsEmpty()) && AnimationManager::Current().Count() == 0;
    }

    static BoardUI* View() { return dynamic_cast<BoardUI*>(UI::BoardUI()); }
    Board& ClientBoard() { return *client->GetClientBoard(); }

    bool Shoot(const std::string& name)
    {
        const auto file = std::filesystem::path("screenshots") / "battle" / (name + ".png");
        return SaveScreenshot(*engine, *platform.renderer, file);
    }

    std::unique_ptr<SdlRuntime> runtime;
    SdlPlatform platform;
    std::unique_ptr<Engine> engine;
    SceneObject* gameInfo = nullptr; // owned by the engine's kept objects
    VantorMainThreadDispatcher dispatcher;
    std::shared_ptr<InGameMessagingCenter> bus;
    PackedCardSet cards;
    BattleHost host;
    std::unique_ptr<LocalAuthority> authority;
    std::shared_ptr<SeatLine> line0;
    std::unique_ptr<SeatLine> line1;
    std::unique_ptr<GameClientUI> client;
    int starts = 0;
    int ends = 0;
};

} // namespace qel::test
