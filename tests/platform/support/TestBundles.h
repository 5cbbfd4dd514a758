/*
 * Builds bundle archives in memory with libzip and lays them out on disk as a data folder for
 * tests. WriteDataFolder turns each entry list into bytes through MakeBundleBytes, writes them,
 * and records their hash, size and CRC for the list it saves last. Those figures come from the
 * very bytes written, so the files and the list agree.
 */
#pragma once

#include "foundation/bundles/BundleChecksum.h"
#include "foundation/json/JsonRecord.h"
#include "foundation/data/VerFile.h"

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace qel::test {

using BundleEntries = std::vector<std::pair<std::string, std::string>>;

// A bundle archive holding exactly `entries`, without the pack tool's checks.
inline std::string MakeBundleBytes(const BundleEntries& entries)
{
    // libzip writes no archive without entries, so an empty list gets the bare end-of-directory
    // record by hand: 4 signature bytes and 18 zeros, 22 in all.
    if (entries.empty())
        return std::string("PK\x05\x06", 4) + std::string(18, '\0');
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = target ? zip_open_from_source(target, ZIP_TRUNCATE, &error) : nullptr;
    if (!archive)
        throw std::runtime_error("zip");
    // zip_close drops the archive's reference to the source; this extra one keeps the finished
    // bytes readable until zip_source_free below.
    zip_source_keep(target);
    for (const auto& [name, bytes] : entries) {
        // The final 0 leaves ownership with the caller: libzip reads the bytes at zip_close, so
        // `entries` must live until then.
        zip_source_t* data = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (!data || zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_UTF_8) < 0)
            throw std::runtime_error("zip add");
    }
    if (zip_close(archive) != 0)
        throw std::runtime_error("zip close");
    zip_stat_t stat;
    zip_source_stat(target, &stat);
    std::string out(static_cast<std::size_t>(stat.size), '\0');
    zip_source_open(target);
    zip_source_read(target, out.data(), out.size());
    zip_source_close(target);
    zip_source_free(target);
    return out;
}

// Writes the bundles and their "ver.json" into `folder`.
inline void WriteDataFolder(const std::filesystem::path& folder,
                            const std::vector<std::pair<std::string, BundleEntries>>& bundles)
{
    VerFile ver{"test", {}};
    for (const auto& [name, entries] : bundles) {
        const std::string bytes = MakeBundleBytes(entries);
        std::filesystem::create_directories((folder / name).parent_path());
        std::ofstream(folder / name, std::ios::binary) << bytes;
        ver.remoteBundles.push_back({name, BundleChecksum::HashHex(bytes), static_cast<std::int64_t>(bytes.size()),
                                     BundleChecksum::Crc32(bytes)});
    }
    std::ofstream(folder / "ver.json") << JsonRecord::Serialize(ver);
}

} // namespace qel::test
