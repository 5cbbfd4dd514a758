#pragma once

// The game client's host: the one place that makes the process's window (or offscreen surface),
// the engine on its real SDL backends, the service registry and the frame.
//
// The frame (Frame), in this order and nowhere else:
//  1. SDL events: the input backend drains SDL's queue into this frame's input state (pointer,
//     touches, keys, typed text); quit and window events come to the host (a minimised window
//     pauses, a restored one resumes; focus changes go to the device info; quit ends the loop);
//  2. VantorMainThreadDispatcher::Update(), inside a catch: what other threads posted (network
//     messages from the I/O thread, due timer calls, task resumptions) runs here, every frame,
//     before any battle exists. An exception is written to the engine log as uncaught and the
//     frame goes on; the actions queued after the failing one run in the next frame;
//  3. Engine::Step(dt) (input already polled in 1);
//  4. Engine::Render, presented.
//
// Threads: everything runs on the thread that made the host (the main thread) except socket I/O:
// one I/O thread runs IoContext() for the sockets, and its handlers reach the main thread only
// by posting to the dispatcher (an exception escaping a handler is written to the engine log as
// uncaught on that thread, and the I/O goes on). The I/O thread is stopped and joined first when the host ends;
// the I/O context itself is freed last but the dispatcher, after the engine and the registry,
// so a socket or timer a scene or service made on it is always freed before it.
//
// Pause (SetPaused, or the window being minimised) reaches both clocks: the engine's scaled time
// stands still (its time scale is 0 until the resume gives the old one back) and the real-time
// timer service's clock stands still (no timer comes due; after the resume timers go on from
// where they stood). The dispatcher is told (IsApplicationPaused); the frame itself goes on, so
// network messages are still taken.
//
// The process-wide "current" objects, and how long each lives:
//  - the service registry (GameContext::Instance()): installed by the host when it is made, with
//    IGameInput (VantorInput over the engine's input), ICursorPlatform (SDL's cursors),
//    ClockService (the timer service) and IDeviceInfo (the desktop's, over SDL's display and
//    the window's focus events); replaced by an empty default registry when the host ends,
//    after the engine and its scenes are gone, so no component outlives a service it read;
//  - the dispatcher (VantorMainThreadDispatcher::Instance()): the host's, for the host's life;
//  - the game info (UIGameInfo::current), the tap dispatcher (TapController::current), the board
//    view (UI::BoardUI()), the target selector and the other scene-held "current" services:
//    components of the engine's scenes, read through handles that count a destroyed one as none;
//    current from when they wake until they are destroyed (at the latest with the engine). The
//    host writes no board view (UI::SetBoardUI(nullptr)) when it ends, so actions waiting for one
//    are dropped with the session;
//  - the battle connection (Player.BattleServer): owned by the battle session that sets it, which
//    lives in the engine's scenes; its socket work runs on the host's I/O thread, which the host
//    stops before anything else, so no socket handler runs into a session being freed.
// Only one host lives at a time in a process.

#include "app/host/PausableClock.h"
#include "engine/sdl/core/SdlPtr.h"
#include "foundation/core/Event.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <glm/vec2.hpp>

union SDL_Event;

namespace boost::asio {
class io_context;
}

namespace qel {

class Engine;
class SceneOperation;
class IClock;
class DesktopDeviceInfo;
class SdlCursorPlatform;
class SdlDeviceFacts;
class SdlRenderer;
class SdlRuntime;
class SdlInput;
class VantorInput;
class VantorMainThreadDispatcher;
class MainThreadClockService;
struct SdlPlatform;

// A backend the host needs could not be made (no video, no accelerated renderer for a window,
// no audio device, no data folder): the client does not start.
class ClientHostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ClientHostOptions {
    enum class Surface : std::uint8_t {
        Window,    // a resizable window on SDL's accelerated renderer (OpenGL)
        Offscreen, // SDL's software renderer into a surface of `size` (no window)
    };
    Surface surface = Surface::Offscreen;
    // The offscreen surface; for a window, the size it would have at full scale (it is scaled
    // down, keeping its aspect, to fit the desktop).
    glm::ivec2 size{1080, 1920};
    std::filesystem::path dataRoot = "data";
    std::string title = "Qel";
    // The timer service's base clock; null: the system clock. Must outlive the host.
    IClock* clock = nullptr;
};

class ClientHost {
public:
    // Makes everything above; throws ClientHostError when a backend is missing.
    explicit ClientHost(ClientHostOptions options);
    ~ClientHost();
    ClientHost(const ClientHost&) = delete;
    ClientHost& operator=(const ClientHost&) = delete;

    // One frame of `deltaTime` seconds (see above). Without `draw` step 4 is left out: a headless
    // run that writes only some frames draws those itself (GetEngine().Render()) before saving.
    void Frame(float deltaTime, bool draw = true);

    // Loads an authored scene ("scenes/<name>.json") in the next frame's scene pass; the
    // operation tells when it is done and why it failed.
    std::shared_ptr<SceneOperation> LoadScene(const std::string& name);

    void SetPaused(bool paused);
    bool Paused() const { return _paused; }
    // True once SDL reported a quit (window closed, signal).
    bool QuitRequested() const { return _quitRequested; }

    // Writes the last drawn frame as a PNG; false when it could not be written.
    bool SaveScreenshot(const std::filesystem::path& file);

    Engine& GetEngine() { return *_engine; }
    SdlRenderer& Renderer() { return *_renderer; }
    VantorMainThreadDispatcher& Dispatcher() { return *_dispatcher; }
    MainThreadClockService& Timers() { return *_timers; }
    boost::asio::io_context& IoContext();
    SDL_Window* Window() const { return _window.get(); }
    // The renderer's name as SDL reports it ("software", "opengl", ...).
    std::string RendererName() const;
    // SDL events the input does not consume (window, quit, user events), after the host's own
    // handling, during step 1 of the frame.
    Event<const SDL_Event&>& OtherEvents() { return _otherEvents; }

private:
    struct Io;
    void OnSdlEvent(const SDL_Event& event);

    ClientHostOptions _options;
    std::unique_ptr<SdlRuntime> _runtime;
    std::unique_ptr<VantorMainThreadDispatcher> _dispatcher;
    std::unique_ptr<PausableClock> _clock;
    std::shared_ptr<MainThreadClockService> _timers;
    std::unique_ptr<Io> _io;
    WindowPtr _window; // destroyed after the engine that draws into it
    std::unique_ptr<Engine> _engine;
    SdlRenderer* _renderer = nullptr; // the engine's
    SdlInput* _input = nullptr;       // the engine's
    std::shared_ptr<VantorInput> _gameInput;
    std::shared_ptr<SdlCursorPlatform> _cursor;
    std::unique_ptr<SdlDeviceFacts> _deviceFacts; // the device info's windowing facts
    std::shared_ptr<DesktopDeviceInfo> _device;   // registered as IDeviceInfo
    Event<const SDL_Event&> _otherEvents;
    bool _paused = false;
    float _timeScaleBeforePause = 1.0f;
    bool _quitRequested = false;
};

} // namespace qel
