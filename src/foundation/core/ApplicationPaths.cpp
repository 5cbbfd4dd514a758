/*
 * Keeps both folders in function-local statics, built on first use, so even another file's static
 * initializer finds them ready. Getters return copies: a later set does not change a path already
 * handed out.
 */
#include "foundation/core/ApplicationPaths.h"

namespace qel {

namespace {
std::filesystem::path& Persistent()
{
    static std::filesystem::path path = "PersistentData";
    return path;
}
std::filesystem::path& Streaming()
{
    static std::filesystem::path path = "StreamingAssets";
    return path;
}
} // namespace

std::filesystem::path ApplicationPaths::PersistentDataPath() { return Persistent(); }
void ApplicationPaths::SetPersistentDataPath(std::filesystem::path path) { Persistent() = std::move(path); }
std::filesystem::path ApplicationPaths::StreamingAssetsPath() { return Streaming(); }
void ApplicationPaths::SetStreamingAssetsPath(std::filesystem::path path) { Streaming() = std::move(path); }

} // namespace qel
