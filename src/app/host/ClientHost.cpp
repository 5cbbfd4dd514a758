#include "app/host/ClientHost.h"

#include "app/AppTypes.h"
#include "app/host/ButtonPressCounter.h"
#include "battle/BattleComponents.h"
#include "battle/actions/NormalPlayerActions.h"
#include "battle/view/IBoardUI.h"
#include "engine/core/Engine.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/device/SdlDeviceFacts.h"
#include "engine/sdl/core/SdlRuntime.h"
#include "engine/sdl/input/SdlInput.h"
#include "engine/sdl/render/SdlRenderer.h"
#include "foundation/async/VantorMainThreadDispatcher.h"
#include "foundation/core/EngineLog.h"
#include "foundation/core/ExceptionText.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/IGameInput.h"
#include "foundation/time/MainThreadClockService.h"
#include "foundation/time/SystemClock.h"
#include "net/holder/Player.h"
#include "platform/device/DesktopDeviceInfo.h"
#include "ui/UiComponents.h"
#include "ui/input/ICursorPlatform.h"
#include "ui/input/VantorInput.h"
#include "ui/sdl/SdlCursorPlatform.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <utility>

namespace qel {

// The socket thread: runs the I/O context until the host ends. Stop() ends the thread first; the
// context itself lives on until every socket and timer made on it (held by the engine's scenes
// and the services) is gone, since freeing one after its context is undefined.
struct ClientHost::Io {
    boost::asio::io_context context;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work{context.get_executor()};
    std::thread thread;

