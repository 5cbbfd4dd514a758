/*
 * Collects a debug report with images and passes it to the user, by the share sheet when one is
 * set and otherwise as a folder opened on the desktop. Both ways take their names from ReportName,
 * their place from GetDocumentsPath and their text from BuildTextFile. They treat failures
 * differently: the desktop way throws at the first file it cannot write, while the mobile way logs
 * it and shares the rest.
 */
#include "devtools/report/DebugReportShare.h"

#include "devtools/report/MarkdownBuilder.h"
#include "foundation/core/EngineLog.h"
#include "foundation/core/GameContext.h"
#include "foundation/messaging/IMessagingCenter.h"
#include "platform/share/IShareSheet.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program; SpawnOpener passes it on so the opener inherits
// the environment.
extern char** environ;

namespace qel {

namespace {

std::tm Local(DebugReportShare::Clock::time_point time)
{
    const std::time_t t = DebugReportShare::Clock::to_time_t(time);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

// The longest format used here gives 20 characters, well within the buffer. strftime leaves the
// buffer unspecified when the result does not fit, so a much longer format needs a larger one.
std::string Stamp(const std::tm& tm, const char* format)
{
    char buf[64];
    std::strftime(buf, sizeof buf, format, &tm);
    return buf;
}

bool WriteFile(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the check, so that a failure while flushing the last bytes also counts; a file
    // that could not be opened gives false too.
    out.close();
    return static_cast<bool>(out);
}

} // namespace

void DebugReportShare::GetActions(DebugActions& actions)
{
    actions.AddNamed(DevelopNamespace, "ShareReport", [this] { ShareReport(); });
}

void DebugReportShare::ShareReport()
{
    GameContext& context = GameContext::Instance();
    ShareReportFrom(context.Has<IMessagingCenter>() ? context.Get<IMessagingCenter>() : nullptr);
}

void DebugReportShare::ShareReportFrom(IMessagingCenter* bus)
{
    // Images must be asked for here, since both share functions call Images(), which throws for a
    // report made without them.
    const DebugReport report = DebugReport::Collect(bus, true);
    if (ShareSheet)
        ShareMobile(report, Clock::now(), *ShareSheet);
    else
        ShareDesktop(report, Clock::now());
}

std::string DebugReportShare::ReportName(Clock::time_point time)
{
    return "Thornvale_Report_" + Stamp(Local(time), "%Y.%m.%d_%H.%M.%S");
}

// The first match wins: the path set in code, the XDG variable, an existing Documents folder under
// HOME, then the current directory. An empty variable counts as unset.
std::filesystem::path DebugReportShare::GetDocumentsPath()
{
    if (!DocumentsPath.empty())
        return DocumentsPath;
    if (const char* xdg = std::getenv("XDG_DOCUMENTS_DIR"); xdg && *xdg)
        return xdg;
    if (const char* home = std::getenv("HOME"); home && *home) {
        const std::filesystem::path docs = std::filesystem::path(home) / "Documents";
        // With an error code, a folder that cannot be examined leads on to the next choice instead
        // of throwing.
        std::error_code ec;
        if (std::filesystem::is_directory(docs, ec))
            return docs;
    }
    return std::filesystem::current_path();
}

std::string DebugReportShare::BuildTextFile(const DebugReport& report, Clock::time_point time)
{
    const std::time_t t = Clock::to_time_t(time);
    std::tm utc{};
    // The header shows UTC, marked by the Z, while the file names use local time, so the two can
    // differ by hours.
    gmtime_r(&t, &utc);
    MarkdownBuilder md;
    md.AppendHeader("Thornvale Debug Report " + Stamp(utc, "%Y-%m-%d %H:%M:%SZ"), '=');
    for (const auto& [title, text] : report.Texts()) {
        md.AppendHeader(title, '-');
        md.AppendLine(text);
    }
    return md.ToString();
}

std::string DebugReportShare::SafeFileName(const std::string& title)
{
    std::string out;
    for (char c : title) {
        // Works byte by byte: "Map: Level/2" becomes "Map_ Level_2", and a character of two UTF-8
        // bytes becomes two underscores.
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
                          c == '-' || c == '_' || c == '.';
        out += safe ? c : '_';
    }
    // An empty name or one of dots only, such as "..", is replaced as a whole.
    if (out.empty() || out.find_first_not_of('.') == std::string::npos)
        out = "image";
    return out;
}

std::filesystem::path DebugReportShare::ShareDesktop(const DebugReport& report, Clock::time_point time)
{
    const std::filesystem::path folder = GetDocumentsPath() / ReportName(time);
    // Also makes missing parent folders, accepts an existing folder and throws on failure.
    std::filesystem::create_directories(folder);
    if (!WriteFile(folder / "report.txt", BuildTextFile(report, time)))
        throw std::runtime_error("DebugReportShare: could not write " + (folder / "report.txt").string());
    // An empty writer is tested first, because calling it would throw std::bad_function_call.
    // Files written before a failure stay in the folder.
    for (const auto& [title, image] : report.Images())
        if (!image || !image(folder / (SafeFileName(title) + ".png")))
            throw std::runtime_error("DebugReportShare: could not write the image " + title);
    // A set OpenFolder replaces the spawned opener. A failed spawn is only logged, as the report
    // is already on disk.
    if (OpenFolder)
        OpenFolder(folder);
    else if (!SpawnOpener(folder))
        EngineLog::LogWarning("DebugReportShare: no opener for " + folder.string());
    return folder;
}

void DebugReportShare::ShareMobile(const DebugReport& report, Clock::time_point time, IShareSheet& sheet)
{
    const std::string name = ReportName(time);
    const std::filesystem::path folder = GetDocumentsPath();
    const std::string text = BuildTextFile(report, time);
    IShareSheet::Request request{name, "Debug Report", "Debug Report in attachments", {}};
    // Shared with the callback, which may run after this function has returned.
    auto files = std::make_shared<std::vector<std::filesystem::path>>();
    const std::filesystem::path textFile = folder / (name + ".txt");
    if (WriteFile(textFile, text)) {
        request.attachments.push_back({textFile, "text/plain"});
        files->push_back(textFile);
    } else {
        DebugReport::AddException("DebugReportShare: could not write " + textFile.string());
        // Without its file the report text travels in the request itself, so it is still shared.
        request.text = text;
    }
    for (const auto& [title, image] : report.Images()) {
        const std::filesystem::path file = folder / (name + "_" + SafeFileName(title) + ".png");
        if (image && image(file)) {
            request.attachments.push_back({file, "image/png"});
            files->push_back(file);
        } else {
            DebugReport::AddException("DebugReportShare: could not write " + file.string());
        }
    }
    sheet.Share(std::move(request), [files](IShareSheet::Result result, const std::string& target) {
        // Indexed by the result's numeric value, so this order must match the Result enum.
        const char* names[] = {"Unknown", "Shared", "NotShared"};
        EngineLog::Log(std::string("DebugReportShare: callback ") + names[static_cast<int>(result)] + " " + target);
        // The files are deleted only after a confirmed share; any other result leaves them in the
        // documents folder.
        if (result != IShareSheet::Result::Shared)
            return;
        for (const auto& f : *files) {
            std::error_code ec;
            // remove returns false without an error when the file does not exist, so that case is
            // logged as well.
            if (!std::filesystem::remove(f, ec) || ec)
                DebugReport::AddException("DebugReportShare: could not delete " + f.string());
        }
    });
}

bool DebugReportShare::SpawnOpener(const std::filesystem::path& folder)
{
    // Made absolute because a file URI has no current directory to start from.
    const std::string uri = "file://" + std::filesystem::absolute(folder).string();
    std::string program = "xdg-open";
    // The argument list must end with a null pointer.
    std::vector<char*> argv{program.data(), const_cast<char*>(uri.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    // The opener hands the folder to the desktop and ends; reap it so it leaves no zombie.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    // True means the opener was started, not that it showed the folder; its exit status is not
    // looked at.
    return true;
}

} // namespace qel
