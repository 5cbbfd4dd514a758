#pragma once

#include "ui/input/PointerGestures.h"

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <string>

namespace qel {

class Engine;
class ScriptedInput;
class SeatAutoPlayer;

// One headless session played as a person plays it, by taps and drags through the scripted input
// that stands in for the platform's (registered as IGameInput before the first scene wakes):
// in the arena the battle button (and, when the preparation screen opens instead of the search,
// its battle button), then the battle with the seat played by the rules' bot (SeatAutoPlayer),
// the result panel's continue button, and the arena again, where the session is done. Buttons
// are found by their objects' names in the authored screens and touched at their colliders.
//
// Each step is announced once through `OnStep` ("arena", "search", "battle", "turn <n>" every
// fifth turn, "result", "ratings <own> <opponent's>" once the panel shows both ratings or after
// waiting for them, "back"), for screenshots and logs. Main thread only; `engine` and `input` outlive the session.
class AutoPlaySession {
public:
    enum class Phase { Menu, Searching, Battle, Result, Back, Done };

    AutoPlaySession(Engine& engine, ScriptedInput& input);
    ~AutoPlaySession();
    AutoPlaySession(const AutoPlaySession&) = delete;
    AutoPlaySession& operator=(const AutoPlaySession&) = delete;

    // Once a frame, before the frame's step.
    void Update();

    Phase CurrentPhase() const { return _phase; }
    bool Done() const { return _phase == Phase::Done; }
    // The seat's gestures in the battle.
    int Drags() const;
    int Taps() const;

    std::function<void(const std::string& step)> OnStep;

private:
    // Taps the active object at `path` once it has stood still on screen for a few frames; true
    // when the tap was started.
    bool TapWhenSettled(const char* path);
    void Enter(Phase phase, const char* step);

    Engine& _engine;
    PointerGestures _gestures;
    std::unique_ptr<SeatAutoPlayer> _seat;
    Phase _phase = Phase::Menu;
    int _settled = 0;      // frames the next button has been on screen unmoved
    glm::vec2 _lastPoint{0.0f};
    bool _arenaShown = false;
    int _shownTurn = -1;
    int _sinceTap = 0;     // frames since the last tap of the menu
    int _resultFrames = 0; // frames the result panel has been watched for the ratings
    bool _ratingsShown = false;
    bool _tappedPrepare = false;
    int _drags = 0;
    int _taps = 0;
};

} // namespace qel
