/*
 * Builds the settings in layers: the defaults in the class, then the keys of config.json, then
 * environment variables, then checks on the merged values. LoadFile reads the text and passes it
 * to Load, which fills a local ServerConfig through the Read and Env helpers. These write their
 * target only when a value is present and valid, and the ones that can fail report through one
 * Reader. Load looks at the error after each layer and sets result.config only at the very end, so
 * a failed load never gives out a half-filled configuration.
 */
#include "server/host/ServerConfig.h"
#include "server/host/ConfigFile.h"

#include "foundation/core/NearestName.h"
#include "foundation/json/JsonRecord.h"

#include <boost/asio/ip/address_v4.hpp>
#include <boost/json/object.hpp>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <system_error>
#include <thread>

namespace qel {

namespace {

struct Reader {
    ServerConfig::LoadResult& result;

    // Keeps the first message and ignores later ones, so Load can run through a whole layer
    // without checking each call. Returns false so that a helper can fail in one statement.
    bool Fail(std::string message)
    {
        if (result.error.empty())
            result.error = std::move(message);
        return false;
    }
};

// A text key of config.json; a key of another type fails.
bool ReadText(const boost::json::object& object, std::string_view key, std::optional<std::string>& out, Reader& reader)
{
    const auto* value = object.if_contains(key);
    if (!value || value->is_null())
        return true;
    if (!value->is_string())
        return reader.Fail("config.json: \"" + std::string(key) + "\" must be a text");
    out = std::string(value->as_string());
    return true;
}

// The whole text must be a number: from_chars takes no leading space or plus sign, and ptr != end
// refuses a tail. So "8052" parses, while " 8052", "+8052" and "80x" fail and leave out as it was.
bool ParseInt(std::string_view text, long long min, long long max, int& out)
{
    long long value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty() || value < min || value > max)
        return false;
    out = static_cast<int>(value);
    return true;
}

// A missing key or a null leaves out unchanged, which keeps the default. The range must fit in an
// int, since the value is narrowed after the check. A fraction such as 1.5 matches neither integer
// branch and fails.
bool ReadInt(const boost::json::object& object, std::string_view key, long long min, long long max, int& out,
             Reader& reader)
{
    const auto* value = object.if_contains(key);
    if (!value || value->is_null())
        return true;
    const std::string range = " must be a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    if (value->is_int64() && value->as_int64() >= min && value->as_int64() <= max) {
        out = static_cast<int>(value->as_int64());
        return true;
    }
    if (value->is_uint64() && value->as_uint64() <= static_cast<unsigned long long>(max)) {
        out = static_cast<int>(value->as_uint64());
        return true;
    }
    return reader.Fail("config.json: \"" + std::string(key) + "\"" + range);
}

bool EnvInt(const ServerConfig::Environment& env, const char* name, long long min, long long max, int& out,
            Reader& reader)
{
    const auto value = env(name);
    if (!value || value->empty())
        return true;
    if (!ParseInt(*value, min, max, out))
        return reader.Fail(std::string(name) + " must be a whole number from " + std::to_string(min) + " to " +
                           std::to_string(max));
    return true;
}

void EnvText(const ServerConfig::Environment& env, const char* name, std::optional<std::string>& out)
{
    if (auto value = env(name); value && !value->empty())
        out = std::move(*value);
}

}  // namespace

const std::vector<std::string>& ServerConfig::Keys()
{
    // Load compares the file's keys with this list, so a key that it reads but the list lacks
    // would also draw an unknown-key warning.
    static const std::vector<std::string> keys = {
        "callbackUrl", "callbackSecret", "botInfoUrl", "port",         "adminPort",   "listenAddress",
        "joinSecret",  "monitoringHost", "monitoringPort", "threads",  "logLevel",    "printMatches",
        "journalFile", "reportDrainSeconds"};
    return keys;
}

ServerConfig::Environment ServerConfig::ProcessEnvironment()
{
    return [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (!value)
            return std::nullopt;
        // Copied, since a later change to the environment can invalidate the pointer getenv
        // returned.
        return std::string(value);
    };
}

