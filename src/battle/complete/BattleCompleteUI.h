#pragma once

#include "engine/core/Ref.h"
#include "engine/maths/Colour.h"
#include "engine/prefabs/AssetPath.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace qel {

class Board;
class SceneObject;
struct BoardGameCompletedEvent;

// One player's pad on the result panel: the rating, its change ("+" above 0) and up to three
// score icons. Main thread only.
class BattleCompleteScorePadUI final : public Component {
public:
    void Attach(int rating, int ratingDelta, int score);
    void VisitFields(FieldVisitor& visitor) override;

private:
    Ref<SceneObject> ratingDeltaText;
    Ref<SceneObject> ratingText;
    std::vector<Ref<SceneObject>> scoreIcons;
    AssetPath fillIcon;
    AssetPath emptyIcon;
    // The change's colour: a gain (or none) and a loss.
    Colour ratingGainColour{0.6f, 1, 0.6f, 1};
    Colour ratingLossColour{1, 0.45f, 0.35f, 1};
};

// The result panel of the battle scene. When the board reports the end, the loser's castle and
// towers play their destruction and the panel shows `showDelay` seconds later (at once for a
// draw or the local player's surrender): a victory, defeat or draw banner and text and both
// score pads. It then asks the inbox for the match result at once and 2, 5, 9, 14 and 20 s
// later, and fills the pads' ratings in the first frame the result for this battle is known.
// Continue ends the battle. The board and the views belong to the battle view; the delayed show
// runs on the UI facade (the hidden panel cannot run routines) and asks for the current board
// view again when it wakes. Main thread only.
class BattleCompleteUI final : public Component {
public:
    void OnGameCompleted(const BoardGameCompletedEvent& message);
    // A board was attached to the view: the panel hides, and a show still waiting is dropped.
    void OnBoardAttached();
    void Show();
    void CompleteGame();

    std::string VictoryText() const;
    std::string DefeatText() const;
    std::string DrawText() const;
    std::string ButtonText() const;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnWake() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    static Routine DelayedShow(Ref<BattleCompleteUI> panel, int attachment);
    Routine PullAgain();
    void Pull();

    Ref<SceneObject> continueButton;
    Ref<SceneObject> resultText;
    Ref<SceneObject> resultBanner;
    Ref<BattleCompleteScorePadUI> player1Score;
    Ref<BattleCompleteScorePadUI> player2Score;
    AssetPath drawBanner;
    AssetPath victoryBanner;
    AssetPath defatBanner;
    float showDelay = 5.0f;
    std::string victoryText;
    std::string defeatText;
    std::string drawText;
    std::string buttonText;
    bool _subscribed = false;
    bool _started = false;
    int _attachments = 0; // boards attached to the view so far
};

} // namespace qel
