#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace qel {

class ProgressBar;
class SceneObject;

// The menu header's rating panel, redrawn every frame: the local rating (hidden while unknown,
// below 0), the progress towards the next rating goal with that goal's rewards, or the league
// once every goal is reached, the league's icon and a claim button while rewards wait. The claim
// button opens the rating rewards through the player-action gate. Main thread only.
class PlayerLeagueWidget final : public Component {
public:
    void VisitFields(FieldVisitor& visitor) override;

    Ref<SceneObject> ratingText;  // carries an ITextComponent
    Ref<ProgressBar> progressBar;
    Ref<SceneObject> itemsCanvas; // children: IconCountItem_Canvas reward slots
    Ref<SceneObject> claimButton; // carries a Button
    Ref<SceneObject> leagueIcon;  // carries an ISpriteView
    Ref<SceneObject> leagueText;  // carries an ITextComponent

protected:
    void OnWake() override;
    void OnFrame() override;
};

} // namespace qel
