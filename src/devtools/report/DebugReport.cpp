/*
 * Gathers a report over the message bus: Collect sends a pointer to a local report, and each
 * subscribed Component fills it through AppendSafe before the report is returned. Handlers must
 * therefore run before Send returns. Components join in OnStart and leave in OnDestroyed.
 */
#include "devtools/report/DebugReport.h"

#include "foundation/core/EngineLog.h"
#include "foundation/core/GameContext.h"
#include "foundation/messaging/IMessagingCenter.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace qel {

namespace {

IMessagingCenter* Bus()
{
    GameContext& context = GameContext::Instance();
    return context.Has<IMessagingCenter>() ? context.Get<IMessagingCenter>() : nullptr;
}

// A template because the text and image lists hold different pair types; titles are compared
// exactly, case included.
template <class List>
bool HasTitle(const List& list, const std::string& title)
{
    return std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.first == title; });
}

} // namespace

DebugReport DebugReport::Collect(IMessagingCenter* bus, bool withImages)
{
    DebugReport report(withImages);
    // The pointer is good only during this call, so a handler must not keep it. Without a bus the
    // report comes back empty.
    if (bus)
        bus->Send(DebugReportRequest{&report});
    return report;
}

void DebugReport::AddText(const std::string& title, std::string text)
{
    if (HasTitle(_texts, title))
        throw std::invalid_argument("The report already has a section '" + title + "'");
    _texts.emplace_back(title, std::move(text));
}

void DebugReport::AddImage(const std::string& title, Image image)
{
    if (!_withImages)
        throw std::logic_error("A report made without images gets no image");
    if (HasTitle(_images, title))
        throw std::invalid_argument("The report already has an image '" + title + "'");
    _images.emplace_back(title, std::move(image));
}

const std::vector<std::pair<std::string, DebugReport::Image>>& DebugReport::Images() const
{
    if (!_withImages)
        throw std::logic_error("A report made without images has no images");
    return _images;
}

void DebugReport::AddException(const std::string& error)
{
    EngineLog::LogException(error, {});
}

void DebugReport::Component::AppendSafe(DebugReport& report)
{
    // No exception leaves this function, so a repeated title thrown by AddText costs one
    // contributor its remaining sections and does not reach the bus.
    try {
        Append(report);
    } catch (const std::exception& e) {
        DebugReport::AddException(e.what());
    } catch (...) {
        DebugReport::AddException("A debug report section failed");
    }
}

void DebugReport::Component::OnStart()
{
    if (IMessagingCenter* bus = Bus()) {
        bus->Subscribe<DebugReportRequest>(
            IMessagingCenter::Handler<DebugReportRequest>::Keyed(this, "DebugReport", [this](const DebugReportRequest& r) {
                if (r.report)
                    AppendSafe(*r.report);
            }));
        // Set only when a bus was there, so OnDestroyed does not unsubscribe what was never
        // subscribed.
        _subscribed = true;
    }
}

void DebugReport::Component::OnDestroyed()
{
    // The bus is looked up again because it may be gone by now. The handler passed carries the
    // same owner and "DebugReport" key as in OnStart, so change both together; its body is empty.
    if (IMessagingCenter* bus = _subscribed ? Bus() : nullptr)
        bus->Unsubscribe<DebugReportRequest>(
            IMessagingCenter::Handler<DebugReportRequest>::Keyed(this, "DebugReport", [](const DebugReportRequest&) {}));
    _subscribed = false;
}

} // namespace qel
