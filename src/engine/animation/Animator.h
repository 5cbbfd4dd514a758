#pragma once

#include "engine/core/Ref.h"
#include "engine/maths/Colour.h"
#include "engine/prefabs/AssetPath.h"
#include "engine/scene/Component.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

class ISpriteColour;
class ISpriteView;

// A rule of an Animator: while `parameter` lies in [minimum, maximum] (a bool counts 1 when set,
// 0 when not, so the defaults mean "is set"), the target shows `sprite` (when given) and takes
// `tint` (when `useTint`).
struct AnimatorRule {
    std::string parameter;
    float minimum = 0.5f;
    float maximum = 3.4e38f;
    AssetPath sprite;
    bool useTint = false;
    Colour tint;
    void VisitFields(FieldVisitor& visitor);
};

// The named state of a view ("isTarget", "isIdle", "isAlly", "isDestroyed", "time_remaining"
// ...): bool and float parameters that views set and tests read back. Optional authored rules
// turn the state into a look on `target` (an object with a sprite view, this object when not
// set): in the frame after a change, the last matching rule's sprite and tint apply; where no
// rule sets them, the authored resting `sprite` (when given) and the tint the target had when
// the animator woke come back. Reading a parameter never set gives false / 0. Owned by its
// object; main thread only.
class Animator final : public Component {
public:
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;
    // The names set so far, sorted.
    std::vector<std::string> ParameterNames() const;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnWake() override;
    void OnFrame() override;

private:
    SceneObject* TargetObject() const;
    void ApplyRules();

    std::vector<AnimatorRule> _rules;
    Ref<SceneObject> _target;
    AssetPath _sprite;                                  // the resting picture; empty: left alone
    std::map<std::string, float, std::less<>> _values; // bools as 0 / 1
    bool _dirty = false;
    std::optional<Colour> _restTint;                    // the target's tint at wake
    std::string _shown;                                 // the picture the rules last showed
};

} // namespace qel
