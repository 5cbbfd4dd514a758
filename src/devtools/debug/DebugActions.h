#pragma once

#include "engine/scene/Component.h"
#include "ui/windows/DebugActions.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qel {

class IMessagingCenter;

// The developer menu's action table: groups, each a list of titled actions. Both levels keep the
// order in which their keys were first added; adding an existing (group, title) replaces its
// action in place. A table belongs to whoever collected it and lives for one drawing pass.
// Main thread only.
class DebugActions {
public:
    using Action = std::function<void()>;
    struct Entry {
        std::string title;
        Action action;
    };
    struct Group {
        std::string name;
        std::vector<Entry> entries;
    };

    // Sends an empty request on the bus; every contributor subscribed to it adds its entries at
    // once, in subscription order. Returns the filled table (empty without a bus).
    static DebugActions Collect(IMessagingCenter* bus);

    void Add(const std::string& group, const std::string& title, Action action);
    // Names the entry after the contributing method: group = NicifyNamespace(ns) ("Global" for
    // an empty namespace), title = NicifyMethod(method).
    void AddNamed(std::string_view ns, std::string_view method, Action action);

    const std::vector<Group>& Groups() const { return _groups; }

    // "QEL.CCG.Develop.Tools" -> "Develop Tools"; a namespace outside "QEL.CCG." keeps all parts.
    static std::string NicifyNamespace(std::string_view ns);
    // "TogglePingStats" -> "Toggle Ping Stats": a blank before every capital A-Z, then trimmed.
    static std::string NicifyMethod(std::string_view name);

    // Base of every module that contributes actions: subscribed to the menu's request from its
    // start until it is destroyed.
    class Component : public qel::Component {
    public:
        virtual void GetActions(DebugActions& actions) = 0;

    protected:
        void OnStart() override;
        void OnDestroyed() override;

    private:
        void OnRequest(const DebugActionsRequest& request);
        bool _subscribed = false;
    };

private:
    std::vector<Group> _groups;
};

// The namespace every developer tool names its entries with (shown as "Develop").
inline constexpr std::string_view DevelopNamespace = "QEL.CCG.Develop";

} // namespace qel
