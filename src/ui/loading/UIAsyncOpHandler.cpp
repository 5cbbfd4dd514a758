#include "ui/loading/UIAsyncOpHandler.h"

#include "foundation/async/AsyncOpResult.h"
#include "ui/facade/UI.h"
#include "ui/loading/Loading.h"

namespace qel {

void UIAsyncOpHandler::HandleUIAsyncOp(const std::shared_ptr<AsyncOpResult>& result,
                                       std::function<void(AsyncOpResult&)> onSuccess)
{
    if (!result)
        return;
    const void* owner = result.get();
    Loading::Show(owner, "Processing");
    result->CallOnComplete([owner, onSuccess = std::move(onSuccess)](AsyncOpResult& r) {
        Loading::Hide(owner);
        if (!r.IsSuccess())
            UI::ShowError(r.Error());
        else if (onSuccess)
            onSuccess(r);
    });
}

} // namespace qel
