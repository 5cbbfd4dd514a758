/*
 * Turns live progress sources into display text. A running operation or a single download asks its
 * operation, a group adds up the entries of its list, and a proxy forwards to whatever its target
 * holds. Nothing is cached here, so each query works from the state of that moment. Single and
 * grouped downloads go through the same two static formatters.
 */
#include "foundation/async/ProgressInfo.h"

#include "foundation/localization/CompositeFormat.h"

namespace qel {

namespace {

constexpr double BYTES_PER_MB = 1048576.0;

std::string WholePercent(float fraction) { return FormatArg(fraction).ToString("P0"); }

} // namespace

std::string AsyncOperationProgressInfo::GetProgressString() const { return WholePercent(GetCurrent()); }

// The base is initialised first and copies `request`; only then is it moved into _request, so both
// hold the same operation. Moving it in the base call would leave _request null.
WebRequestProgressInfo::WebRequestProgressInfo(std::string name, std::shared_ptr<const IWebRequestOperation> request,
                                               std::uint64_t size, bool showSize)
    : AsyncOperationProgressInfo(request, std::move(name)), _request(std::move(request)), _size(size),
      _showSize(showSize) {}

std::string WebRequestProgressInfo::GetProgressString() const {
    return _showSize ? FormatSize(DownloadedSize(), _size) : FormatPct(DownloadedSize(), _size);
}

std::string WebRequestProgressInfo::FormatSize(std::uint64_t downloaded, std::uint64_t total) {
    return Format("{0:0.##}MB/{1:0.##}MB", static_cast<double>(downloaded) / BYTES_PER_MB,
                  static_cast<double>(total) / BYTES_PER_MB);
}

std::string WebRequestProgressInfo::FormatPct(std::uint64_t downloaded, std::uint64_t total) {
    // Both counts are converted before the division, since dividing the integers would give 0
    // until the download is complete.
    return WholePercent(static_cast<float>(downloaded) / static_cast<float>(total));
}

std::string WebRequestProgressInfo::MultipleDownloads::GetProgressName() const {
    if (!_list)
        return {};
    for (const auto& entry : *_list) {
        if (!entry || entry->Completed())
            continue;
        auto info = entry->ProgressInfo();
        if (const auto* web = dynamic_cast<const WebRequestProgressInfo*>(info.get()))
            return web->GetProgressName();
        // The first unfinished entry decides alone: if it is not a web request the name is empty,
        // and later entries are not searched.
        return {};
    }
    return {};
}

std::string WebRequestProgressInfo::MultipleDownloads::GetProgressString() const {
    const std::uint64_t sum = DownloadedSum();
    return _showSize ? FormatSize(sum, _size) : FormatPct(sum, _size);
}

std::uint64_t WebRequestProgressInfo::MultipleDownloads::DownloadedSum() const {
    std::uint64_t sum = 0;
    if (!_list)
        return sum;
    for (const auto& entry : *_list) {
        if (!entry)
            continue;
        // Completed entries are counted too, unlike in GetProgressName, so the sum does not drop
        // when one download finishes. Entries with other kinds of progress add nothing.
        auto info = entry->ProgressInfo();
        if (const auto* web = dynamic_cast<const WebRequestProgressInfo*>(info.get()))
            sum += web->DownloadedSize();
    }
    return sum;
}

std::string ProxyProgressInfo::GetProgressName() const { return _op ? _op->ProgressInfo()->GetProgressName() : ""; }

std::string ProxyProgressInfo::GetProgressString() const {
    return _op ? _op->ProgressInfo()->GetProgressString() : "";
}

float ProxyProgressInfo::GetCurrent() const { return _op ? _op->ProgressInfo()->GetCurrent() : 0.0f; }

// The fallback maximum is 1 rather than 0, so that current divided by maximum is still defined
// without a target.
float ProxyProgressInfo::GetMax() const { return _op ? _op->ProgressInfo()->GetMax() : 1.0f; }

} // namespace qel
