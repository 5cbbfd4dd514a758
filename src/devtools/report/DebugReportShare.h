#pragma once

// The debug menu's Share Report: collects a report with images and hands it over. With a share
// sheet installed (a mobile platform) the files go to the sheet and are deleted once it reports
// Shared; otherwise (desktop) they are written into a folder of their own, which the system's
// file opener is asked to show. Main thread only.

#include "devtools/debug/DebugActions.h"
#include "devtools/report/DebugReport.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace qel {

class IShareSheet;
class IMessagingCenter;

class DebugReportShare final : public DebugActions::Component {
public:
    using Clock = std::chrono::system_clock;

    // The share sheet of a mobile platform; null: the desktop path. Not owned.
    static inline IShareSheet* ShareSheet = nullptr;
    // Shows a folder to the person: by default the system opener ("xdg-open"), spawned without
    // a shell and not waited for.
    static inline std::function<void(const std::filesystem::path&)> OpenFolder;
    // Where reports are written; empty: the user's documents folder, else the working folder.
    static inline std::filesystem::path DocumentsPath;

    void GetActions(DebugActions& actions) override;
    void ShareReport();

    static std::string ReportName(Clock::time_point time);
    static std::filesystem::path GetDocumentsPath();
    static std::string BuildTextFile(const DebugReport& report, Clock::time_point time);
    // A title as a file name: path separators and other unsafe characters become '_'.
    static std::string SafeFileName(const std::string& title);

    // The two ways out; public for the tests' fixed times.
    static std::filesystem::path ShareDesktop(const DebugReport& report, Clock::time_point time);
    static void ShareMobile(const DebugReport& report, Clock::time_point time, IShareSheet& sheet);

    // Spawns the system opener on `folder` without a shell; false when it could not start.
    static bool SpawnOpener(const std::filesystem::path& folder);

private:
    static void ShareReportFrom(IMessagingCenter* bus);
};

} // namespace qel
