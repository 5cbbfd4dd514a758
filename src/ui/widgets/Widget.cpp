/*
 * Mirrors the scene graph as a tree of widgets and redraws them from pending bits. OnWake links a
 * widget to its parent; Refresh collects bits, and OnFrame turns them into one OnRefresh once
 * OnStart has run. CanRefresh holds a child back while its parent has bits pending.
 */
#include "ui/widgets/Widget.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace qel {

void Widget::Refresh(bool refreshChildren, std::int32_t refreshFlags)
{
    _refreshFlags |= refreshFlags;
    if (!refreshChildren)
        return;
    for (const auto& child : Children)
        if (Widget* c = child.Get())
            c->Refresh(true, refreshFlags);
}

void Widget::NotifyEvent(const std::string& eventName, bool notifyChildren)
{
    if (notifyChildren) {
        // A copy: a handler may change the tree.
        const std::vector<Ref<Widget>> children = Children;
        for (const auto& child : children)
            if (Widget* c = child.Get())
                c->NotifyEvent(eventName, true);
    }
    OnEvent(eventName);
}

bool Widget::CanRefresh() const
{
    if (!isAwake || !isStarted || !Owner().ActiveInHierarchy())
        return false;
    if (const Widget* parent = Parent(); parent && parent->RefreshFlags() != 0)
        return false;
    return const_cast<Widget*>(this)->CanBeRefreshed();
}

void Widget::TryRefresh()
{
    if (!CanRefresh())
        return;
    // The flags are still set during OnRefresh, which reads them to choose what to redraw.
    OnRefresh();
    _refreshFlags = 0;
}

void Widget::LinkParent()
{
    const Transform* parent = GetTransform().Parent();
    // Starts above this object, since a search from its own transform would find this widget
    // itself.
    for (const Transform* t = parent; t; t = t->Parent()) {
        if (Widget* w = t->Owner().Get<Widget>()) {
            _parent = w;
            w->Children.emplace_back(this);
            return;
        }
    }
}

void Widget::Unlink()
{
    // Entries of destroyed siblings are swept out along the way.
    if (Widget* parent = Parent())
        std::erase_if(parent->Children, [this](const Ref<Widget>& c) { return c.Get() == this || !c; });
}

void Widget::OnWake()
{
    LinkParent();
    isAwake = true;
}

void Widget::OnStart()
{
    isStarted = true;
}

void Widget::OnFrame()
{
    if (_refreshFlags != 0 && CanRefresh()) {
        OnRefresh();
        _refreshFlags = 0;
    }
}

void Widget::OnEnabled()
{
    _refreshFlags |= REFRESH_FLAG_ALL;
    // Before OnStart only the bits are set; the redraw then waits for OnFrame.
    if (isStarted)
        OnRefresh();
}

void Widget::OnDestroyed()
{
    Unlink();
}

void Widget::OnParentChanging()
{
    // Must run while `_parent` still names the old parent, as LinkParent overwrites it.
    Unlink();
}

void Widget::OnParentChanged()
{
    LinkParent();
}

} // namespace qel
