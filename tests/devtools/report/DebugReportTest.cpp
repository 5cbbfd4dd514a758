/*
 * Follows a debug report from collection to sharing, with a real engine and message bus but a
 * share sheet and a folder opener that only record. Host() puts the contributing components on a
 * scene object, an engine step follows, and DebugReport::Collect() gathers their sections by way
 * of the bus. ShareDesktop() or ShareMobile() then turns the report into files. SignIn() plants a
 * token that the tests search for in the finished text. The fixture sets process-wide hooks and
 * clears them in TearDown().
 */
#include "devtools/report/DebugReport.h"
#include "devtools/report/DebugReportShare.h"
#include "devtools/report/MarkdownBuilder.h"
#include "devtools/report/ReportContributors.h"
#include "devtools/console/DebugConsole.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "foundation/core/GameContext.h"
#include "foundation/data/PlayerInfo.h"
#include "foundation/messaging/InGameMessagingCenter.h"
#include "net/auth/Authentication.h"
#include "net/auth/AuthenticationProvider.h"
#include "platform/share/IShareSheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qel {
namespace {

TEST(MarkdownBuilderTest, TableColumnsFitTheirWidestCell)
{
    MarkdownBuilder md;
    md.AppendTable({"Parameter", "Value"}, {{"Type", "Local"}});
    // Parameter is 9 wide, so its rule has 11 dashes, counting the space on either side, and Type
    // is padded with 5 spaces.
    EXPECT_EQ(md.ToString(), "| Parameter | Value |\n"
                             "|-----------|-------|\n"
                             "| Type      | Local |\n");
    // A row must have as many cells as the header; one cell against two is refused.
    EXPECT_THROW(md.AppendTable({"a", "b"}, {{"only one"}}), std::invalid_argument);
    MarkdownBuilder h;
    h.AppendHeader("Auth", '-');
    // The underline is as long as the title, 4 for Auth, and a blank line follows.
    EXPECT_EQ(h.ToString(), "Auth\n----\n\n");
}

TEST(DebugReportShareNames, ImageTitlesBecomeSafeFileNames)
{
    struct Case {
        const char* title;
        const char* file;
    };
    // Separators and the characters : * ? each become one underscore, while dots stay. A name that
    // is empty or just two dots could not serve as a file name, so it becomes image.
    for (const Case& c : {Case{"Screen", "Screen"}, Case{"../../etc/passwd", ".._.._etc_passwd"}, Case{"a\\b:c*?", "a_b_c__"},
                          Case{"..", "image"}, Case{"", "image"}})
        EXPECT_EQ(DebugReportShare::SafeFileName(c.title), c.file) << c.title;
}

// Keeps the request and the callback without answering, so the test decides when sharing ends and
// with what result.
class FakeShareSheet final : public IShareSheet {
public:
    void Share(Request r, Callback d) override
    {
        request = std::move(r);
        done = std::move(d);
    }
    Request request;
    Callback done;
};

class DebugReportFixture : public ::testing::Test {
protected:
    // A text that occurs nowhere else, so finding it in a report can only mean that the session
    // token got through.
    static constexpr const char* PlantedToken = "planted-secret-token-9f3c";

