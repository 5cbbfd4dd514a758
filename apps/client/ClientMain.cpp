// qel-client: the game client. A window on the desktop (portrait, scaled to fit, resizable, on
// SDL's accelerated renderer), or --headless: SDL's dummy video and audio drivers, the software
// renderer, fixed 1/60 s steps, screenshots for CI.

#include "app/AppTypes.h"
#include "app/autoplay/AutoPlaySession.h"
#include "app/autoplay/FrameCpuStats.h"
#include "app/boot/GameLoader.h"
#include "app/flow/FlowTrainingBattles.h"
#include "app/flow/GameController.h"
#include "app/flow/OnlineBattleSession.h"
#include "platform/device/IDeviceInfo.h"
#include "app/host/ClientHost.h"
#include "foundation/async/AsyncOpResult.h"
#include "foundation/data/DataObjectTypes.h"
#include "foundation/data/FoundationDataTypes.h"
#include "foundation/data/RManager.h"
#include "platform/FileBundleCache.h"
#include "rules/RulesDataTypes.h"
#include "app/settings/PlayerGameSettings.h"
#include "battle/board/UIBoardStateManager.h"
#include "battle/mirror/GameClientUI.h"
#include "battle/training/TrainingBattle.h"
#include "collection/CollectionDataTypes.h"
#include "collection/decks/ServerDeckComponent.h"
#include "economy/inventory/InventoryContext.h"
#include "economy/items/EconomyItems.h"
#include "ui/facade/UIGameInfo.h"
#include "foundation/core/Log.h"
#include "rules/board/Board.h"
#include "rules/board/Hero.h"
#include "rules/cards/PackedCardSet.h"
#include "devtools/debug/DebugComponent.h"
#include "devtools/inspector/Inspector.h"
#include "devtools/ui/console/DebugConsoleUI.h"
#include "devtools/ui/gui/DebugGui.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "foundation/core/EngineLog.h"
#include "foundation/core/GameContext.h"
#include "foundation/data/PlayerInfo.h"
#include "foundation/messaging/IMessagingCenter.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "foundation/async/HeadlessHostLoop.h"
#include "foundation/async/VantorMainThreadDispatcher.h"
#include "foundation/time/MainThreadClockService.h"
#include "ui/input/ScriptedInput.h"

#include <boost/asio/io_context.hpp>

#include <SDL.h>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

// Runs the game client from its options to its exit status. The options are checked completely
// before anything starts; then come the backend's player info and bundle cache, the host with its
// engine, and one of two starts: a training battle, or a scene with the application flow when a
// backend is given. One loop then drives everything: scripted input, the engine frame,
// screenshots, pacing and the checks that end the run. The lambdas in main share its locals by
// reference, so teardown at the end follows a fixed order, with the host last.
constexpr const char* Usage = R"(Usage: qel-client [options]

  --headless             run offscreen: SDL's dummy video and audio drivers, the software
                         renderer, fixed steps of 1/60 s, as fast as it can
  --frames N             stop after N frames (headless default: 120; window: until closed)
  --screenshot DIR       write a PNG of the frame into DIR every K frames and after the last,
                         named after the active scene; with --backend also one frame after
                         each change of the scene or of the loading step
  --screenshot-every K   K for --screenshot (default 60; 0: only after the last frame)
  --backend URL          boot as a player's client does against the backend at URL (its
                         gate is URL/gate): the scene LoadingScene, gate, sign-in, update
                         check, game data from the data server, then the main menu
  --cache DIR            the game-data bundle cache (default: $XDG_CACHE_HOME/qel/bundles)
  --scene NAME           the authored scene to show (data/resources/scenes/NAME.json;
                         default ClientTestScene, or LoadingScene with --backend)
  --pointer-script FILE  pointer events to play as a person would: one per line,
                         "<frame> down|up|move <x> <y>", x and y in pixels of the drawn frame
                         (origin bottom left); each enters SDL's event queue before its frame
  --data DIR             the client data folder (default: data)
  --training             a training battle against the bot (the battle scene
                         StandardMatchVertical instead of --scene)
  --seed S               with --training: the battle's seed, 0 to 999999 (default: drawn)
  --bots                 with --training: a second bot plays the local seat; the client
                         ends when the battle is over (or after --frames); with --backend:
                         a second bot plays the local seat of the training battles started
                         from the menu
  --autoplay             with --headless and --backend: the session is played by the bot
                         through pointer input (taps and drags): the arena's battle button, the
                         battle, the result's continue button; the client ends back in the arena,
                         with a screenshot of each step when --screenshot is given (only the
                         frames written are drawn); its frames run at most ten times as fast
                         as the servers' clocks, so a session takes about as many frames on
                         any machine
  --debug-features       a build with the developer tools: three touches or the back-quote
                         key open the debug menu
  --debug-open WHAT      with the developer tools, open WHAT (menu, console or inspector) in
                         frame 2, for screenshots
  --help                 this text

