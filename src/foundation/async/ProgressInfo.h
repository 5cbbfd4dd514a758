#pragma once

#include "foundation/async/AsyncOpResult.h"
#include "foundation/async/IAsyncOperation.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qel {

// A fixed label: detail "", current 0, max 1.
class DummyProgressInfo : public AsyncOpResult::IProgressInfo {
public:
    explicit DummyProgressInfo(std::string name) : _name(std::move(name)) {}
    std::string GetProgressName() const override { return _name; }
    std::string GetProgressString() const override { return {}; }
    float GetCurrent() const override { return 0; }
    float GetMax() const override { return 1; }

private:
    std::string _name;
};

// One running operation: its progress (0 to 1) as a whole percentage.
class AsyncOperationProgressInfo : public AsyncOpResult::IProgressInfo {
public:
    // A null operation reports no progress.
    AsyncOperationProgressInfo(std::shared_ptr<const IAsyncOperation> op, std::string name)
        : _op(std::move(op)), _name(std::move(name)) {}
    std::string GetProgressName() const override { return _name; }
    std::string GetProgressString() const override;
    float GetCurrent() const override { return _op ? _op->Progress() : 0.0f; }
    float GetMax() const override { return 1; }

protected:
    std::shared_ptr<const IAsyncOperation> _op;
    std::string _name;
};

// One download: "1.5MB/10MB" when sizes are shown, else a whole percentage.
class WebRequestProgressInfo : public AsyncOperationProgressInfo {
public:
    // A group of downloads shown as one: the name of the first unfinished download, the sum of
    // every entry's downloaded bytes against the group's total. The list is shared with its
    // owner, who may keep adding to it.
    class MultipleDownloads : public AsyncOpResult::IProgressInfo {
    public:
        using List = std::vector<std::shared_ptr<AsyncOpResult>>;
        MultipleDownloads(std::shared_ptr<const List> list, std::uint64_t totalSize, bool showSize)
            : _list(std::move(list)), _size(totalSize), _showSize(showSize) {}
        std::string GetProgressName() const override;
        std::string GetProgressString() const override;
        float GetCurrent() const override { return static_cast<float>(DownloadedSum()); }
        float GetMax() const override { return static_cast<float>(_size); }

    private:
        std::uint64_t DownloadedSum() const;

        std::shared_ptr<const List> _list;
        std::uint64_t _size;
        bool _showSize;
    };

    WebRequestProgressInfo(std::string name, std::shared_ptr<const IWebRequestOperation> request, std::uint64_t size,
                           bool showSize);

    std::string GetProgressString() const override;
    std::uint64_t Size() const { return _size; }
    std::uint64_t DownloadedSize() const { return _request ? _request->DownloadedBytes() : 0; }

    // "{0:0.##}MB/{1:0.##}MB" of the byte counts divided by 1,048,576.
    static std::string FormatSize(std::uint64_t downloaded, std::uint64_t total);
    // downloaded / total as a whole percentage.
    static std::string FormatPct(std::uint64_t downloaded, std::uint64_t total);

private:
    std::shared_ptr<const IWebRequestOperation> _request;
    std::uint64_t _size;
    bool _showSize;
};

// Shows, at each query, whatever progress info the target result holds at that moment.
class ProxyProgressInfo : public AsyncOpResult::IProgressInfo {
public:
    // A null target reports an unnamed, empty progress.
    explicit ProxyProgressInfo(std::shared_ptr<const AsyncOpResult> op) : _op(std::move(op)) {}
    std::string GetProgressName() const override;
    std::string GetProgressString() const override;
    float GetCurrent() const override;
    float GetMax() const override;

private:
    std::shared_ptr<const AsyncOpResult> _op;
};

} // namespace qel