    void SetUp() override
    {
        auto context = std::make_unique<GameContext>();
        bus = std::make_shared<InGameMessagingCenter>();
        context->Add<IMessagingCenter>(bus);
        // The context is installed before the engine is made and removed after the engine is gone,
        // so components can reach it for as long as they live.
        GameContext::SetInstance(std::move(context));
        engine = std::make_unique<Engine>();
        folder = std::filesystem::temp_directory_path() / ("qel-report-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left behind.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        DebugReportShare::DocumentsPath = folder;
        // Notes the folder instead of opening it. The lambda holds this, so TearDown() must clear
        // the hook before the fixture dies.
        DebugReportShare::OpenFolder = [this](const std::filesystem::path& f) { opened.push_back(f); };
        PlayerInfo info;
        info.env = "dev";
        info.version = "1.2.3";
        info.hash = "abc";
        info.options = PlayerInfo::DebugFeaturesFlag | PlayerInfo::IgnoreRemoteBundlesFlag;
        PlayerInfo::Install(info);
    }
    void TearDown() override
    {
        engine.reset();
        DebugReportShare::DocumentsPath.clear();
        DebugReportShare::OpenFolder = {};
        DebugReportShare::ShareSheet = nullptr;
        PlayerInfo::Install({});
        GameContext::SetInstance(nullptr);
        std::filesystem::remove_all(folder);
    }
    SceneObject& Host()
    {
        SceneObject& host = engine->CreateObject("Debug");
        // The console is added first, yet its section is expected last: the order in the report is
        // not the order of adding.
        host.Add<DebugConsole>();
        host.Add<AuthReport>();
        host.Add<PlayerInfoReport>();
        host.Add<DeviceInfoReport>();
        return host;
    }
    // Needs the context from SetUp(). Until it is called there is no authentication, and the Auth
    // section reads "Auth is null".
    void SignIn()
    {
        auto provider = std::make_shared<AuthenticationProvider>(AuthenticationProvider::Settings{});
        GameContext::Instance().Add<AuthenticationProvider>(provider);
        auto auth = std::make_shared<LocalAuthentication>("local-1");
        auth->Type = Authentication::AuthType::Local;
        auth->UserId = "user-7";
        auth->SessionToken = PlantedToken;
        provider->SetAuth(auth);
    }
    std::string Section(const DebugReport& r, const std::string& title)
    {
        for (const auto& [t, text] : r.Texts())
            if (t == title)
                return text;
        // Differs from an empty text, so an absent section cannot pass for a blank one.
        return "<missing>";
    }

    std::shared_ptr<InGameMessagingCenter> bus;
    std::unique_ptr<Engine> engine;
    std::filesystem::path folder;
    std::vector<std::filesystem::path> opened;
};

TEST_F(DebugReportFixture, SectionsComeInOrderWithTheTokenMasked)
{
    Host();
    engine->Step(1.0f / 60);
    EXPECT_EQ(Section(DebugReport::Collect(bus.get(), false), "Auth"), "Auth is null");

    SignIn();
    EngineLog::Log("logged for the report");
    engine->Step(1.0f / 60);
    // Collected anew, since the report checked above was taken before the sign-in and the log
    // line.
    const DebugReport report = DebugReport::Collect(bus.get(), false);
    std::vector<std::string> titles;
    for (const auto& t : report.Texts())
        titles.push_back(t.first);
    EXPECT_EQ(titles, (std::vector<std::string>{"Auth", "Player Info", "Device Info", "Console"}));
    EXPECT_EQ(Section(report, "Auth"), "| Parameter    | Value    |\n"
                                       "|--------------|----------|\n"
                                       "| Type         | Local    |\n"
                                       "| UserId       | user-7   |\n"
                                       "| SessionToken | <hidden> |\n");
    const std::string info = Section(report, "Player Info");
    // The two flags set in SetUp() are written by name and joined with a comma, not as a number.
    EXPECT_NE(info.find("| options     | DebugFeatures, IgnoreRemoteBundles |"), std::string::npos) << info;
    EXPECT_NE(Section(report, "Console").find("logged for the report"), std::string::npos);

    const auto now = DebugReportShare::Clock::now();
    const std::string doc = DebugReportShare::BuildTextFile(report, now);
    EXPECT_EQ(doc.rfind("Thornvale Debug Report ", 0), 0u);
    // The opening words take 23 characters, so an underline of 43 fits a time stamp of 20
    // characters, the Z included.
    EXPECT_NE(doc.find("Z\n" + std::string(43, '=') + "\n\n"), std::string::npos) << doc;
    EXPECT_NE(doc.find("Player Info\n-----------\n\n| Parameter"), std::string::npos);
    EXPECT_EQ(doc.find(PlantedToken), std::string::npos);
    // Collected with false, so asking for images is an error rather than an empty list.
    EXPECT_THROW((void)report.Images(), std::logic_error);
}

// Adds a second section under a title that AuthReport already uses.
class Duplicate final : public DebugReport::Component {
public:
    void Append(DebugReport& r) override { r.AddText("Auth", "second"); }
};

TEST_F(DebugReportFixture, ARepeatedTitleLosesOnlyTheLaterSection)
{
    SceneObject& host = Host();
    host.Add<Duplicate>();
    engine->Step(1.0f / 60);
    const DebugReport report = DebugReport::Collect(bus.get(), false);
    // Section() returns the first match, so this shows that the earlier text was kept; the next
    // check shows that the clash does not cost the console its section.
    EXPECT_EQ(Section(report, "Auth"), "Auth is null");
    EXPECT_NE(Section(report, "Console"), "<missing>");
}

TEST_F(DebugReportFixture, DesktopShareWritesTheFolderAndOpensIt)
{
    SceneObject& host = Host();
    host.Add<DebugReportShare>();
    SignIn();
    engine->Step(1.0f / 60);
    DebugReport report = DebugReport::Collect(bus.get(), true);
    // The writer is given the path to fill and returns whether the stream accepted the data. The
    // slash in the title must not create a subfolder, hence Scr_een.png below.
    report.AddImage("Scr/een", [](const std::filesystem::path& p) { return static_cast<bool>(std::ofstream(p) << "png"); });
    const auto written = DebugReportShare::ShareDesktop(report, DebugReportShare::Clock::now());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], written);
    EXPECT_EQ(written.parent_path(), folder);
    EXPECT_TRUE(std::filesystem::exists(written / "report.txt"));
    EXPECT_TRUE(std::filesystem::exists(written / "Scr_een.png"));
    std::stringstream text;
    // The temporary file stream lives until the end of the statement, long enough for its buffer
    // to be copied.
    text << std::ifstream(written / "report.txt").rdbuf();
    EXPECT_EQ(text.str().find(PlantedToken), std::string::npos);
}

