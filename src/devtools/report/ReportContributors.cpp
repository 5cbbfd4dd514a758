/*
 * Turns the current state of the application into titled text sections of a debug report. The
 * auth, player and device contributors gather values when asked, lay them out as a table with
 * MarkdownBuilder and pass the text to AddText; the console contributor takes its text from
 * DebugConsole instead. Absent sources show up differently: auth writes a sentence, device info
 * keeps a table with a header and no rows, and the console adds no section.
 */
#include "devtools/report/ReportContributors.h"

#include "devtools/console/DebugConsole.h"
#include "devtools/report/MarkdownBuilder.h"
#include "engine/scene/SceneObject.h"
#include "foundation/core/GameContext.h"
#include "foundation/data/PlayerInfo.h"
#include "net/auth/Authentication.h"
#include "net/auth/AuthenticationProvider.h"
#include "platform/device/IDeviceInfo.h"

#include <sstream>

namespace qel {

namespace {

// Shared header of the two-column tables. Rows used with it need exactly two cells, or AppendTable
// throws.
const MarkdownBuilder::Row ParameterValue{"Parameter", "Value"};

// The default branch gives "None" to every value without a case of its own, so a new AuthType
// needs a case here before it shows up by name.
const char* AuthTypeName(Authentication::AuthType t)
{
    switch (t) {
    case Authentication::AuthType::Local: return "Local";
    case Authentication::AuthType::Firebase: return "Firebase";
    default: return "None";
    }
}

// Names the set flags in the order of the table below, joined by ", ". Bits without an entry are
// passed over, so a value made up only of such bits reads "None", just as zero does.
std::string OptionNames(std::int32_t options)
{
    struct Flag {
        std::int32_t bit;
        const char* name;
    };
    static constexpr Flag flags[] = {
        {PlayerInfo::ForceUseEmbeddedBundlesFlag, "ForceUseEmbeddedBundles"},
        {PlayerInfo::DebugFeaturesFlag, "DebugFeatures"},
        {PlayerInfo::AssetDatabaseBundlesFlag, "AssetDatabaseBundles"},
        {PlayerInfo::IgnoreRemoteBundlesFlag, "IgnoreRemoteBundles"},
        {PlayerInfo::StreamingAssetBundlesFlag, "StreamingAssetBundles"},
        {PlayerInfo::CurrentDirectoryBundlesFlag, "CurrentDirectoryBundles"},
    };
    std::string out;
    // The separator goes in only once something has been written: DebugFeatures and
    // IgnoreRemoteBundles together give "DebugFeatures, IgnoreRemoteBundles".
    for (const Flag& f : flags)
        if (options & f.bit)
            out += (out.empty() ? "" : ", ") + std::string(f.name);
    return out.empty() ? "None" : out;
}

// Uses the stream's default formatting, which keeps six significant digits of a floating-point
// value: 12345.678 becomes "12345.7".
template <class T>
std::string Text(const T& value)
{
    std::ostringstream s;
    s << value;
    return s.str();
}

} // namespace

void AuthReport::Append(DebugReport& report)
{
    // Read only: a report never makes the provider.
    GameContext& context = GameContext::Instance();
    AuthenticationProvider* provider =
        context.Has<AuthenticationProvider>() ? context.Get<AuthenticationProvider>() : nullptr;
    // Holding a shared pointer keeps the authentication object alive while its fields are read,
    // even if the provider moves on to another one. No provider and no current authentication end
    // in the same text.
    const std::shared_ptr<Authentication> auth = provider ? provider->Current() : nullptr;
    if (!auth) {
        report.AddText("Auth", "Auth is null");
        return;
    }
    MarkdownBuilder md;
    // An empty token leaves the cell empty and any other token gives the mask, so the report still
    // tells whether a session exists.
    md.AppendTable(ParameterValue, {{"Type", AuthTypeName(auth->Type)},
                                    {"UserId", auth->UserId},
                                    {"SessionToken", auth->SessionToken.empty() ? "" : TokenMask}});
    report.AddText("Auth", md.ToString());
}

void PlayerInfoReport::Append(DebugReport& report)
{
    // Loaded for each report rather than kept between reports.
    const PlayerInfo info = PlayerInfo::Load();
    MarkdownBuilder md;
    md.AppendTable(ParameterValue, {{"Type", "PlayerInfo"},
                                    {"env", info.env},
                                    {"hash", info.hash},
                                    {"version", info.version},
                                    {"buildDate", info.buildDate},
                                    {"bundlesPath", info.bundlesPath},
                                    {"options", OptionNames(info.options)}});
    report.AddText("Player Info", md.ToString());
}

void DeviceInfoReport::Append(DebugReport& report)
{
    GameContext& context = GameContext::Instance();
    // Without a registered device the rows stay empty and the section still appears, with the
    // table header alone.
    const IDeviceInfo* d = context.Has<IDeviceInfo>() ? context.Get<IDeviceInfo>() : nullptr;
    std::vector<MarkdownBuilder::Row> rows;
    if (d) {
        const std::string sys = "SystemInfo", app = "Application", screen = "Screen";
        // Every row needs three cells to match the header passed to AppendTable. Enum properties
        // are cast to int and appear as numbers, so changing the enumerators' values in
        // IDeviceInfo changes what a report's numbers stand for.
        rows = {
            {sys, "deviceModel", d->Model()},
            {sys, "operatingSystem", d->OperatingSystem()},
            {sys, "deviceName", d->DeviceName()},
            {sys, "deviceUniqueIdentifier", d->UniqueIdentifier()},
            {sys, "deviceType", Text(static_cast<int>(d->Type()))},
            {sys, "processorType", d->ProcessorType()},
            {sys, "processorCount", Text(d->ProcessorCount())},
            {sys, "systemMemorySize", Text(d->SystemMemoryMb())},
            {sys, "batteryLevel", Text(d->BatteryLevel())},
            {sys, "batteryStatus", Text(static_cast<int>(d->Battery()))},
            {sys, "graphicsDeviceName", d->GraphicsDeviceName()},
            {sys, "graphicsDeviceVendor", d->GraphicsDeviceVendor()},
            {sys, "graphicsDeviceVersion", d->GraphicsDeviceVersion()},
            {app, "internetReachability", Text(static_cast<int>(d->InternetReachability()))},
            {app, "realtimeSinceStartup", Text(d->RealtimeSinceStartup())},
            {app, "systemLanguage", d->SystemLanguage()},
            {screen, "width", Text(d->ScreenWidth())},
            {screen, "height", Text(d->ScreenHeight())},
            {screen, "dpi", Text(d->ScreenDpi())},
        };
    }
    MarkdownBuilder md;
    md.AppendTable({"Type", "Property", "Value"}, rows);
    report.AddText("Device Info", md.ToString());
}

void DebugConsoleReport::Append(DebugReport& report)
{
    // The console is looked up on the object that owns this contributor, so both components have
    // to sit on the same object for the section to appear.
    if (DebugConsole* console = Owner().Get<DebugConsole>())
        report.AddText("Console", DebugConsole::Format(console->Messages()));
}

} // namespace qel
