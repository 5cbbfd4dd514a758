/*
 * Refuses an unsuitable object while the chain is built, then moves and sizes its rectangle each
 * time a box is applied.
 */
#include "ui/layout/LayoutRectTransform.h"

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "ui/layout/IUiRectangle.h"

#include <stdexcept>

namespace qel {
namespace {

class RectTransformDestination final : public IDestination {
public:
    RectTransformDestination(SceneObject& object, glm::vec2 scale) : _transform(object), _scale(scale) {}
    void ApplyBounds(const Bounds& box) override
    {
        // The object and its rectangle are looked up anew at each call; once either is gone, the
        // box is dropped silently.
        SceneObject* o = _transform.Get();
        auto* rect = o ? o->Get<IUiRectangle>() : nullptr;
        if (!rect)
            return;
        Transform& t = o->GetTransform();
        t.SetPosition({box.center.x, box.center.y, t.Position().z});
        const glm::vec3 size = box.Size();
        // With a scale of 2, a box 6 wide gives a rectangle size of 3.
        rect->SetRectSize({size.x / _scale.x, size.y / _scale.y});
    }

private:
    Ref<SceneObject> _transform; // the object carrying the rectangle
    glm::vec2 _scale;
};

} // namespace

std::unique_ptr<IDestination> LayoutRectTransform::GetDestination()
{
    if (!Owner().Get<IUiRectangle>())
        throw std::invalid_argument("No UI rectangle to lay out");
    // The scale becomes a divisor in ApplyBounds, so zero is refused here, before a destination
    // exists.
    const glm::vec3 scale = GetTransform().LocalScale();
    if (scale.x == 0 || scale.y == 0)
        throw std::invalid_argument("UI rectangle of zero scale");
    return std::make_unique<RectTransformDestination>(Owner(), glm::vec2(scale.x, scale.y));
}

} // namespace qel
