#pragma once

#include "engine/core/Ref.h"
#include "engine/prefabs/AssetPath.h"
#include "ui/widgets/DirtyWidget.h"

#include <string>

namespace qel {

class SceneObject;

// One emote of the emote panel: its picture. Main thread only.
struct EmoteElementData {
    std::string id;  // the emote item's unique kind
    AssetPath image; // the item's picture
    bool operator==(const EmoteElementData&) const = default;
};

class EmoteElementUI final : public DirtyWidget<EmoteElementData> {
public:
    using Data = EmoteElementData;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Validate() override;

private:
    Ref<SceneObject> image; // carries the sprite renderer
};

} // namespace qel
