/*
 * Checks a one-shot result object for asynchronous work and the progress reports attached to it. A
 * result starts out running, completes once as success or failure, and notifies its listeners at
 * that moment; later completions change nothing. A wrapper turns a server reply into such a
 * completion. Progress objects read their values from downloads or from other results when asked,
 * so the tests change the source and query the same object again.
 */
#include "foundation/async/AsyncOpResult.h"
#include "foundation/core/GameErrors.h"
#include "foundation/async/ProgressInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qel {
namespace {

// A download whose state the tests set by hand through the public fields. Being done follows from
// `progress` reaching 1, while `bytes` is independent of it, so a test that sets one has to set
// the other itself if both matter.
class FakeDownload : public IWebRequestOperation {
public:
    float Progress() const override { return progress; }
    bool IsDone() const override { return progress >= 1; }
    std::uint64_t DownloadedBytes() const override { return bytes; }
    float progress = 0;
    std::uint64_t bytes = 0;
};

TEST(AsyncOpResult, ANewResultIsRunningWithAnEmptyPlaceholderProgress) {
    AsyncOpResult r;
    EXPECT_FALSE(r.Completed());
    EXPECT_FALSE(r.IsSuccess());
    EXPECT_EQ(r.ErrorText(), "");
    // The info is dereferenced without a check: a new result already carries a usable object, with
    // an empty name and a range of 0 to 1.
    auto info = r.ProgressInfo();
    EXPECT_EQ(info->GetProgressName(), "");
    EXPECT_EQ(info->GetProgressString(), "");
    EXPECT_EQ(info->GetCurrent(), 0.0f);
    EXPECT_EQ(info->GetMax(), 1.0f);
}

TEST(AsyncOpResult, CompletesOnceAndCallsCallbacksOnce) {
    AsyncOpResult r;
    std::vector<std::string> calls;
    // `to_string` turns the bool into 1 or 0, so the recorded text also shows that success was
    // already set when the event fired.
    r.OnComplete().Subscribe([&](AsyncOpResult& done) { calls.push_back("event:" + std::to_string(done.IsSuccess())); });
    r.CallOnComplete([&](AsyncOpResult&) { calls.push_back("call"); });
    r.CompleteOk(std::string("x"));
    // Neither this failure nor the second success may replace the first outcome, its data or its
    // callbacks.
    r.CompleteFail(NoTargetsError::INSTANCE());
    r.CompleteOk(std::string("y"));
    EXPECT_TRUE(r.Completed());
    EXPECT_TRUE(r.IsSuccess());
    ASSERT_NE(r.DataAs<std::string>(), nullptr);
    EXPECT_EQ(*r.DataAs<std::string>(), "x");
    EXPECT_FALSE(r.Error());
    // The order counts too: event subscribers run before callbacks given to `CallOnComplete`, and
    // each runs once despite three completion calls.
    EXPECT_EQ(calls, (std::vector<std::string>{"event:1", "call"}));
}

TEST(AsyncOpResult, LateCallbacksRunAtOnceButNotThroughTheEvent) {
    AsyncOpResult r;
    r.CompleteFail("ERR::Late", nullptr);
    int immediate = 0, viaEvent = 0;
    r.CallOnComplete([&](AsyncOpResult& done) {
        ++immediate;
        EXPECT_EQ(done.Error().Code(), "ERR::Late");
    });
    // The event is not replayed for late subscribers; code that may arrive after completion has to
    // use `CallOnComplete`.
    r.OnComplete().Subscribe([&](AsyncOpResult&) { ++viaEvent; });
    EXPECT_EQ(immediate, 1);
    EXPECT_EQ(viaEvent, 0);
    EXPECT_FALSE(r.IsSuccess());
    EXPECT_EQ(r.ErrorText(), "Error (ERR::Late)");
}

TEST(AsyncOpResult, FailingWithANullErrorIsCompletedUnsuccessfulWithoutText) {
    AsyncOpResult r;
    // Failure is decided by the call, not by the error: a null error still ends the operation as
    // unsuccessful and only leaves the text empty.
    r.CompleteFail(GameError());
    EXPECT_TRUE(r.Completed());
    EXPECT_FALSE(r.IsSuccess());
    EXPECT_EQ(r.ErrorText(), "");
}

TEST(ServerCallResultWrapper, AnErrorReplyFailsAndAnyOtherReplySucceeds) {
    auto failed = std::make_shared<AsyncOpResult>();
    // The wrapper is a temporary, and the outcome is read afterwards through the shared pointer
    // kept here.
    AsyncOpResult::ServerCallResultWrapper(failed).OnServerCall(GameError("ERR::ServerMaintenance"));
    EXPECT_FALSE(failed->IsSuccess());
    EXPECT_EQ(failed->ErrorText(), "Error (ERR::ServerMaintenance)");

    auto empty = std::make_shared<AsyncOpResult>();
    AsyncOpResult::ServerCallResultWrapper(empty).OnServerCall(std::any());
    EXPECT_TRUE(empty->IsSuccess());
    EXPECT_FALSE(empty->Data().has_value());

    auto data = std::make_shared<AsyncOpResult>();
    AsyncOpResult::ServerCallResultWrapper(data).OnServerCall(42);
    EXPECT_EQ(*data->DataAs<int>(), 42);

    auto nullError = std::make_shared<AsyncOpResult>();
    // Unlike `CompleteFail` with a null error, a reply holding a null error counts as success, and
    // the error object is not passed on as data.
    AsyncOpResult::ServerCallResultWrapper(nullError).OnServerCall(GameError());
    EXPECT_TRUE(nullError->IsSuccess()) << "a null error is no failure";
    EXPECT_FALSE(nullError->Data().has_value());

    // Without a result to complete, the reply is dropped. There is nothing to compare; the test
    // only needs this call to return.
    AsyncOpResult::ServerCallResultWrapper(nullptr).OnServerCall(1);
}

TEST(ProgressInfo, SizeAndPercentTexts) {
    // Sizes are divided by 1048576: 1572864 / 1048576 = 1.5 and 10485760 / 1048576 = 10. Trailing
    // zeros are not printed.
    EXPECT_EQ(WebRequestProgressInfo::FormatSize(1572864, 10485760), "1.5MB/10MB");
    EXPECT_EQ(WebRequestProgressInfo::FormatSize(0, 1048576), "0MB/1MB");
    // A third of a megabyte is cut to two decimals, 0.33.
    EXPECT_EQ(WebRequestProgressInfo::FormatSize(1048576 / 3, 1048576), "0.33MB/1MB");
    EXPECT_EQ(WebRequestProgressInfo::FormatPct(1, 4), "25%");
    // 66.67 percent is rounded to the nearest whole number, not cut to 66.
    EXPECT_EQ(WebRequestProgressInfo::FormatPct(2, 3), "67%");

    auto download = std::make_shared<FakeDownload>();
    download->progress = 0.5f;
    download->bytes = 524288;
    // The last argument picks the text: true gives sizes, here 524288 of 1048576 bytes as
    // 0.5MB/1MB, and false a percentage.
    WebRequestProgressInfo sized("bundle", download, 1048576, true);
    EXPECT_EQ(sized.GetProgressName(), "bundle");
    EXPECT_EQ(sized.GetProgressString(), "0.5MB/1MB");
    EXPECT_EQ(sized.GetCurrent(), 0.5f);
    WebRequestProgressInfo percent("bundle", download, 1048576, false);
    EXPECT_EQ(percent.GetProgressString(), "50%");
}

TEST(ProgressInfo, GroupNamesItsFirstUnfinishedDownloadAndSumsAllBytes) {
    auto first = std::make_shared<FakeDownload>();
    first->bytes = 100;
    auto second = std::make_shared<FakeDownload>();
    second->bytes = 50;
    auto list = std::make_shared<WebRequestProgressInfo::MultipleDownloads::List>();
    auto a = std::make_shared<AsyncOpResult>();
    a->AssignProgressInfo(std::make_shared<WebRequestProgressInfo>("a", first, 100, true));
    auto b = std::make_shared<AsyncOpResult>();
    b->AssignProgressInfo(std::make_shared<WebRequestProgressInfo>("b", second, 200, true));
    // Keeps its default placeholder progress, so the group holds one entry that is not a web
    // request.
    auto label = std::make_shared<AsyncOpResult>();
    list->push_back(a);
    list->push_back(b);
    list->push_back(label);
    WebRequestProgressInfo::MultipleDownloads group(list, 300, false);

    EXPECT_EQ(group.GetProgressName(), "a");
    // The downloads' own `progress` stays 0 throughout; it is the completion of the result that
    // moves the group on to its next entry.
    a->CompleteOk();
    EXPECT_EQ(group.GetProgressName(), "b");
    // The finished entry still counts: 100 + 50 = 150 bytes, which is 50% of the 300 given to the
    // group.
    EXPECT_EQ(group.GetCurrent(), 150.0f);
    EXPECT_EQ(group.GetMax(), 300.0f);
    EXPECT_EQ(group.GetProgressString(), "50%");
    b->CompleteOk();
    // The next unfinished entry is not a download: no name.
    EXPECT_EQ(group.GetProgressName(), "");
    label->CompleteOk();
    EXPECT_EQ(group.GetProgressName(), "");
}

TEST(ProgressInfo, ProxyFollowsTheTargetsCurrentInfo) {
    auto target = std::make_shared<AsyncOpResult>();
    // Created before the target gets its info: the proxy looks up the target's current info at
    // each query and does not keep the one it first saw.
    ProxyProgressInfo proxy(target);
    target->AssignProgressInfo(std::make_shared<DummyProgressInfo>("step 1"));
    EXPECT_EQ(proxy.GetProgressName(), "step 1");
    target->AssignProgressInfo(std::make_shared<DummyProgressInfo>("step 2"));
    EXPECT_EQ(proxy.GetProgressName(), "step 2");
    // Clearing the info gives the placeholder values again, an empty name and a maximum of 1, so
    // readers of the proxy need no null check.
    target->AssignProgressInfo(nullptr);
    EXPECT_EQ(proxy.GetProgressName(), "");
    EXPECT_EQ(proxy.GetMax(), 1.0f);
}

} // namespace
} // namespace qel
