#pragma once

#include <filesystem>

namespace qel {

// Folders the platform gives the application. Hosts may set them at start (main thread);
// defaults: "PersistentData" and "StreamingAssets" under the working directory.
class ApplicationPaths {
public:
    static std::filesystem::path PersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);
    // The folder of files shipped with the application.
    static std::filesystem::path StreamingAssetsPath();
    static void SetStreamingAssetsPath(std::filesystem::path path);
};

} // namespace qel
