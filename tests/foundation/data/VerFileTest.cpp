#include "foundation/bundles/EmbeddedBundles.h"
#include "foundation/data/PlayerInfo.h"
#include "foundation/data/VerFile.h"

#include "foundation/support/TestTempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace qel {
namespace {

TEST(VerFileTest, ReadsTheVersionFileAndFindsTheFirstEntryOfAName)
{
    auto ver = VerFile::Parse(R"({"dataVersion":"12","other":1,"remoteBundles":[
        {"name":"main","hash":"a","size":5,"crc":7},{"name":"main","hash":"b"},{"name":"x"}]})");
    ASSERT_TRUE(ver.has_value());
    EXPECT_EQ(ver->dataVersion, "12");
    ASSERT_NE(ver->GetBundleData("main"), nullptr);
    EXPECT_EQ(ver->GetBundleData("main")->hash, "a");
    EXPECT_EQ(ver->GetBundleData("x")->crc, 0u);
    EXPECT_EQ(ver->GetBundleData("Main"), nullptr);

    for (const char* bad : {"", "[]", R"({"remoteBundles":{}})", R"({"remoteBundles":[{"size":"big"}]})",
                            R"({"remoteBundles":[{"crc":-1}]})"})
        EXPECT_FALSE(VerFile::Parse(bad).has_value()) << bad;
}

TEST(VerFileTest, BundleNamesArePlainRelativePaths)
{
    for (const char* good : {"main", "game_data/cards_main", "a.b/c-d"})
        EXPECT_TRUE(VerFile::IsSafeBundleName(good)) << good;
    for (const char* bad : {"", "/main", "main/", "../main", "a/../b", "a//b", "http://host/x", "file:///etc/passwd",
                            "a b", "a\\b", "."})
        EXPECT_FALSE(VerFile::IsSafeBundleName(bad)) << bad;
}

TEST(EmbeddedBundlesTest, ShippedEntryCountsOnlyWithExactlyTheSameHashText)
{
    test::TempDir dir;
    std::ofstream(dir.Path() / "ver.json")
        << R"({"dataVersion":"s1","remoteBundles":[{"name":"main","hash":"ABCDEF0123456789ABCDEF0123456789"}]})";
    EmbeddedBundles shipped(dir.Path().string());
    HttpMultiClient http;
    shipped.Init(http).RunToEnd([&] { http.Update(5); });
    ASSERT_TRUE(shipped.EmbeddedVerFile().has_value());
    EXPECT_EQ(shipped.EmbeddedVerFile()->dataVersion, "s1");
    EXPECT_TRUE(shipped.HasBundleEmbedded({"main", "ABCDEF0123456789ABCDEF0123456789", 0, 0}));
    EXPECT_FALSE(shipped.HasBundleEmbedded({"main", "abcdef0123456789abcdef0123456789", 0, 0}));
    EXPECT_FALSE(shipped.HasBundleEmbedded({"other", "ABCDEF0123456789ABCDEF0123456789", 0, 0}));
    EXPECT_EQ(shipped.GetBundleUri("main"), "file://" + (dir.Path() / "main").string());

    EmbeddedBundles none((dir.Path() / "absent").string());
    none.Init(http).RunToEnd([&] { http.Update(5); });
    EXPECT_FALSE(none.EmbeddedVerFile().has_value());
    EXPECT_FALSE(none.HasBundleEmbedded({"main", "ABCDEF0123456789ABCDEF0123456789", 0, 0}));

    EmbeddedBundles remote("jar:file:///app.apk!/assets/Bundles/android");
    EXPECT_EQ(remote.GetBundleUri("main"), "jar:file:///app.apk!/assets/Bundles/android/main");
}

TEST(CachedPlayerDataTest, GeneratedIdIsSecondsAndTwoNumbersBelowAMillion)
{
    CachedPlayerData data;
    data.Generate();
    std::vector<std::string> parts(1);
    for (char c : data.id) {
        if (c == ':')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    ASSERT_EQ(parts.size(), 3u) << data.id;
    for (const std::string& part : parts)
        ASSERT_TRUE(!part.empty() && part.find_first_not_of("0123456789") == std::string::npos) << data.id;
    EXPECT_GT(std::stoll(parts[0]), 1700000000LL);
    EXPECT_LE(parts[1].size(), 6u);
    EXPECT_LE(parts[2].size(), 6u);
}

} // namespace
} // namespace qel
