#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <functional>
#include <optional>
#include <vector>

namespace qel {

class AvatarItem;
class CardDescription;
class LocalizeTextComponent;
class ProgressBar;
class SceneObject;

// The menu header's player panel, redrawn every frame: the local player's name and avatar and
// how much of the playable card pool the inventory holds ("owned" on the bar, "/pool" beside
// it). The pool is read once, on the first frame. Main thread only.
class PlayerWidget final : public Component {
public:
    // The player's current avatar; installed by the customization (none: no avatar shown).
    static void SetCurrentAvatar(std::function<const AvatarItem*()> current);

    void VisitFields(FieldVisitor& visitor) override;

    Ref<SceneObject> nameText;   // carries an ITextComponent
    Ref<SceneObject> avatar;     // carries an ISpriteView
    Ref<LocalizeTextComponent> cardsAvailable;
    Ref<SceneObject> cardsPlayableText; // carries an ITextComponent
    Ref<ProgressBar> progressBar;

protected:
    void OnFrame() override;

private:
    std::optional<std::vector<const CardDescription*>> _playableCards;
};

} // namespace qel
