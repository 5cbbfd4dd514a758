#include "platform/device/DesktopDeviceInfo.h"

#include <openssl/evp.h>

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace qel {

namespace {

// The file's text up to `limit` bytes, or none when it cannot be read.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& path, std::size_t limit = 1u << 20)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text(limit, '\0');
    in.read(text.data(), static_cast<std::streamsize>(limit));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

std::string Trim(std::string text)
{
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}

// The value of the first "key: value" line whose key (trimmed) is `key`.
std::optional<std::string> FieldOf(const std::string& text, const std::string& key)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const auto colon = line.find(':');
        if (colon != std::string::npos && Trim(line.substr(0, colon)) == key)
            return Trim(line.substr(colon + 1));
    }
    return std::nullopt;
}

} // namespace

std::string DesktopDeviceInfo::HashMachineId(const std::string& machineId)
{
    const std::string id = Trim(machineId);
    if (id.empty())
        return "n/a";
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // Salted with the program's name, so the id is not the machine's plain hash other programs share.
    const std::string input = "qel-device:" + id;
    if (EVP_Digest(input.data(), input.size(), digest, &size, EVP_sha256(), nullptr) != 1)
        return "n/a";
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < size; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

std::string DesktopDeviceInfo::LanguageOfLocale(const std::string& locale)
{
    if (locale.size() < 2 || locale == "C" || locale.starts_with("C.") || locale == "POSIX")
        return "n/a";
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c)))
            break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return code.size() == 2 ? code : "n/a";
}

DesktopDeviceInfo::DesktopDeviceInfo(const IDeviceFactsSource* facts) : DesktopDeviceInfo(facts, Paths()) {}

DesktopDeviceInfo::DesktopDeviceInfo(const IDeviceFactsSource* facts, const Paths& paths)
    : _facts(facts), _start(std::chrono::steady_clock::now())
{
    if (auto id = ReadSmallFile(paths.machineId, 4096))
        _uniqueIdentifier = HashMachineId(*id);

    utsname names{};
    if (::uname(&names) == 0) {
        _operatingSystem = std::string(names.sysname) + " " + names.release + " " + names.version;
        _deviceName = names.nodename[0] ? std::string(names.nodename) : std::string("n/a");
        _processorType = names.machine;
    }
    if (auto cpu = ReadSmallFile(paths.cpuinfo))
        if (auto model = FieldOf(*cpu, "model name"); model && !model->empty())
            _processorType = *model;
    _processorCount = static_cast<int>(std::thread::hardware_concurrency());
    if (auto mem = ReadSmallFile(paths.meminfo))
        if (auto total = FieldOf(*mem, "MemTotal")) {
            const long long kb = std::atoll(total->c_str());
            if (kb > 0)
                _systemMemoryMb = static_cast<int>(std::min<long long>(kb / 1024, 1LL << 30));
        }
    const auto product = ReadSmallFile(paths.productName, 256);
    const auto vendor = ReadSmallFile(paths.vendorName, 256);
    if (product && !Trim(*product).empty())
        _model = Trim(*product) + (vendor && !Trim(*vendor).empty() ? " (" + Trim(*vendor) + ")" : std::string());

    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            _systemLanguage = LanguageOfLocale(value);
            break;
        }
    }
}

const IDeviceFactsSource::Power& DesktopDeviceInfo::PowerNow() const
{
    const auto now = std::chrono::steady_clock::now();
    if (_facts && (!_powerReadAt || now - *_powerReadAt >= std::chrono::seconds(30))) {
        _power = _facts->ReadPower();
        _powerReadAt = now;
    }
    return _power;
}

float DesktopDeviceInfo::BatteryLevel() const
{
    return PowerNow().level;
}

IDeviceInfo::BatteryStatus DesktopDeviceInfo::Battery() const
{
    return PowerNow().status;
}

std::string DesktopDeviceInfo::GraphicsDeviceName() const
{
    return _facts ? _facts->ReadGraphics().renderer : "n/a";
}

std::string DesktopDeviceInfo::GraphicsDeviceVendor() const
{
    return _facts ? _facts->ReadGraphics().vendor : "n/a";
}

std::string DesktopDeviceInfo::GraphicsDeviceVersion() const
{
    return _facts ? _facts->ReadGraphics().version : "n/a";
}

int DesktopDeviceInfo::ScreenWidth() const
{
    return _facts ? _facts->ReadDisplay().width : 0;
}

int DesktopDeviceInfo::ScreenHeight() const
{
    return _facts ? _facts->ReadDisplay().height : 0;
}

float DesktopDeviceInfo::ScreenDpi() const
{
    return _facts ? _facts->ReadDisplay().dpi : 0;
}

IDeviceInfo::Reachability DesktopDeviceInfo::InternetReachability() const
{
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return Reachability::NotReachable;
    bool up = false;
    for (const ifaddrs* a = list; a && !up; a = a->ifa_next)
        up = a->ifa_addr && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK);
    ::freeifaddrs(list);
    return up ? Reachability::ViaLocalAreaNetwork : Reachability::NotReachable;
}

double DesktopDeviceInfo::RealtimeSinceStartup() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

int DesktopDeviceInfo::RefreshRate() const
{
    return _facts ? _facts->ReadDisplay().refreshRate : 0;
}

void DesktopDeviceInfo::SetVSyncCount(int count)
{
    if (_facts)
        _facts->ApplyVSync(count);
}

void DesktopDeviceInfo::SetFocus(bool focused)
{
    if (focused == _hasFocus)
        return;
    _hasFocus = focused;
    _focusChanged.Raise(focused);
}

void DesktopDeviceInfo::SetScreenSleep(ScreenSleep sleep)
{
    if (_facts)
        _facts->AllowScreenSaver(sleep == ScreenSleep::SystemSetting);
}

} // namespace qel
