#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "foundation/async/AsyncOpResult.h"

#include <cstdint>
#include <memory>
#include <string>

#include <boost/describe/enum.hpp>
#include <glm/vec2.hpp>

namespace qel {

// A sprite progress bar: a background of `dimensions`, a fill growing from the left edge and a
// label. Setters set the redraw flag; the next per-frame step redraws. The stored value may lie
// outside [0, maximum] (a lowered maximum does not re-clamp it, a negative value is kept); the
// drawn fill is clamped to the bar. Main thread only.
class ProgressBar final : public Component {
public:
    enum class TextModes : std::int32_t { None = 0, Percent = 1, Value = 2, Custom = 3 };
    BOOST_DESCRIBE_NESTED_ENUM(TextModes, None, Percent, Value, Custom)

    glm::vec2 dimensions{4.8f, 1.2f};
    TextModes textMode = TextModes::Percent;
    float value = 0.33f;
    float maximum = 1;
    Ref<SceneObject> background; // carries an ISpriteView
    Ref<SceneObject> fill;       // carries an ISpriteView; its pivot at its centre
    Ref<SceneObject> text;       // carries an ITextComponent (and an ITextArea)
    bool isOutdated = true;
    std::string Text;            // the label of Custom

    float Value() const { return value; }
    // Clamped to at most the current maximum.
    void SetValue(float v);
    float Maximum() const { return maximum; }
    // Values that are not positive are ignored.
    void SetMaximum(float m);
    TextModes TextMode() const { return textMode; }
    void SetTextMode(TextModes mode);
    glm::vec2 Dimensions() const { return dimensions; }
    void SetDimensions(glm::vec2 d);

    // The label the bar shows for its current values ("" for None).
    std::string LabelText() const;
    // The drawn share of the bar, in [0, 1].
    float FillRatio() const;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnFrame() override;

private:
    void Redraw();
};

// Shows the progress of a long operation on a bar: its name, current and maximum values, and
// its text (the percentage when it has none). Main thread only.
class LoadingProgressBar final : public Component {
public:
    Ref<ProgressBar> progressBar;
    Ref<SceneObject> progressName; // carries an ITextComponent
    std::shared_ptr<AsyncOpResult::IProgressInfo> Progress;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnFrame() override;
};

} // namespace qel
