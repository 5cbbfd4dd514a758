#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace qel {

class IconCountItem_Canvas;
class LocalizeTextComponent;
class ProgressBar;
class SceneObject;

// The menu header's season panel, redrawn every frame from the season-quest service: the
// current quest's progress, its base and battle-pass awards while nothing waits to be claimed,
// the day and the season's name; "loading" without a quest. A quest naming an award the list
// lacks leaves the panel as it was for that frame. The claim button opens the season quests
// through the player-action gate. Nothing without the service. Main thread only.
class SeasonQuestsWidget final : public Component {
public:
    void VisitFields(FieldVisitor& visitor) override;

    Ref<ProgressBar> progressBar;
    Ref<SceneObject> claimButton; // carries a Button
    Ref<IconCountItem_Canvas> baseAwardCanvas;
    Ref<IconCountItem_Canvas> battlepassAwardCanvas;
    Ref<LocalizeTextComponent> levelText;
    Ref<LocalizeTextComponent> seasonNameText;
    Ref<SceneObject> loadingText;
    Ref<SceneObject> seasonInfo;
    Ref<SceneObject> rewardsCanvas;

protected:
    void OnWake() override;
    void OnFrame() override;
};

} // namespace qel
