#pragma once

#include "engine/core/Ref.h"
#include "foundation/data/GameItemCount.h"
#include "ui/widgets/DirtyWidget.h"

#include <vector>

namespace qel {

class SceneObject;

// A list of prices shown as one text: each entry's label joined by the localized separator.
// Without prices the label is left as it is. Main thread only.
class MultipleCostUI : public DirtyWidget<std::vector<GameItemCount>> {
public:
    static constexpr const char* SEPARATOR = "MultipleCostUI::Separator";

    void VisitFields(FieldVisitor& visitor) override;

    Ref<SceneObject> label; // carries an ITextComponent

protected:
    void Validate() override;
};

} // namespace qel