Exit status: 0 done, 1 the client could not start or a screenshot could not be written,
2 a bad option.
)";

// One line of the pointer script. Coordinates stay in drawn-frame pixels with y pointing up; Push
// turns them into window coordinates when the event is played.
struct PointerEvent {
    long frame = 0;
    enum class Kind { Down, Up, Move } kind = Kind::Move;
    float x = 0, y = 0;
};

// The parsed command line. The optional fields tell "not given" from a given value: frames, for
// example, falls back to 120 or to no limit depending on headless, which is not known until all
// arguments are read.
struct Options {
    bool headless = false;
    std::optional<long> frames;
    std::optional<std::filesystem::path> screenshotDir;
    long screenshotEvery = 60;
    std::string scene = "ClientTestScene";
    std::optional<std::filesystem::path> pointerScript;
    std::filesystem::path data = "data";
    bool debugFeatures = false;
    std::string debugOpen;
    // Empty means no backend, and the rest of the program tests for that. Parse strips trailing
    // slashes, so paths can be appended directly.
    std::string backend;
    std::optional<std::filesystem::path> cache;
    // Needed because scene has a default: without this flag Parse could not tell whether --backend
    // may replace the name with LoadingScene.
    bool sceneGiven = false;
    bool training = false;
    std::optional<long> seed;
    bool bots = false;
    bool autoplay = false;
};

// Ends the process, so the code after a failed check can use the value without handling the bad
// case again.
[[noreturn]] void BadOption(const std::string& reason)
{
    std::cerr << "qel-client: " << reason << "\nTry 'qel-client --help'.\n";
    std::exit(2);
}

// Accepts the text only if from_chars consumes all of it. "12x" stops at the x and is refused, as
// are an empty text, a leading "+" and a number too large for long. There is no upper limit here,
// so a caller that needs one checks it afterwards.
long ParseCount(std::string_view option, std::string_view text, long minimum)
{
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < minimum)
        BadOption(std::string(option) + " needs a whole number of at least " + std::to_string(minimum) + ", not '" +
                  std::string(text) + "'");
    return value;
}

// Walks the arguments once from left to right, so a repeated option takes its last value. Rules
// that involve two options are checked after the loop, which makes the order of the options
// irrelevant.
Options Parse(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the next argument and moves i past it, so the loop doesn't read it as an option.
        // It is taken whatever it looks like: in "--frames --headless" the count parser gets
        // "--headless" and refuses it. The view arg was bound earlier and still names the option
        // in error texts.
        auto value = [&]() -> std::string_view {
            if (i + 1 >= argc)
                BadOption(std::string(arg) + " needs a value");
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::cout << Usage;
            std::exit(0);
        } else if (arg == "--debug-features") {
            o.debugFeatures = true;
        } else if (arg == "--debug-open") {
            o.debugOpen = std::string(value());
            if (o.debugOpen != "menu" && o.debugOpen != "console" && o.debugOpen != "inspector")
                BadOption("--debug-open takes menu, console or inspector, not '" + o.debugOpen + "'");
            // Opening a tool needs the tools to exist, so this option switches them on by itself.
            o.debugFeatures = true;
        } else if (arg == "--training") {
            o.training = true;
        } else if (arg == "--seed") {
            o.seed = ParseCount(arg, value(), 0);
            if (*o.seed > 999999)
                BadOption("--seed takes 0 to 999999, not " + std::to_string(*o.seed));
        } else if (arg == "--bots") {
            o.bots = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--frames") {
            o.frames = ParseCount(arg, value(), 1);
        } else if (arg == "--screenshot") {
            o.screenshotDir = std::filesystem::path(value());
        } else if (arg == "--screenshot-every") {
            o.screenshotEvery = ParseCount(arg, value(), 0);
        } else if (arg == "--scene") {
            const std::string_view name = value();
            // The name is used to find a file in the scenes folder; without slashes, backslashes
            // or dots it can't lead out of that folder, as "../other" would.
            if (name.empty() || name.find_first_of("/\\.") != std::string_view::npos)
                BadOption("--scene takes a scene name (no folders or extension), not '" + std::string(name) + "'");
            o.scene = std::string(name);
            o.sceneGiven = true;
        } else if (arg == "--backend") {
            o.backend = std::string(value());
            if (!o.backend.starts_with("http://") && !o.backend.starts_with("https://"))
                BadOption("--backend takes an http:// or https:// address, not '" + o.backend + "'");
            while (o.backend.ends_with("/"))
                o.backend.pop_back();
        } else if (arg == "--cache") {
            o.cache = std::filesystem::path(value());
        } else if (arg == "--pointer-script") {
            o.pointerScript = std::filesystem::path(value());
        } else if (arg == "--data") {
            o.data = std::filesystem::path(value());
        } else {
            BadOption("unknown option '" + std::string(arg) + "'");
        }
    }
    // A scene named by the user wins over the boot scene, whichever of the two options came first.
    if (!o.backend.empty() && !o.sceneGiven)
        o.scene = "LoadingScene";
    if (!o.backend.empty() && o.training)
        BadOption("--backend and --training are two ways to start: take one");
    if (o.seed && !o.training)
        BadOption("--seed needs --training");
    if (o.bots && !o.training && o.backend.empty())
        BadOption("--bots needs --training or --backend");
    if (o.autoplay && (!o.headless || o.backend.empty()))
        BadOption("--autoplay needs --headless and --backend");
    // Set last, so the battle scene replaces any --scene value.
    if (o.training)
        o.scene = qel::GameClientUI::BATTLE_SCENE;
    return o;
}