TEST_F(DebugReportFixture, ShareSheetFilesAreDeletedOnlyWhenShared)
{
    Host();
    engine->Step(1.0f / 60);
    // NotShared comes first and leaves its files on disk, Shared must remove them.
    for (IShareSheet::Result result : {IShareSheet::Result::NotShared, IShareSheet::Result::Shared}) {
        FakeShareSheet sheet;
        DebugReport report = DebugReport::Collect(bus.get(), true);
        report.AddImage("Screen", [](const std::filesystem::path& p) { return static_cast<bool>(std::ofstream(p) << "png"); });
        // The second round is stamped an hour later, so it does not share a time with the files
        // that the first round left.
        const auto time = DebugReportShare::Clock::now() + std::chrono::hours(result == IShareSheet::Result::Shared ? 1 : 0);
        DebugReportShare::ShareMobile(report, time, sheet);
        // Must hold before the entries are indexed: the text comes first, the image second.
        ASSERT_EQ(sheet.request.attachments.size(), 2u);
        EXPECT_EQ(sheet.request.title, "Debug Report");
        EXPECT_EQ(sheet.request.attachments[0].mimeType, "text/plain");
        EXPECT_EQ(sheet.request.attachments[1].mimeType, "image/png");
        ASSERT_TRUE(sheet.done);
        // The files have to outlast ShareMobile() itself; their fate is settled when this callback
        // runs.
        sheet.done(result, "mail");
        for (const auto& a : sheet.request.attachments)
            EXPECT_EQ(std::filesystem::exists(a.file), result != IShareSheet::Result::Shared) << a.file;
    }
}

} // namespace
} // namespace qel
