#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qel {

// A view of a tree refreshed by bit flags (the battle views): each widget links itself to the
// nearest widget above it in the scene graph, and redraws in OnRefresh at its frame step when
// flags are set and its parent has none pending, so parents redraw before their children.
// Refresh only sets bits; it never redraws at once. Children are not owned. Main thread only.
class Widget : public Component {
public:
    static constexpr std::int32_t REFRESH_FLAG_ALL = 0x7FFFFFFF;

    // The widgets that linked themselves to this one, in link order (public, as the battle views
    // walk it).
    std::vector<Ref<Widget>> Children;

    Widget* Parent() const { return _parent.Get(); }
    void SetParent(Widget* parent) { _parent = parent; }
    std::int32_t RefreshFlags() const { return _refreshFlags; }
    void SetRefreshFlags(std::int32_t flags) { _refreshFlags = flags; }
    bool IsAwake() const { return isAwake; }
    bool IsStarted() const { return isStarted; }

    // ORs the flags in here and, with `refreshChildren`, into every descendant (depth first).
    void Refresh(bool refreshChildren, std::int32_t refreshFlags);
    // With `notifyChildren`, every descendant first (children before their parent), then this.
    void NotifyEvent(const std::string& eventName, bool notifyChildren);
    // Every bit of `flag` is set (so 0 is always true).
    bool HasRefreshFlag(std::int32_t flag) const { return (_refreshFlags & flag) == flag; }
    // Awake, started, active in the scene graph, no live parent with pending flags, and
    // CanBeRefreshed (asked last).
    bool CanRefresh() const;
    // OnRefresh and clear the flags when CanRefresh holds.
    void TryRefresh();

    template <class T>
    T* GetParent() const
    {
        for (Widget* p = Parent(); p; p = p->Parent())
            if (T* t = dynamic_cast<T*>(p))
                return t;
        return nullptr;
    }
    template <class T>
    T* GetChild() const
    {
        for (const auto& c : Children)
            if (T* t = dynamic_cast<T*>(c.Get()))
                return t;
        return nullptr;
    }

protected:
    // Redraws according to RefreshFlags.
    virtual void OnRefresh() = 0;
    virtual void OnEvent(const std::string& /*eventName*/) {}
    virtual bool CanBeRefreshed() { return true; }

    void OnWake() override;
    void OnStart() override;
    void OnFrame() override;
    void OnEnabled() override;
    void OnDisabled() override {}
    void OnDestroyed() override;
    void OnParentChanging() override;
    void OnParentChanged() override;

    bool isAwake = false;
    bool isStarted = false;

private:
    void LinkParent();
    void Unlink();

    Ref<Widget> _parent;
    std::int32_t _refreshFlags = 0;
};

} // namespace qel
