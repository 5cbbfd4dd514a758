#pragma once

#include <cstdint>

namespace qel {

// A running operation as progress displays see it.
class IAsyncOperation {
public:
    virtual ~IAsyncOperation() = default;
    // 0 to 1.
    virtual float Progress() const = 0;
    virtual bool IsDone() const = 0;
};

// A download as progress displays see it.
class IWebRequestOperation : public IAsyncOperation {
public:
    virtual std::uint64_t DownloadedBytes() const = 0;
};

} // namespace qel
