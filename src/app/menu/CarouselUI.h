#pragma once

#include "app/menu/CarouselRing.h"
#include "engine/core/Engine.h"
#include "engine/prefabs/AssetPath.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "ui/widgets/DirtyWidget.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace qel {

// A ring of data items shown on a fixed row of anchor slots (`positions`, left to right) that
// rolls one step left or right. Slot i shows item (i + Shift) modulo the item count; the first
// and the last slot are hidden wings. Each element is made from `elementTemplate` under
// `container` and carries a DirtyWidget<T>, which gets its item as data. Elements belong to the
// scene under the container; the carousel keeps one per slot and destroys the ones a roll drops
// as soon as their animation has ended. Empty data leaves the elements' data as it was.
// Main thread only.
template <class T>
class CarouselUI : public DirtyWidget<std::vector<T>> {
public:
    CarouselUI() : _ring(*this, [this]() { return CreateElement(container ? container->GetTransform() : this->GetTransform()); }) {}

    std::int32_t Shift() const { return _shift; }
    // Stores the offset and redraws without animation.
    void SetShift(std::int32_t shift)
    {
        _shift = shift;
        this->MarkDirty();
    }
    bool IsTweening() const { return _ring.IsTweening(); }

    // One step with animation: the row slides left, the right wing comes into view.
    void RollLeft()
    {
        _ring.ShiftLeft(positions);
        ++_shift;
        _startRoll = true;
        this->MarkDirty();
    }
    // The mirror of RollLeft.
    void RollRight()
    {
        _ring.ShiftRight(positions);
        --_shift;
        _startRoll = true;
        this->MarkDirty();
    }

    // The element of each slot, left to right.
    const std::list<Ref<SceneObject>>& Elements() const { return _ring.Elements(); }
    // The index of the item a slot shows for `count` items (none without items).
    std::optional<std::size_t> ItemOfSlot(std::size_t slot, std::size_t count) const
    {
        if (count == 0)
            return std::nullopt;
        const auto n = static_cast<std::int64_t>(count);
        const std::int64_t offset = ((_shift % n) + n) % n;
        return static_cast<std::size_t>((static_cast<std::int64_t>(slot) + offset) % n);
    }

    void VisitFields(FieldVisitor& visitor) override
    {
        visitor.Field("positions", positions);
        visitor.Field("container", container);
        visitor.Field("elementTemplate", elementTemplate);
        visitor.Field("tweenTime", tweenTime);
    }

    std::vector<Ref<SceneObject>> positions; // anchor objects, one per slot
    Ref<SceneObject> container;              // where elements are made; none: the carousel's object
    AssetPath elementTemplate;
    float tweenTime = 0.3f;

protected:
    void OnWake() override { _ring.Build(positions); }
    // Hidden or destroyed, the carousel's routines stop: what they would dispose goes now.
    void OnDisabled() override { _ring.DisposePendingNow(); }

    void Validate() override
    {
        const std::vector<T>& items = this->data();
        if (!items.empty()) {
            std::size_t slot = 0;
            for (const Ref<SceneObject>& element : _ring.Elements()) {
                const std::size_t item = *ItemOfSlot(slot++, items.size());
                if (DirtyWidget<T>* widget = element ? element->template Get<DirtyWidget<T>>() : nullptr)
                    widget->SetData(items[item]);
            }
        }
        if (_startRoll) {
            _startRoll = false;
            _ring.Roll(positions, tweenTime);
        }
    }

    // Makes one element under `parent` (the shop's carousel makes its own).
    virtual SceneObject* CreateElement(Transform& parent)
    {
        return elementTemplate.Empty() ? nullptr : this->GetEngine().Instantiate(elementTemplate.path, &parent);
    }

private:
    CarouselRing _ring;
    std::int32_t _shift = 0;
    bool _startRoll = false;
};

} // namespace qel