ServerConfig::LoadResult ServerConfig::Load(const std::optional<std::string>& configText, const Environment& env)
{
    LoadResult result;
    Reader reader{result};
    ServerConfig config;
    // Kept apart from config until the address has been checked; if neither layer sets it, the
    // default stays.
    std::optional<std::string> listenAddress;
    int threads = 0;

    if (!configText) {
        result.trace.push_back("Server: config.json is missing");
    } else {
        std::string parseError;
        const auto parsed = JsonRecord::ParseValue(*configText, &parseError);
        if (!parsed || !parsed->is_object()) {
            // A file that is there but unreadable is refused rather than skipped: running on
            // without it could drop the join secret and confirm every join.
            result.error = "config.json can't be read: " + (parsed ? std::string("not a JSON object") : parseError);
            return result;
        }
        const auto& object = parsed->as_object();
        ReadText(object, "callbackUrl", config._callbackUrl, reader);
        ReadText(object, "callbackSecret", config._callbackSecret, reader);
        ReadText(object, "botInfoUrl", config._botInfoUrl, reader);
        ReadInt(object, "port", 0, 65535, config._port, reader);
        ReadInt(object, "adminPort", 0, 65535, config._adminPort, reader);
        ReadText(object, "listenAddress", listenAddress, reader);
        ReadText(object, "joinSecret", config._joinSecret, reader);
        ReadText(object, "monitoringHost", config._monitoringHost, reader);
        ReadInt(object, "monitoringPort", 1, 65535, config._monitoringPort, reader);
        ReadInt(object, "threads", 0, 1024, threads, reader);
        ReadInt(object, "logLevel", 0, 2, config._logLevel, reader);
        ReadInt(object, "printMatches", 0, 1, config._printMatches, reader);
        std::optional<std::string> journalFile;
        ReadText(object, "journalFile", journalFile, reader);
        // An empty journalFile passes here and is refused only after the environment has been
        // read, so QEL_MATCH_JOURNAL can still replace it.
        if (journalFile)
            config._journalFile = *journalFile;
        ReadInt(object, "reportDrainSeconds", 0, 600, config._reportDrainSeconds, reader);
        for (const auto& [key, value] : object)
            if (std::find(Keys().begin(), Keys().end(), std::string_view(key)) == Keys().end())
                result.warnings.push_back(UnknownKeyWarning("config.json", key, Keys()));
        if (config._joinSecret && config._joinSecret->empty())
            reader.Fail("config.json: \"joinSecret\" must not be empty (leave the key out to confirm every join)");
        // An error in the file ends the load before the environment is read: a bad port here fails
        // even when QEL_BATTLE_PORT holds a good one.
        if (!result.error.empty())
            return result;
    }

    // URL and secret are replaced as a pair, so the file's secret is never used with a URL from
    // the environment. If the file sets both and only QEL_CALLBACK_URL is set, the result is the
    // new URL with no secret. QEL_CALLBACK_SECRET without the URL variable is not read.
    if (auto url = env("QEL_CALLBACK_URL"); url && !url->empty()) {
        result.trace.push_back("Server: QEL_CALLBACK_URL " + *url);
        config._callbackUrl = std::move(*url);
        config._callbackSecret.reset();
        EnvText(env, "QEL_CALLBACK_SECRET", config._callbackSecret);
    }
    EnvText(env, "QEL_BOT_INFO_URL", config._botInfoUrl);
    EnvInt(env, "QEL_BATTLE_PORT", 0, 65535, config._port, reader);
    EnvInt(env, "QEL_ADMIN_PORT", 0, 65535, config._adminPort, reader);
    EnvText(env, "QEL_LISTEN_ADDRESS", listenAddress);
    EnvText(env, "QEL_JOIN_SECRET", config._joinSecret);
    EnvText(env, "QEL_MONITORING_HOST", config._monitoringHost);
    EnvInt(env, "QEL_MONITORING_PORT", 1, 65535, config._monitoringPort, reader);
    EnvInt(env, "QEL_THREADS", 0, 1024, threads, reader);
    EnvInt(env, "QEL_LOG_LEVEL", 0, 2, config._logLevel, reader);
    EnvInt(env, "QEL_PRINT_MATCHES", 0, 1, config._printMatches, reader);
    if (auto value = env("QEL_MATCH_JOURNAL"); value && !value->empty())
        config._journalFile = *value;
    EnvInt(env, "QEL_REPORT_DRAIN_SECONDS", 0, 600, config._reportDrainSeconds, reader);
    if (config._journalFile.empty())
        reader.Fail("journalFile (QEL_MATCH_JOURNAL) must not be empty");
    if (!result.error.empty())
        return result;

    if (listenAddress) {
        boost::system::error_code ec;
        // The error_code form reports a bad address without throwing; a host name such as
        // "localhost" is refused too.
        boost::asio::ip::make_address_v4(*listenAddress, ec);
        if (ec) {
            reader.Fail("listenAddress (QEL_LISTEN_ADDRESS): \"" + *listenAddress + "\" is not an IPv4 address");
            return result;
        }
        config._listenAddress = *listenAddress;
    }
    // Checked on the merged value, so the rule holds for a secret from either source: 15 bytes
    // fail, 16 pass.
    if (config._joinSecret && config._joinSecret->size() < MIN_JOIN_SECRET_BYTES) {
        reader.Fail("joinSecret (QEL_JOIN_SECRET) must hold at least " + std::to_string(MIN_JOIN_SECRET_BYTES) + " bytes");
        return result;
    }
    // Two zeros are allowed, since each then asks for any free port; 8052 for both fails.
    if (config._port != 0 && config._port == config._adminPort) {
        reader.Fail("adminPort (QEL_ADMIN_PORT) must differ from port (QEL_BATTLE_PORT)");
        return result;
    }
    if (config._monitoringHost) {
        boost::system::error_code ec;
        boost::asio::ip::make_address_v4(*config._monitoringHost, ec);
        if (ec) {
            reader.Fail("monitoringHost (QEL_MONITORING_HOST): \"" + *config._monitoringHost + "\" is not an IPv4 address");
            return result;
        }
    }
    // hardware_concurrency may return 0 when the count isn't known, so max keeps at least one
    // thread.
    if (threads == 0)
        threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    config._threads = threads;
    result.config = std::move(config);
    return result;
}

ServerConfig::LoadResult ServerConfig::LoadFile(const std::string& path, const Environment& environment)
{
    ConfigFileText file = ReadConfigFile(path);
    // Has to be tested before Load: an unreadable file also leaves text unset, which Load would
    // take for a missing file.
    if (!file.error.empty()) {
        LoadResult result;
        result.error = std::move(file.error);
        return result;
    }
    return Load(file.text, environment);
}

}  // namespace qel
