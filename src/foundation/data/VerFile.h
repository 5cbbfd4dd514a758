#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

// The data version file "ver.json": the data version and every bundle of it, in load order.
struct VerFile {
    struct BundleData {
        std::string name;  // also the path relative to the data folder
        std::string hash;  // 32 hex digits: the version kept in the bundle cache
        std::int64_t size = 0;
        std::uint32_t crc = 0; // CRC-32 checked on download; 0: no check
    };

    std::string dataVersion;
    std::vector<BundleData> remoteBundles;

    // The first entry named exactly `name`, null when none.
    const BundleData* GetBundleData(std::string_view name) const;

    // A bundle name is a relative path of plain segments ([A-Za-z0-9_.-], no "." or "..").
    static bool IsSafeBundleName(std::string_view name);

    // Parses the file's text; none with `error` set when it is not a version file.
    static std::optional<VerFile> Parse(std::string_view text, std::string* error = nullptr);
};
BOOST_DESCRIBE_STRUCT(VerFile::BundleData, (), (name, hash, size, crc))
BOOST_DESCRIBE_STRUCT(VerFile, (), (dataVersion, remoteBundles))

} // namespace qel
