#include "ui/loading/UIAsyncOpHandler.h"

#include "foundation/async/AsyncOpResult.h"
#include "ui/facade/UI.h"
#include "ui/loading/Loading.h"

namespace qel {
namespace {

// Shared by the copies of the completion handler. An operation that goes away without ever
// completing drops its handler unrun; its overlay would then stay on screen, blocking the client
// for good, so the last copy hides it.
struct OverlayOfOperation {
    explicit OverlayOfOperation(const void* o) : owner(o) {}
    OverlayOfOperation(const OverlayOfOperation&) = delete;
    OverlayOfOperation& operator=(const OverlayOfOperation&) = delete;
    ~OverlayOfOperation()
    {
        if (!completed)
            Loading::Hide(owner);
    }
    const void* owner;
    bool completed = false;
};

} // namespace

void UIAsyncOpHandler::HandleUIAsyncOp(const std::shared_ptr<AsyncOpResult>& result,
                                       std::function<void(AsyncOpResult&)> onSuccess)
{
    if (!result)
        return;
    auto overlay = std::make_shared<OverlayOfOperation>(result.get());
    Loading::Show(overlay->owner, "Processing");
    result->CallOnComplete([overlay, onSuccess = std::move(onSuccess)](AsyncOpResult& r) {
        overlay->completed = true;
        Loading::Hide(overlay->owner);
        if (!r.IsSuccess())
            UI::ShowError(r.Error());
        else if (onSuccess)
            onSuccess(r);
    });
}

} // namespace qel
