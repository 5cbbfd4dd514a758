/*
 * Refuses an object without a sprite view when the chain is built, then sets the sprite's draw
 * size and local position from each box applied.
 */
#include "ui/layout/LayoutSprite.h"

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/views/ISpriteView.h"

#include <stdexcept>

namespace qel {
namespace {

class SpriteDestination final : public IDestination {
public:
    explicit SpriteDestination(SceneObject& object) : _transform(object) {}
    void ApplyBounds(const Bounds& box) override
    {
        // The sprite view may have gone since the chain was built, so it is looked up at each
        // call, and a missing one ends the call with nothing changed.
        SceneObject* o = _transform.Get();
        auto* sprite = o ? o->Get<ISpriteView>() : nullptr;
        if (!sprite)
            return;
        const glm::vec3 size = box.Size();
        sprite->SetDrawSize({size.x, size.y});
        Transform& t = o->GetTransform();
        t.SetLocalPosition({box.center.x, box.center.y, t.LocalPosition().z});
    }

private:
    Ref<SceneObject> _transform; // the object carrying the sprite view
};

} // namespace

std::unique_ptr<IDestination> LayoutSprite::GetDestination()
{
    if (!Owner().Get<ISpriteView>())
        throw std::invalid_argument("No sprite to lay out");
    return std::make_unique<SpriteDestination>(Owner());
}

} // namespace qel