// The script is the user's file but is read as untrusted: its size is bounded, every line is checked
// whole, and a coordinate must be a finite number of pixels a frame could have.
constexpr std::size_t MaxPointerScriptBytes = 1 << 20;
// Also keeps the conversion to int in Push within range for ordinary frame and window sizes.
constexpr float MaxPointerCoordinate = 100'000;

// Reads the whole script before the client starts, so a bad line ends the program with status 2
// rather than in the middle of a run. Events are keyed by frame, and a multimap keeps equal keys
// in insertion order: a down and an up on the same frame play in the order of the file.
std::multimap<long, PointerEvent> ReadPointerScript(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        BadOption("cannot read the pointer script " + file.string());
    // The buffer holds one byte more than the limit. A file of exactly 1048576 bytes passes, while
    // a larger one fills the extra byte and is refused, without ever reading more than that.
    std::string text(MaxPointerScriptBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > MaxPointerScriptBytes)
        BadOption("the pointer script " + file.string() + " is larger than " + std::to_string(MaxPointerScriptBytes) +
                  " bytes");
    std::istringstream lines(text);
    std::multimap<long, PointerEvent> events;
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counted before blank lines and comments are skipped, so the number in an error message
        // matches the line in an editor.
        ++number;
        // getline removes only the line feed; a file with Windows line ends would otherwise keep a
        // carriage return, and its blank lines would not look empty.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A comment needs its # in the first column; after leading spaces the line is parsed as an
        // event and refused.
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        PointerEvent e;
        std::string kind;
        std::string rest;
        // All four fields must be read and a fifth word must not be there: "3 down 10 20" passes,
        // "3 down 10 20 5" is refused.
        const bool read = static_cast<bool>(words >> e.frame >> kind >> e.x >> e.y) && !(words >> rest);
        const auto inRange = [](float v) { return std::isfinite(v) && std::abs(v) <= MaxPointerCoordinate; };
        if (!read || e.frame < 1 || (kind != "down" && kind != "up" && kind != "move") || !inRange(e.x) ||
            !inRange(e.y))
            BadOption(file.string() + ":" + std::to_string(number) +
                      ": expected '<frame> down|up|move <x> <y>' (frame at least 1, x and y within " +
                      std::to_string(static_cast<int>(MaxPointerCoordinate)) + " pixels)");
        // The word was checked above, so whatever is neither down nor up is move.
        e.kind = kind == "down" ? PointerEvent::Kind::Down : kind == "up" ? PointerEvent::Kind::Up : PointerEvent::Kind::Move;
        events.emplace(e.frame, e);
    }
    return events;
}

