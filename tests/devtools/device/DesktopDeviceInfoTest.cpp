/*
 * Checks DesktopDeviceInfo against facts the tests control: small files take the place of the
 * system's, and FixedFacts supplies power, display and graphics values. The fixture writes the
 * files into its own folder before each test and passes their paths on, so the expected memory,
 * processor and model are known exactly. One test covers the filled-in case, one the case with
 * neither source nor files, and the locale table runs without the fixture.
 */
#include "platform/device/DesktopDeviceInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace qel::test {
namespace {

class FixedFacts final : public IDeviceFactsSource {
public:
    mutable int powerReads = 0;
    Power ReadPower() const override
    {
        // Counted so that the test can tell whether a second query caused a new read; mutable
        // because ReadPower() is const.
        ++powerReads;
        return {0.42f, IDeviceInfo::BatteryStatus::Charging};
    }
    Display ReadDisplay() const override { return {1920, 1080, 96}; }
    Graphics ReadGraphics() const override { return {"llvmpipe", "Mesa", "4.5 Mesa 22.3"}; }
};

class DesktopDeviceInfoTest : public ::testing::Test {
protected:
    DesktopDeviceInfoTest()
    {
        // The process id keeps test processes that run side by side out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("qel-device-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        paths.machineId = Write("machine-id", "4f1c2a9e0b6d4c3a8e7f5d2b1a0c9e8d\n");
        paths.meminfo = Write("meminfo", "MemTotal:        8049452 kB\nMemFree:         1000000 kB\n");
        paths.cpuinfo = Write("cpuinfo", "processor\t: 0\nmodel name\t: Test CPU @ 3.00GHz\n");
        paths.productName = Write("product", "Desk 9\n");
        paths.vendorName = Write("vendor", "Maker\n");
    }
    ~DesktopDeviceInfoTest() override
    {
        // With an error code, remove_all() reports a file system error instead of throwing it out
        // of a destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path Write(const std::string& name, const std::string& text)
    {
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before its path is returned.
        std::ofstream(folder / name) << text;
        return folder / name;
    }
    std::filesystem::path folder;
    DesktopDeviceInfo::Paths paths;
};

TEST_F(DesktopDeviceInfoTest, FixedFactsComeFromTheSystemFilesAndTheIdOnlyAsAHash)
{
    FixedFacts facts;
    const DesktopDeviceInfo info(&facts, paths);
    const std::string id = info.UniqueIdentifier();
    EXPECT_EQ(id.size(), 64u);
    EXPECT_EQ(id.find("4f1c2a9e0b6d4c3a8e7f5d2b1a0c9e8d"), std::string::npos) << "never the raw id";
    // The file ends in a newline and this argument does not, so equality also shows that the id is
    // trimmed before hashing.
    EXPECT_EQ(id, DesktopDeviceInfo::HashMachineId("4f1c2a9e0b6d4c3a8e7f5d2b1a0c9e8d")) << "stable";
    EXPECT_NE(id, DesktopDeviceInfo::HashMachineId("4f1c2a9e0b6d4c3a8e7f5d2b1a0c9e8e"));
    // 8049452 kB / 1024 = 7860.8, cut to whole megabytes.
    EXPECT_EQ(info.SystemMemoryMb(), 7860);
    EXPECT_EQ(info.ProcessorType(), "Test CPU @ 3.00GHz");
    EXPECT_EQ(info.Model(), "Desk 9 (Maker)");
    EXPECT_EQ(info.Type(), IDeviceInfo::DeviceType::Desktop);
    EXPECT_NE(info.OperatingSystem(), "n/a");
    EXPECT_FLOAT_EQ(info.BatteryLevel(), 0.42f);
    EXPECT_EQ(info.Battery(), IDeviceInfo::BatteryStatus::Charging);
    EXPECT_EQ(facts.powerReads, 1) << "power is read at most every 30 s";
    EXPECT_EQ(info.ScreenWidth(), 1920);
    EXPECT_EQ(info.ScreenHeight(), 1080);
    EXPECT_FLOAT_EQ(info.ScreenDpi(), 96);
    EXPECT_EQ(info.GraphicsDeviceName(), "llvmpipe");
    EXPECT_EQ(info.GraphicsDeviceVersion(), "4.5 Mesa 22.3");
    EXPECT_GE(info.RealtimeSinceStartup(), 0.0);
}

TEST_F(DesktopDeviceInfoTest, MissingFactsAreUnknown)
{
    const auto missing = folder / "missing";
    // With no source and five paths to nothing, texts become n/a, sizes 0 and the battery level
    // -1.
    const DesktopDeviceInfo info(nullptr, {missing, missing, missing, missing, missing});
    EXPECT_EQ(info.UniqueIdentifier(), "n/a");
    EXPECT_EQ(info.SystemMemoryMb(), 0);
    EXPECT_EQ(info.Model(), "n/a");
    EXPECT_EQ(info.BatteryLevel(), -1.0f);
    EXPECT_EQ(info.Battery(), IDeviceInfo::BatteryStatus::Unknown);
    EXPECT_EQ(info.GraphicsDeviceName(), "n/a");
    EXPECT_EQ(info.ScreenWidth(), 0);
    // Blank text counts as no id, so it is not hashed.
    EXPECT_EQ(DesktopDeviceInfo::HashMachineId(" \n"), "n/a");
}

TEST(DesktopDeviceLanguageTest, LocaleNamesGiveTheirLanguage)
{
    // Two-letter codes pass and come out in lower case; fil_PH has three letters and gives n/a, as
    // do C and POSIX.
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "de"}, {"uk_UA", "uk"}, {"EN", "en"}, {"ru", "ru"},
        {"C", "n/a"},          {"C.UTF-8", "n/a"}, {"POSIX", "n/a"}, {"fil_PH", "n/a"}, {"", "n/a"},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(DesktopDeviceInfo::LanguageOfLocale(locale), language) << locale;
}

} // namespace
} // namespace qel::test
