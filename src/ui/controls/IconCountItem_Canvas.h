#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace qel {

// A canvas icon with a count label: "<countPrefix><count>", hidden for counts below 2. The label
// redraws in the next frame after Count changes (and in the first). Main thread only.
class IconCountItem_Canvas final : public Component {
public:
    std::int32_t Count() const { return count; }
    void SetCount(std::int32_t value);
    const Ref<SceneObject>& Icon() const { return icon; }
    void SetIcon(Ref<SceneObject> value) { icon = std::move(value); }

    void VisitFields(FieldVisitor& visitor) override;

    Ref<SceneObject> icon;          // the canvas image
    Ref<SceneObject> text;          // carries the ITextComponent of the label
    std::string countPrefix = "\u00D7 ";
    std::int32_t count = 0;

protected:
    void OnFrame() override;

private:
    bool isOutdated = true;
};

} // namespace qel
