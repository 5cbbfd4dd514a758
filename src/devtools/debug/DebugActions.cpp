/*
 * Builds the developer menu's table by asking over the message bus. Collect sends a request that
 * points at a local vector, each subscribed Component answers in OnRequest by filling a table of
 * its own through GetActions and moving its actions into that vector, and Collect merges the
 * answers through Add. Contributors must therefore answer before Send returns.
 */
#include "devtools/debug/DebugActions.h"

#include "foundation/core/GameContext.h"
#include "foundation/messaging/IMessagingCenter.h"

#include <algorithm>

namespace qel {

namespace {

IMessagingCenter* Bus()
{
    GameContext& context = GameContext::Instance();
    return context.Has<IMessagingCenter>() ? context.Get<IMessagingCenter>() : nullptr;
}

} // namespace

DebugActions DebugActions::Collect(IMessagingCenter* bus)
{
    DebugActions table;
    if (!bus)
        return table;
    std::vector<DebugAction> collected;
    DebugActionsRequest request{&collected};
    bus->Send(request);
    // Going through Add merges equal groups from different contributors, and for an equal title
    // the later answer wins while keeping the earlier one's place.
    for (DebugAction& a : collected)
        table.Add(a.group, a.title, std::move(a.run));
    return table;
}

void DebugActions::Add(const std::string& group, const std::string& title, Action action)
{
    auto g = std::find_if(_groups.begin(), _groups.end(), [&](const Group& x) { return x.name == group; });
    if (g == _groups.end()) {
        _groups.push_back({group, {{title, std::move(action)}}});
        return;
    }
    auto e = std::find_if(g->entries.begin(), g->entries.end(), [&](const Entry& x) { return x.title == title; });
    if (e == g->entries.end())
        g->entries.push_back({title, std::move(action)});
    else
        e->action = std::move(action);
}

void DebugActions::AddNamed(std::string_view ns, std::string_view method, Action action)
{
    Add(ns.empty() ? std::string("Global") : NicifyNamespace(ns), NicifyMethod(method), std::move(action));
}

std::string DebugActions::NicifyNamespace(std::string_view ns)
{
    // The closing dot is part of the prefix, so "QEL.CCG" itself is not cut and becomes "QEL CCG".
    constexpr std::string_view prefix = "QEL.CCG.";
    if (ns.substr(0, prefix.size()) == prefix)
        ns.remove_prefix(prefix.size());
    std::string out(ns);
    std::replace(out.begin(), out.end(), '.', ' ');
    return out;
}

std::string DebugActions::NicifyMethod(std::string_view name)
{
    std::string out;
    out.reserve(name.size() * 2);
    for (char c : name) {
        // Runs of capitals are split too: "ShowFPS" gives " Show F P S", and the trim below drops
        // the leading blank.
        if (c >= 'A' && c <= 'Z')
            out += ' ';
        out += c;
    }
    const auto first = out.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const auto last = out.find_last_not_of(' ');
    return out.substr(first, last - first + 1);
}

void DebugActions::Component::OnStart()
{
    if (IMessagingCenter* bus = Bus()) {
        bus->Subscribe<DebugActionsRequest>(this, &DebugActions::Component::OnRequest);
        _subscribed = true;
    }
}

void DebugActions::Component::OnDestroyed()
{
    // Unsubscribes only what OnStart subscribed, and looks the bus up again since it may have left
    // the context by then.
    if (IMessagingCenter* bus = _subscribed ? Bus() : nullptr)
        bus->Unsubscribe<DebugActionsRequest>(this, &DebugActions::Component::OnRequest);
    _subscribed = false;
}

void DebugActions::Component::OnRequest(const DebugActionsRequest& request)
{
    if (!request.actions)
        return;
    DebugActions mine;
    GetActions(mine);
    for (Group& g : mine._groups)
        for (Entry& e : g.entries)
            request.actions->push_back({g.name, e.title, std::move(e.action)});
}

} // namespace qel
