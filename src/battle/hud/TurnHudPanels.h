#pragma once

#include "engine/core/Ref.h"
#include "ui/widgets/Widget.h"

#include <cstdint>
#include <memory>

namespace qel {

class Animator;
class Board;
class Button;
class GenericTapListener;
class SceneObject;

// The small panels of the battle screen around the board. Each reads the current board view
// and its attached board (owned by the client mirror) and never changes the board: input goes
// through the player-action gate or to Player::BattleServer. Main thread only.

// The end-turn button: shown only in the local player's turn; a click asks the gate for
// "EndTurn" and then the battle loop's end-turn request.
class EndTurnPanelUI final : public Component {
public:
    void EndTurnClick();
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnWake() override;
    void OnFrame() override;

private:
    Ref<SceneObject> endTurnButton;
};

// The turn timer bar: shown when fewer than 17 s remain of the local player's turn (45 s of the
// opponent's) and the configuration shows the timer, and always while the mulligan clock runs
// (15 s scale). The fill shrinks from 8.13 to 0.16 world units as the time runs to 1.5 s.
class TimerUI final : public Component {
public:
    static constexpr float TIME_THRSH_PLAYER = 17.0f;
    static constexpr float TIME_THRSH_OPPONENT = 45.0f;
    static constexpr float TIME_THRSH_MULLIGAN = 15.0f;
    static constexpr float TIME_THRSH_MIN = 1.5f;
    static constexpr float FILL_MIN = 0.16f;
    static constexpr float FILL_MAX = 8.13f;
    static constexpr const char* ANIMATOR_PARAM_NAME = "time_remaining";

    // The fill width for `remaining` seconds on a scale of `threshold` seconds.
    static float FillWidth(float remaining, float threshold);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnFrame() override;

private:
    Ref<SceneObject> fillBack;
    Ref<SceneObject> fill;
    Ref<SceneObject> marker;
    Ref<Animator> fillAnimator;
    Ref<Animator> markerAnimator;
};

// The round counter: hidden in round 0 (the mulligan), the round number from round 1 on.
class RoundPanelUI final : public Component {
public:
    ~RoundPanelUI() override;
    void Refresh();

protected:
    void OnWake() override;
    void OnDestroyed() override;

private:
    void OnBoardReady();
    Ref<SceneObject> _text; // the child "roundCount"
    std::shared_ptr<RoundPanelUI*> _token;
    bool _subscribed = false;
};

// Both players' battle scores, every frame.
class ScorePanelUI final : public Component {
public:
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnFrame() override;

private:
    Ref<SceneObject> myScore;
    Ref<SceneObject> enemyScore;
};

// The mulligan panel: "{0}/{1}" swaps made of 2 and the finish button; hides itself once the
// local player's mulligan is complete.
class MulliganUI final : public Component {
public:
    void OnClick();
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnWake() override;
    void OnFrame() override;

private:
    Ref<Button> StartButton;
    Ref<SceneObject> MulliganCountText;
};

// The reconnect notice: shown exactly while the battle authority reports Disconnected. Its
// check runs from the main-thread dispatcher, so it goes on while the notice is hidden.
class ReconnectUI final : public Component {
public:
    ~ReconnectUI() override;

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    void Check();
    std::uint64_t _updateToken = 0;
};

// The settings button: a tap opens the settings popup.
class SettingsButtonUI final : public Component {
public:
    void ShowSettings();

protected:
    void OnWake() override;
};

} // namespace qel
