#include "foundation/core/CollectionUtils.h"
#include "foundation/core/FileUtils.h"
#include "foundation/core/PathUtils.h"
#include "foundation/core/PlatformUtils.h"
#include "foundation/core/QelUtilities.h"
#include "foundation/time/TimestampUtils.h"

#include <boost/describe/enum.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace qel {
namespace {

enum class EndReason { Default = 0, Draw = 1, Surrender = 2 };
BOOST_DESCRIBE_ENUM(EndReason, Default, Draw, Surrender)

TEST(UtilitiesTest, EnumFromStringMatchesNamesIgnoringCaseAndNumbers)
{
    struct Case {
        const char* text;
        EndReason expected;
    };
    for (const Case& c : {Case{"draw", EndReason::Draw}, Case{"SURRENDER", EndReason::Surrender}, Case{"Draw", EndReason::Draw},
                          Case{"2", EndReason::Surrender}, Case{" 1 ", EndReason::Draw}, Case{"nothing", EndReason::Default},
                          Case{"", EndReason::Default}, Case{"1x", EndReason::Default}}) {
        EXPECT_EQ(QelUtilities::EnumFromString(c.text, EndReason::Default), c.expected) << c.text;
    }
    EXPECT_EQ(static_cast<int>(QelUtilities::EnumFromString("7", EndReason::Draw)), 7) << "a number needs no name";
}

TEST(UtilitiesTest, DictionaryToStringJoinsPairsInOrder)
{
    const std::vector<std::pair<std::string, int>> pairs{{"a", 1}, {"b", 2}};
    EXPECT_EQ(CollectionUtils::DictionaryToString(pairs), "{a : 1, b : 2}");
    EXPECT_EQ(CollectionUtils::DictionaryToString(std::map<std::string, int>{}), "{}");
    const std::map<std::string, std::string>* none = nullptr;
    EXPECT_EQ(CollectionUtils::DictionaryToString(none), "");
}

TEST(UtilitiesTest, CollectionHelpers)
{
    const std::vector<int> values{3, 8, 9};
    EXPECT_EQ(CollectionUtils::Find(values, [](int v) { return v > 5; }), 8);
    EXPECT_EQ(CollectionUtils::Find(values, [](int v) { return v > 50; }), 0);

    std::map<std::string, int> target{{"old", 1}};
    CollectionUtils::CopyTo(std::map<std::string, int>{{"a", 1}, {"b", 2}}, target);
    EXPECT_EQ(target, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
    CollectionUtils::AddTo(std::map<std::string, int>{{"c", 3}}, target);
    EXPECT_EQ(target.size(), 3u);
    EXPECT_THROW(CollectionUtils::AddTo(std::map<std::string, int>{{"a", 9}}, target), std::invalid_argument);
    EXPECT_EQ(target["a"], 1);
}

TEST(UtilitiesTest, StripRichTextRemovesBoldColorAndItalicTags)
{
    EXPECT_EQ(QelUtilities::StripRichText("<b>Big</b> <color=#ff0000>red</color> <i>it</i>"), "Big red it");
    EXPECT_EQ(QelUtilities::StripRichText("<color=red>a</color><color=blue>b</color>"), "ab");
    EXPECT_EQ(QelUtilities::StripRichText("<size=3>kept</size>"), "<size=3>kept</size>");
    EXPECT_EQ(QelUtilities::StripRichText("broken <b tag"), "broken <b tag");
}

TEST(UtilitiesTest, TimesPathsFoldersAndPlatform)
{
    EXPECT_EQ(TimestampUtils::TimestampToDateTime(0).time_since_epoch().count(), 0);
    using namespace std::chrono;
    EXPECT_EQ(TimestampUtils::TimestampToDateTime(86400 + 61), sys_days(year{1970} / 1 / 2) + minutes(1) + seconds(1));

    EXPECT_EQ(PathUtils::ToURI("/tmp/a b/Bundles/"), "file:///tmp/a%20b/Bundles/");
    const std::string cwd = std::filesystem::current_path().generic_string();
    EXPECT_EQ(PathUtils::ToURI("./Bundles/"), "file://" + cwd + "/Bundles/");

    const auto dir = std::filesystem::temp_directory_path() / ("qel_folder_" + std::to_string(::getpid()));
    FileUtils::EnsureFolder(dir.string(), true);
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    std::filesystem::create_directory(dir / "inner");
    FileUtils::EnsureFolder(dir.string(), false);
    EXPECT_TRUE(std::filesystem::exists(dir / "inner"));
    FileUtils::EnsureFolder(dir.string(), true);
    EXPECT_FALSE(std::filesystem::exists(dir));

    EXPECT_EQ(PlatformUtils::GetPlatformName(), "win") << "desktop and headless builds use the desktop name";
}

} // namespace
} // namespace qel