    Io()
    {
        // A handler that throws is logged and the loop goes on: one bad socket handler must not
        // end the process or the other connections' I/O.
        thread = std::thread([this] {
            for (;;) {
                try {
                    context.run();
                    return;
                } catch (...) {
                    EngineLog::LogException(ExceptionText(std::current_exception()), {});
                }
            }
        });
    }
    void Stop()
    {
        work.reset();
        context.stop();
        if (thread.joinable())
            thread.join();
    }
    ~Io() { Stop(); }
};

namespace {

// The window's size: `full` scaled down (aspect kept) to fit 90 % of the desktop's usable area.
glm::ivec2 FitToDesktop(glm::ivec2 full)
{
    SDL_Rect usable{0, 0, full.x, full.y};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return full;
    const float scale = std::min({1.0f, 0.9f * static_cast<float>(usable.w) / static_cast<float>(full.x),
                                  0.9f * static_cast<float>(usable.h) / static_cast<float>(full.y)});
    return {std::max(1, static_cast<int>(std::lround(static_cast<float>(full.x) * scale))),
            std::max(1, static_cast<int>(std::lround(static_cast<float>(full.y) * scale)))};
}

} // namespace

ClientHost::ClientHost(ClientHostOptions options) : _options(std::move(options))
{
    if (!std::filesystem::is_directory(_options.dataRoot / "resources"))
        throw ClientHostError("no client data at " + (_options.dataRoot / "resources").string());
    try {
        _runtime = std::make_unique<SdlRuntime>(SdlRuntime::Audio::On);
    } catch (const std::exception& e) {
        throw ClientHostError(std::string("SDL could not start: ") + e.what());
    }
    _dispatcher = std::make_unique<VantorMainThreadDispatcher>();
    if (&VantorMainThreadDispatcher::Instance() != _dispatcher.get())
        throw ClientHostError("another main-thread dispatcher is registered in this process");
    IClock* base = _options.clock ? _options.clock : &SystemClock::Instance();
    _clock = std::make_unique<PausableClock>(*base);
    _timers = std::make_shared<MainThreadClockService>(*_clock);
    _io = std::make_unique<Io>();

    SdlPlatform platform;
    try {
        if (_options.surface == ClientHostOptions::Surface::Window) {
            // OpenGL where the platform has it (Mesa renders it on the CPU without a GPU).
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
            const glm::ivec2 size = FitToDesktop(_options.size);
            _window.reset(SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           size.x, size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
            if (!_window)
                throw ClientHostError(std::string("no window: ") + SDL_GetError());
            platform = SdlPlatform::ForWindow(*_window, SdlPlatform::Audio::Mixer, _options.dataRoot);
            SDL_RendererInfo info{};
            if (SDL_GetRendererInfo(&platform.renderer->Native(), &info) != 0 ||
                (info.flags & SDL_RENDERER_ACCELERATED) == 0)
                throw ClientHostError(std::string("no accelerated renderer for the window (got ") +
                                      (info.name ? info.name : "none") + ")");
        } else {
            platform = SdlPlatform::Offscreen(_options.size, SdlPlatform::Audio::Mixer, _options.dataRoot);
        }
    } catch (const ClientHostError&) {
        throw;
    } catch (const std::exception& e) {
        throw ClientHostError(std::string("an SDL backend could not be made: ") + e.what());
    }
    _renderer = platform.renderer;
    _input = platform.input;
    _input->SetPumpedByHost(true);
    _input->SetEventHandler([this](const SDL_Event& event) { OnSdlEvent(event); });
    _engine = std::make_unique<Engine>(std::move(platform.backends));
    SdlPlatform::Prepare(*_engine, _options.dataRoot);
    RegisterUiComponents(_engine->Components());
    RegisterBattleComponents(_engine->Components());
    _engine->Components().Register<ButtonPressCounter>();
    RegisterAppComponents(_engine->Components());
    _deviceFacts = std::make_unique<SdlDeviceFacts>(&_renderer->Native());
    _device = std::make_shared<DesktopDeviceInfo>(_deviceFacts.get());

    auto context = GameContext::GetDefaultContext();
    _gameInput = std::make_shared<VantorInput>(_engine->InputBackend());
    context->Add<IGameInput>(_gameInput);
    _cursor = std::make_shared<SdlCursorPlatform>(ResourceLocator(_options.dataRoot));
    context->Add<ICursorPlatform>(_cursor);
    context->Add<ClockService>(_timers);
    context->Add<IDeviceInfo>(_device);
    GameContext::SetInstance(std::move(context));
    // The unrestricted gate; a tutorial puts its own in place while it runs.
    Player::SetPlayerActions(std::make_shared<NormalPlayerActions>());
}

ClientHost::~ClientHost()
{
    _io->Stop(); // no socket handler runs past this point
    UI::SetBoardUI(nullptr);
    _engine.reset(); // every scene and its components
    Player::SetPlayerActions(nullptr);
    GameContext::SetInstance(nullptr);
    _cursor.reset();
    _gameInput.reset();
    _device.reset();
    _deviceFacts.reset();
    _timers.reset(); // its timer thread stops; calls it handed over are dropped with the dispatcher
    _io.reset();     // after the sockets and timers that the scenes and services made on it
    _window.reset();
    _dispatcher.reset();
    _runtime.reset();
}

boost::asio::io_context& ClientHost::IoContext()
{
    return _io->context;
}

void ClientHost::Frame(float deltaTime, bool draw)
{
    _input->PumpEvents();
    try {
        _dispatcher->Update();
    } catch (...) {
        EngineLog::LogException(ExceptionText(std::current_exception()), {});
    }
    _engine->Step(deltaTime);
    if (draw)
        _engine->Render();
}

std::shared_ptr<SceneOperation> ClientHost::LoadScene(const std::string& name)
{
    return _engine->Scenes().LoadScene(name);
}

void ClientHost::SetPaused(bool paused)
{
    if (paused == _paused)
        return;
    _paused = paused;
    EngineTime& time = _engine->Time();
    if (paused) {
        _timeScaleBeforePause = time.TimeScale();
        time.SetTimeScale(0);
    } else {
        time.SetTimeScale(_timeScaleBeforePause);
    }
    _clock->SetPaused(paused);
    _dispatcher->OnApplicationPause(paused);
}

bool ClientHost::SaveScreenshot(const std::filesystem::path& file)
{
    // The offscreen surface still holds the frame just drawn; a window's is drawn again and read
    // back before it is presented.
    if (!_window)
        return _renderer->SavePng(file);
    return qel::SaveScreenshot(*_engine, *_renderer, file);
}

std::string ClientHost::RendererName() const
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(&_renderer->Native(), &info) != 0 || !info.name)
        return {};
    return info.name;
}

void ClientHost::OnSdlEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        _quitRequested = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        SetPaused(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(false);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED)
            SetPaused(true);
        else if (event.window.event == SDL_WINDOWEVENT_RESTORED)
            SetPaused(false);
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            _device->SetFocus(true);
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            _device->SetFocus(false);
        break;
    default:
        break;
    }
    _otherEvents.Raise(event);
}

} // namespace qel