// Puts a pointer event into SDL's queue as the mouse would, in the window's coordinates.
void Push(qel::ClientHost& host, const PointerEvent& e)
{
    const glm::ivec2 frame = host.GetEngine().RendererBackend().OutputSize();
    // Without a window the drawn frame's size stands in for the window's, which makes both scales
    // 1.
    glm::ivec2 window = frame;
    if (host.Window())
        SDL_GetWindowSize(host.Window(), &window.x, &window.y);
    // The frame is measured in output pixels and the window in SDL's own units, and the two can
    // differ. For a 1080x1920 frame in a 540x960 window both scales are 0.5. An empty frame gets 1
    // instead of a division by zero.
    const float sx = frame.x > 0 ? static_cast<float>(window.x) / static_cast<float>(frame.x) : 1.0f;
    const float sy = frame.y > 0 ? static_cast<float>(window.y) / static_cast<float>(frame.y) : 1.0f;
    const int x = static_cast<int>(e.x * sx);
    // SDL counts y from the top, the script from the bottom, so y is flipped in frame pixels
    // before scaling. With the sizes above, the point (200, 1820) becomes x = 100 and y = (1920 -
    // 1820) * 0.5 = 50.
    const int y = static_cast<int>((static_cast<float>(frame.y) - e.y) * sy);
    SDL_Event event{};
    // SDL_Event is a union: motion and button events keep their position in different members, so
    // each kind must fill its own.
    if (e.kind == PointerEvent::Kind::Move) {
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.type = e.kind == PointerEvent::Kind::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = e.kind == PointerEvent::Kind::Down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

} // namespace

// Returns 0 for a finished run and 1 for a failed start, a failed scene load or a problem noted in
// status; bad options have already ended the process with 2. Early returns happen only before the
// loop or on a failed scene load, while the loop's other ends go through the final screenshot and
// teardown.
int main(int argc, char** argv)
{
    const Options o = Parse(argc, argv);
    std::multimap<long, PointerEvent> script;
    if (o.pointerScript)
        script = ReadPointerScript(*o.pointerScript);
    if (o.headless) {
        // Must come before the host starts SDL, which reads these variables when it picks its
        // drivers. The last argument replaces values the user's environment may already hold.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    const long frames = o.frames.value_or(o.headless ? 120 : 0); // 0: until closed
    const qel::EventToken printing = qel::HeadlessHostLoop::PrintEngineLogToStdout();
    (void)printing;
    // The starting point for the "main menu after" time, so that figure includes the boot and the
    // host's creation.
    const auto started = std::chrono::steady_clock::now();

    // A booting client: the gate of the backend, the game-data types and the bundle cache.
    std::unique_ptr<qel::FileBundleCache> bundleCache;
    if (!o.backend.empty()) {
        // The stored player info is the base: the gate always comes from the command line, while
        // version and environment are filled in only when they are empty.
        qel::PlayerInfo info = qel::PlayerInfo::Load();
        info.gate = o.backend + "/gate";
        if (info.version.empty())
            info.version = "1";
        if (info.env.empty())
            info.env = "local";
        if (o.debugFeatures)
            info.options |= qel::PlayerInfo::DebugFeaturesFlag;
        qel::PlayerInfo::Install(info);
        // The data types have to be registered before the boot reads game data. Unknown types are
        // skipped further down, so a registration forgotten here would not stop the load; its
        // objects would simply be missing.
        qel::RegisterFoundationDataTypes();
        qel::RegisterRulesDataTypes();
        qel::RegisterAppDataTypes();
        qel::RegisterEconomyDataTypes();
        qel::RegisterCollectionDataTypes();
        // Types only the servers read (bot tiers) are skipped.
        qel::DataObjectTypes::SetSkipUnregisteredTypes(true);
        std::string error;
        // The --cache folder wins; only without it is the default root asked for, which can fail
        // and then explains itself in error.
        std::optional<std::filesystem::path> root = o.cache;
        if (!root)
            root = qel::FileBundleCache::DefaultRoot(error);
        if (!root) {
            std::cerr << "qel-client: no bundle cache: " << error << "\n";
            return 1;
        }
        bundleCache = std::make_unique<qel::FileBundleCache>(*root);
        if (!bundleCache->Prepare(error)) {
            std::cerr << "qel-client: " << error << "\n";
            return 1;
        }
        // A raw pointer is handed over, so ownership stays with main. The cache is declared before
        // the host and therefore outlives it.
        qel::RManager::SetBundleCache(bundleCache.get());
    }

    qel::ClientHostOptions hostOptions;
    hostOptions.surface = o.headless ? qel::ClientHostOptions::Surface::Offscreen : qel::ClientHostOptions::Surface::Window;
    hostOptions.dataRoot = o.data;
    // An optional, so the host can be built inside the try block, used after it, and destroyed at
    // a chosen point of the teardown instead of at the end of main.
    std::optional<qel::ClientHost> host;
    try {
        host.emplace(hostOptions);
    } catch (const qel::ClientHostError& e) {
        std::cerr << "qel-client: " << e.what() << "\n";
        return 1;
    }
    // The menu's services (inventory, decks, looks) are components of its scene.
    qel::RegisterEconomyComponents(host->GetEngine().Components());
    qel::RegisterCollectionComponents(host->GetEngine().Components());
    std::cout << "qel-client: " << (o.headless ? "headless" : "window") << ", renderer " << host->RendererName()
              << ", scene " << o.scene << std::endl;
    std::unique_ptr<qel::DebugGui> debugGui;
    qel::Ref<qel::SceneObject> debugHost;
    if (o.debugFeatures) {
        // Loaded again because a run without a backend has not installed any player info yet. With
        // a backend the flag is already set, and setting it twice changes nothing.
        qel::PlayerInfo info = qel::PlayerInfo::Load();
        info.options |= qel::PlayerInfo::DebugFeaturesFlag;
        qel::PlayerInfo::Install(info);
        debugGui = std::make_unique<qel::DebugGui>(host->GetEngine(), host->Renderer(), host->Window());
        qel::SceneObject& object = host->GetEngine().CreateObject("DebugTools");
        // A set reference also serves as the sign, further down, that the developer tools are
        // there.
        debugHost = qel::Ref<qel::SceneObject>(&object);
        object.Add<qel::DebugComponent>();
    }
    // A training battle loads its scene itself (the client mirror, on the first start).
    std::unique_ptr<qel::PackedCardSet> cards;
    std::unique_ptr<qel::TrainingBattle> training;
    std::unique_ptr<qel::FlowTrainingBattles> flowTraining;
    std::unique_ptr<qel::GameController> flow;
    std::shared_ptr<qel::SceneOperation> load;
    std::shared_ptr<qel::ScriptedInput> autoInput;
    std::unique_ptr<qel::AutoPlaySession> autoplay;
    std::vector<std::string> autoSteps; // announced in this frame, shot after it
    qel::FrameCpuStats frameCpu;          // of the autoplay's frames
    // A training battle against the bot: from --training, or from the debug menu's Start Local
    // Battle (with the player's first deck) when no battle runs.
    auto startTraining = [&](qel::TrainingBattle::Options options) -> bool {
        if (!cards) {
            // The game log's warnings and worse reach the output (the boot routes the whole log
            // into the engine log once it exists).
            qel::Log::SetLogMethod(
                [](std::string_view message, qel::Log::Severity severity) {
                    std::cout << qel::Log::SeverityName(severity) << ": " << message << std::endl;
                },
                qel::Log::Severity::Warning);
            try {
                // The bundles folder lies beside the data folder, not in it: for --data /game/data
                // it is /game/Bundles/. The path is made absolute first, because the bare "data"
                // has an empty parent.
                const std::string bundles = (std::filesystem::absolute(o.data).parent_path() / "Bundles/").string();
                cards = std::make_unique<qel::PackedCardSet>(bundles);
                // The texts the battle shows (the boot loads them otherwise).
                qel::PackedCardSet::InstallLocalization(bundles);
            } catch (const std::exception& e) {
                std::cerr << "qel-client: the card set could not be loaded: " << e.what() << "\n";
                return false;
            }
            qel::UIBoardStateManager::AutoTurnEndSetting = [] { return qel::PlayerGameSettings::GetBool("autoTurnEnd"); };
        }
        // The shared templates (messages, numbers, aiming markers) a battle shows; the boot
        // would have made them.
        if (!qel::UIGameInfo::current)
            host->GetEngine().Instantiate("prefabs/UI/UIGameInfo");
        training = qel::TrainingBattle::Start(host->GetEngine(), std::move(options));
        return true;
    };
    if (o.training) {
        qel::TrainingBattle::Options options;
        // Without --seed the field keeps the default of the battle's own options.
        if (o.seed)
            options.seed = *o.seed;
        options.botPlaysLocalSeat = o.bots;
        if (!startTraining(std::move(options)))
            return 1;
    } else {
        if (!o.backend.empty()) {
            // The application flow the boot hands over to, for the whole run.
            qel::GameController::Services services;
            services.engine = &host->GetEngine();
            // The device service is optional: it is handed over only if it has been registered.
            if (qel::GameContext::Instance().Has<qel::IDeviceInfo>())
                services.device = qel::GameContext::Instance().Get<qel::IDeviceInfo>();
            flowTraining = std::make_unique<qel::FlowTrainingBattles>(host->GetEngine(), o.bots);
            // The controller only knows this callback; the battle itself is started by
            // flowTraining, which therefore has to exist before anyone can call it.
            services.startBotGame = [&](const qel::GameController::Deck& deck, const qel::BattleCustomization& look,
                                        const qel::AIBotConfig& bot) { flowTraining->Start(deck, look, bot); };
            // An online start connects to the battle server on the host's timers and I/O thread.
            services.makeBattleSession = [&host]() -> std::unique_ptr<qel::IBattleSession> {
                return std::make_unique<qel::OnlineBattleSession>(qel::CardsNetworkGame::Host{
                    host->GetEngine(), host->Timers(), host->IoContext().get_executor()});
            };
            flow = std::make_unique<qel::GameController>(std::move(services));
            // The two refer to each other, so the link back to the controller can be made only
            // after both exist.
            flowTraining->Attach(*flow);
        }
        if (o.autoplay) {
            // The pointer is the session's, from the first scene on (the tap dispatchers take the
            // input when they wake).
            autoInput = std::make_shared<qel::ScriptedInput>();
            qel::GameContext::Instance().Add<qel::IGameInput>(autoInput);
            autoplay = std::make_unique<qel::AutoPlaySession>(host->GetEngine(), *autoInput);
            // Steps are collected instead of shot at once: they can be announced before the frame
            // has run, and the picture should show its result.
            autoplay->OnStep = [&](const std::string& step) {
                std::cout << "qel-client: autoplay " << step << std::endl;
                autoSteps.push_back(step);
            };
        }
        // The operation is kept because a load can fail during a later frame; the loop checks its
        // state.
        load = host->LoadScene(o.scene);
    }
    if (debugHost) {
        // This callback is stored globally but captures main's locals by reference, so it is
        // cleared before teardown.
        qel::DebugComponent::DefaultDebugActions::StartBattle = [&](const qel::MatchMakingResult&,
                                                                   const qel::MatchInfoData& match) {
            // Pressed inside the GUI pass: the battle starts at the top of the next frame.
            qel::VantorMainThreadDispatcher::Instance().Invoke([&, match] {
                // Tested when the call runs, not when it is queued: with two presses in one frame
                // the second one finds the battle the first has started.
                if (training) {
                    qel::EngineLog::LogWarning("Start Local Battle: a battle is running already");
                    return;
                }
                qel::TrainingBattle::Options options;
                options.localDeck = match.deck;
                if (startTraining(std::move(options)))
                    std::cout << "qel-client: local battle " << match.token << " against "
                              << match.opponent_player.nickname << std::endl;
            });
        };
    }

    int status = 0;
    auto activeScene = [&]() -> std::string { return host->GetEngine().Scenes().ActiveScene().Name(); };
    // Gives an empty text when there is no loader or its work is complete, so the end of loading
    // also counts as a change of state in the loop.
    auto loadingStep = [&]() -> std::string {
        qel::GameLoader* loader = qel::GameLoader::Current().Get();
        if (!loader || !loader->LoadResult() || loader->LoadResult()->Completed())
            return {};
        const auto progress = loader->LoadResult()->ProgressInfo();
        return progress ? progress->GetProgressName() : std::string();
    };
    // Writes the current frame as a PNG named after scene, frame number and step: MainMenu at
    // frame 120 gives MainMenu-frame-000120.png, and a step "a b" adds "-a-b". The zero padding
    // keeps files of a scene in frame order when sorted by name. Callers must have checked that
    // screenshotDir is set.
    auto shoot = [&](long frame, const std::string& step = {}) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%06ld", frame);
        // The active scene has no name until one is loaded; the requested name is used until then.
        std::string scene = activeScene();
        if (scene.empty())
            scene = o.scene;
        std::string suffix = step;
        std::replace(suffix.begin(), suffix.end(), ' ', '-');
        const std::filesystem::path file =
            *o.screenshotDir / (scene + "-" + name + (suffix.empty() ? "" : "-" + suffix) + ".png");
        if (autoplay)
            host->GetEngine().Render(); // the session draws only the frames it writes
        if (!host->SaveScreenshot(file)) {
            std::cerr << "qel-client: could not write " << file << "\n";
            // A failed write doesn't stop the run; it only shows in the exit status.
            status = 1;
        }
    };
    Uint64 last = SDL_GetPerformanceCounter();
    long frame = 0;
    // Several rules can ask for a picture of the same frame; comparing with this number avoids
    // writing it twice. Frames count from 1, so -1 matches none.
    long lastShot = -1;
    std::string shownState;   // scene and loading step of the last frame
    long changedAt = -1;      // the frame in which they last changed
    bool menuReported = false;
    constexpr long MidwayShotDelay = 10;
    long midwayAt = -1;       // the first frame whose loading step's bar was between empty and full
    // The autoplay's frames: 1/60 s of game time each, at most ten of them per 1/60 s of wall time.
    constexpr std::chrono::nanoseconds AutoplayFrameTime(1'000'000'000 / 600);
    const auto autoplayStart = std::chrono::steady_clock::now();
    // Zero means no limit, and the loop then ends only through one of the breaks or the
    // failed-scene return inside it.
    while (frames == 0 || frame < frames) {
        // Counted up first, so the first frame is 1, the smallest number a pointer script may use.
        ++frame;
        // Finds the events of exactly this frame and queues them before the engine runs it.
        auto [first, end] = script.equal_range(frame);
        for (auto it = first; it != end; ++it)
            Push(*host, it->second);
        float dt = 1.0f / 60;
        if (!o.headless) {
            const Uint64 now = SDL_GetPerformanceCounter();
            // The step is capped at 0.1 s: after a stall of 2 s, such as a window being dragged,
            // the game moves on by 0.1 s instead of jumping.
            dt = std::min(0.1f, static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency()));
            last = now;
        }
        // By frame 2 the debug object has been through one whole engine frame, so its components
        // have had the chance to start before they are asked to open something.
        if (frame == 2 && debugHost) {
            if (o.debugOpen == "menu")
                qel::GameContext::Instance().Get<qel::IMessagingCenter>()->Send(qel::DebugComponent::ShowMessage{});
            else if (o.debugOpen == "console") {
                if (auto* actions = debugHost->Get<qel::DebugConsoleActions>())
                    actions->ShowConsole();
            } else if (o.debugOpen == "inspector") {
                if (auto* inspector = debugHost->Get<qel::Inspector>())
                    inspector->StartInspector();
            }
        }
        // Runs before the engine frame, so the pointer input it sets is there for that frame.
        if (autoplay)
            autoplay->Update();
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        timespec cpuBefore{};
        // The thread's CPU clock leaves out time spent sleeping and the work of other threads, so
        // the figures measure the frame's own cost.
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuBefore);
        // The second argument is false under autoplay: the frame is simulated but not drawn, and
        // shoot renders the few that are written.
        host->Frame(dt, !autoplay);
        if (autoplay) {
            timespec cpuAfter{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuAfter);
            const auto phase = autoplay->CurrentPhase();
            // Battle and result frames are counted apart from the rest. The time is in
            // milliseconds, and the nanosecond part may be negative: from 1 s 999000000 ns to 2 s
            // 1500000 ns gives 1000 - 997.5 = 2.5 ms.
            frameCpu.Add(phase == qel::AutoPlaySession::Phase::Battle || phase == qel::AutoPlaySession::Phase::Result,
                         static_cast<double>(cpuAfter.tv_sec - cpuBefore.tv_sec) * 1e3 +
                             static_cast<double>(cpuAfter.tv_nsec - cpuBefore.tv_nsec) / 1e6);
            for (const std::string& step : autoSteps)
                if (o.screenshotDir) {
                    // Steps announced in the same frame show the same picture, but the step in the
                    // name gives each a file of its own.
                    shoot(frame, step);
                    lastShot = frame;
                }
            // Cleared even when no pictures are taken, or the list would grow through the whole
            // session.
            autoSteps.clear();
            // Checked after the steps' pictures, so the last step is still written before the loop
            // ends.
            if (autoplay->Done()) {
                std::cout << "qel-client: autoplay done after " << frame << " frames, " << autoplay->Drags()
                          << " drags, " << autoplay->Taps() << " taps" << std::endl;
                rusage usage{};
                getrusage(RUSAGE_SELF, &usage);
                // Linux reports ru_maxrss in kilobytes, hence the division by 1024 for megabytes.
                std::cout << "qel-client: frame cpu (not drawn) " << frameCpu.Summary() << "; peak rss "
                          << usage.ru_maxrss / 1024 << " MB" << std::endl;
                break;
            }
        }
        if (!o.backend.empty()) {
            // Scene and loading step are joined into one text, so a change of either is found with
            // a single comparison.
            const std::string state = activeScene() + "|" + loadingStep();
            if (state != shownState) {
                shownState = state;
                changedAt = frame;
            }
            if (!menuReported && activeScene() == "MainMenu") {
                menuReported = true;
                const double seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                std::cout << "qel-client: main menu after " << seconds << " s (frame " << frame << ")" << std::endl;
            }
            if (qel::GameLoader* loader = qel::GameLoader::Current().Get(); loader && midwayAt < 0)
                if (const auto progress = loader->LoadResult()->ProgressInfo(); progress && progress->GetMax() > 0) {
                    const float share = progress->GetCurrent() / progress->GetMax();
                    // Catches the loading bar visibly part full: 30 of 100 gives 0.3 and counts, 2
                    // of 100 does not. Only the first such frame is remembered, because midwayAt
                    // is then no longer negative.
                    if (share > 0.05f && share < 0.95f)
                        midwayAt = frame;
                }
            // One frame after a change, so the new state has drawn itself once; the bar found
            // mid-way a few frames later, once it has caught up with the numbers.
            if (o.screenshotDir && (changedAt == frame - 1 || midwayAt == frame - MidwayShotDelay) &&
                lastShot != frame) {
                shoot(frame);
                lastShot = frame;
            }
        }
        if (autoplay) {
            // The match runs on the servers' clocks: an unpaced headless frame can be a few
            // microseconds, and a wait for the servers would then eat any frame budget.
            const auto due = autoplayStart + frame * AutoplayFrameTime;
            // The deadline is counted from the start of the run, not from the previous frame:
            // frame 600 is not finished before 1 s has passed, which is 10 s of game time. Frames
            // after a slow one therefore don't wait until the schedule has caught up.
            if (std::chrono::steady_clock::now() < due)
                std::this_thread::sleep_until(due);
        } else if (!o.headless) {
            // A windowed run paces itself to the frame rate the boot asked for.
            const int target = host->GetEngine().Time().TargetFrameRate();
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                                 static_cast<double>(SDL_GetPerformanceFrequency());
            // Only the rest of the frame's time is waited. At 60 frames per second with 5 ms
            // spent, 11.67 ms remain and SDL_Delay gets 11, since it takes whole milliseconds. A
            // target of zero or less turns the wait off.
            if (target > 0 && spent < 1.0 / target)
                SDL_Delay(static_cast<Uint32>((1.0 / target - spent) * 1000));
        }
        // load is null for a training start, which loads its scene by itself.
        if (load && load->GetState() == qel::SceneOperation::State::Failed) {
            std::cerr << "qel-client: the scene " << o.scene << " could not be loaded: " << load->Error() << "\n";
            return 1;
        }
        // The zero test comes before the remainder, which would otherwise divide by zero for
        // --screenshot-every 0.
        if (o.screenshotDir && o.screenshotEvery > 0 && frame % o.screenshotEvery == 0 && lastShot != frame) {
            shoot(frame);
            lastShot = frame;
        }
        if (host->QuitRequested())
            break;
        // Applies to battles started by --training or the debug menu; those from the application
        // flow are held by flowTraining and don't end the client here.
        if (o.bots && training) {
            // The debug board check whenever the battle has settled; the end once shown.
            std::string difference;
            // An empty result means there was nothing to compare, and 0 means the boards agree.
            // Only a real difference marks the run as failed, and the battle still plays on.
            if (const std::optional<int> differences = training->CompareBoards(&difference); differences && *differences) {
                std::cout << "qel-client: the shown board differs from the authority's: " << difference << std::endl;
                status = 1;
            }
            qel::Board* board = training->Client().GetClientBoard();
            // The authority may finish before the client has shown the last actions, so the shown
            // board must be complete and its queue empty too. Ending earlier would cut the final
            // moves from the run and its last screenshot.
            if (training->AuthorityCompleted() && board != nullptr && board->IsCompleted() &&
                board->BattleQueue.IsEmpty()) {
                const qel::Hero* winner = board->Winner();
                // Player 1's hero is taken as the local side: if it is the winner the battle is
                // reported as won, any other hero means lost, and no winner means a draw.
                std::cout << "qel-client: battle " << training->Seed() << " over after " << frame << " frames, "
                          << (winner == nullptr ? "a draw" : winner == board->Player1Hero() ? "won" : "lost")
                          << std::endl;
                break;
            }
        }
    }
    // Every way out of the loop by break or frame limit arrives here, so the last frame is written
    // unless it already was.
    if (o.screenshotDir && lastShot != frame)
        shoot(frame);
    std::cout << "qel-client: " << frame << " frames" << std::endl;
    // Reached when the frame limit or a quit request came first; a session cut short counts as a
    // failure.
    if (autoplay && !autoplay->Done()) {
        std::cout << "qel-client: autoplay did not finish" << std::endl;
        status = 1;
    }
    // Cleared first, because the callback refers to locals that the following lines destroy.
    qel::DebugComponent::DefaultDebugActions::StartBattle = {};
    // The tools, battles, session and flow were all built on the host's engine, renderer or
    // services, so they go before it. The order is spelled out because the debug object and the
    // other locals would otherwise fall in reverse order of declaration.
    debugGui.reset();
    training.reset();
    flowTraining.reset();
    autoplay.reset();
    flow.reset();
    host.reset();
    return status;
}
