#pragma once

#include "foundation/data/DataObjectDatabase.h"
#include "foundation/data/RManager.h"
#include "platform/FileBundleCache.h"
#include "rules/board/GameInfo.h"
#include "bots/AIBotEmoteControl.h"
#include "server/match/HeadlessGameData.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace qel::test {

// Loads the build tree's packed game data (tests run from the build root) as a headless host
// does, through a bundle cache of its own, and leaves no process-wide data behind.
class PackedGameDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _cacheRoot = std::filesystem::temp_directory_path() /
                     ("qel-server-test-cache-" + std::to_string(::getpid()));
        _cache = std::make_unique<FileBundleCache>(_cacheRoot);
        std::string error;
        ASSERT_TRUE(HeadlessGameData::Load("./Bundles/", *_cache, &error)) << error;
    }

    void TearDown() override
    {
        AIBotEmoteControl::SetCurrent(nullptr);
        GameInfo::SetCurrent(nullptr);
        DataObjectDatabase::Setup({});
        RManager::Reset();
        RManager::SetBundleCache(nullptr);
        _cache.reset();
        std::error_code ignored;
        std::filesystem::remove_all(_cacheRoot, ignored);
    }

private:
    std::filesystem::path _cacheRoot;
    std::unique_ptr<FileBundleCache> _cache;
};

}  // namespace qel::test
