#pragma once

#include "foundation/data/DataObject.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

// Bounds on an untrusted bundle archive. The largest authored bundle, the card catalogue,
// unpacks to under 40 KB; the default total leaves room for a catalogue a thousand times larger
// and still keeps a hostile archive far from exhausting memory.
struct AssetBundleLimits {
    static constexpr std::size_t DEFAULT_MAX_ENTRIES = 100000;
    static constexpr std::uint64_t DEFAULT_MAX_TOTAL_BYTES = 64ull * 1024 * 1024;

    std::size_t maxEntries = DEFAULT_MAX_ENTRIES;
    // The unpacked bytes of all entries together.
    std::uint64_t maxTotalBytes = DEFAULT_MAX_TOTAL_BYTES;
};

// One loaded asset bundle: a ZIP archive whose entries are its assets. Entries ending in
// ".asset" are data objects (a JSON record with "$type", see DataObjectTypes); every other
// entry is a text asset. The archive is read whole when the bundle is opened; data objects are
// built on first use. Main thread only.
class AssetBundle {
public:
    static constexpr std::string_view DATA_OBJECT_SUFFIX = ".asset";
    // "$type" of the localization assets, the one ".asset" family that is not a data object.
    static constexpr std::string_view LOCALIZATION_ASSET_TYPE = "LocalizationObject";
    using Limits = AssetBundleLimits;

    // Opens an archive held in memory; null with `error` set when it is not a readable bundle.
    // An entry whose declared sizes the archive cannot hold is refused before anything is
    // allocated for it, and entries are unpacked in bounded chunks against `limits`.
    static std::unique_ptr<AssetBundle> Open(std::string name, std::string_view bytes, std::string& error,
                                             const Limits& limits = {});

    const std::string& Name() const { return _name; }
    // Every entry name, in archive order.
    std::vector<std::string> AssetNames() const;

    // A text asset by entry name ("InAppPurchases.json", "en.txt"); none when absent.
    std::optional<std::string> LoadText(std::string_view assetName) const;
    // Every text asset, in archive order: (entry name, content).
    std::vector<std::pair<std::string, std::string>> LoadAllTexts() const;

    // Every data object, in archive order. The first bad record fails the whole call with an
    // error naming the entry and the field; the outcome is kept for later calls.
    const std::vector<std::shared_ptr<const DataObject>>& LoadAllDataObjects(std::string& error) const;

    // Raw JSON records of the ".asset" entries whose "$type" is `typeName` (assets that are
    // not data objects, such as localization assets).
    std::vector<std::string> LoadRecords(std::string_view typeName) const;

    // This system has no scene bundles; kept so the collecting code reads as it should.
    bool IsSceneBundle() const { return false; }

private:
    struct Entry {
        std::string name;
        std::string bytes;
        bool IsDataObject() const;
    };

    AssetBundle() = default;

    std::string _name;
    std::vector<Entry> _entries;
    mutable bool _objectsRead = false;
    mutable std::string _objectsError;
    mutable std::vector<std::shared_ptr<const DataObject>> _objects;
};

// The asset name of a data object entry: its file name without the ".asset" suffix.
std::string DataObjectAssetName(std::string_view entryName);

} // namespace qel
