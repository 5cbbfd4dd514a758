/*
 * Turns the text of a config file and an environment lookup into the options the bot service is
 * built from, or into one error text. Settings are read first, one after another, through small
 * local functions that share the options and the result; addresses and the secret are checked only
 * once every type and range has held. The first failure is the one reported and leaves the result
 * without options, while warnings gathered before it stay. Reading the file is a thin step in
 * front, so the rest works on plain text.
 */
#include "server/botservice/BotServiceConfig.h"

#include "foundation/core/NearestName.h"
#include "foundation/json/JsonRecord.h"
#include "server/host/ConfigFile.h"
#include "server/host/ServerConfig.h"

#include <boost/asio/ip/address_v4.hpp>
#include <boost/json/value.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace qel {

namespace {

// Empty entries are dropped and nothing is trimmed: "a,,b," gives "a" and "b", but "a, b" gives
// "a" and " b".
std::vector<std::string> SplitList(const std::string& text)
{
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty())
            out.push_back(item);
    return out;
}

// A number of the file or the environment; `whole` refuses fractions.
std::optional<double> NumberOf(const boost::json::value* value, const std::optional<std::string>& text)
{
    // With a null `value` the text must be set, since it is dereferenced below without a test.
    if (value) {
        if (value->is_int64())
            return static_cast<double>(value->as_int64());
        if (value->is_uint64())
            return static_cast<double>(value->as_uint64());
        if (value->is_double())
            return value->as_double();
        return std::nullopt;
    }
    double out = 0;
    const char* end = text->data() + text->size();
    const auto [ptr, ec] = std::from_chars(text->data(), end, out);
    // The whole text must be the number: "60s" stops at the "s" and is refused. from_chars also
    // accepts "inf" and "nan"; the caller's finite test turns those away.
    if (ec != std::errc() || ptr != end || text->empty())
        return std::nullopt;
    return out;
}

// Fills in the default port, then judges what follows the last colon. ":80" fails for its empty
// host, "host:" and "host:80x" for the port text, "host:70000" for the range. Port 0 is refused
// here, although botPort allows it, because a bot has to connect to this address.
bool CheckedAddress(const std::string& address, std::string& normalized)
{
    normalized = RemoteBotService::NormalizeAddress(address);
    const auto colon = normalized.rfind(':');
    const std::string port = normalized.substr(colon + 1);
    int value = 0;
    const auto [ptr, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
    return colon != 0 && ec == std::errc() && ptr == port.data() + port.size() && value >= 1 && value <= 65535;
}

}  // namespace

const std::vector<std::string>& BotServiceConfig::Keys()
{
    // Load compares the file's keys with this list, so a setting read there but absent here would
    // take effect and still draw an unknown key warning.
    static const std::vector<std::string> keys = {"botInfoUrl", "botPort",    "listenAddress",      "acceptedBattleServers",
                                                  "localBattleServer", "botPacing", "matchWindowSeconds", "joinSecret"};
    return keys;
}

BotServiceConfig::LoadResult BotServiceConfig::Load(const std::optional<std::string>& configText, const Environment& env)
{
    LoadResult result;
    RemoteBotService::Options options;
    // The options' own default, "*", would not pass the IPv4 check below.
    options.host = "0.0.0.0";
    // Points into `parsed`, which therefore has to stay alive and unchanged until the last lookup.
    const boost::json::object* object = nullptr;
    std::optional<boost::json::value> parsed;
    if (configText) {
        std::string parseError;
        parsed = JsonRecord::ParseValue(*configText, &parseError);
        if (!parsed || !parsed->is_object()) {
            result.error = "config.json can't be read: " + (parsed ? std::string("not a JSON object") : parseError);
            return result;
        }
        object = &parsed->as_object();
        for (const auto& [key, value] : *object)
            if (std::find(Keys().begin(), Keys().end(), std::string_view(key)) == Keys().end())
                result.warnings.push_back(UnknownKeyWarning("config.json", key, Keys()));
    }
    // Keeps the first message only, so reading can carry on after a failure without replacing its
    // cause.
    auto fail = [&](std::string message) {
        if (result.error.empty())
            result.error = std::move(message);
    };
    // The setting's value: the variable's when set, else the file's; `name` says which it came from.
    struct Value {
        const boost::json::value* json = nullptr;
        std::optional<std::string> text;
        std::string name;
    };
    // A JSON null counts as unset, like a missing key. A variable that is set hides the file's
    // value even when its own text turns out to be bad.
    auto lookup = [&](const char* key, const char* variable) -> std::optional<Value> {
        if (auto text = env(variable); text && !text->empty())
            return Value{nullptr, std::move(*text), variable};
        if (object)
            if (const auto* json = object->if_contains(key); json && !json->is_null())
                return Value{json, std::nullopt, std::string("config.json: \"") + key + "\""};
        return std::nullopt;
    };
    // An unset setting leaves `out` untouched, which is how the defaults survive.
    auto text = [&](const char* key, const char* variable, std::string& out) {
        if (auto value = lookup(key, variable)) {
            if (value->json && !value->json->is_string())
                return fail(value->name + " must be a text");
            out = value->json ? std::string(value->json->as_string()) : *value->text;
        }
    };
    // Both bounds are included. For a whole number 8057.0 passes and 8057.5 fails.
    auto number = [&](const char* key, const char* variable, double min, double max, bool whole, double& out) {
        if (auto value = lookup(key, variable)) {
            const auto n = NumberOf(value->json, value->text);
            if (!n || !std::isfinite(*n) || *n < min || *n > max || (whole && std::floor(*n) != *n))
                return fail(value->name + " must be " + (whole ? "a whole number" : "a number") + " from " +
                            std::to_string(static_cast<long long>(min)) + " to " +
                            std::to_string(static_cast<long long>(max)));
            out = *n;
        }
    };

    text("botInfoUrl", "QEL_BOT_INFO_URL", options.botInfoUrl);
    double port = options.port;
    number("botPort", "QEL_BOT_PORT", 0, 65535, true, port);
    options.port = static_cast<int>(port);
    text("listenAddress", "QEL_LISTEN_ADDRESS", options.host);
    text("localBattleServer", "QEL_BOT_LOCAL_SERVER", options.localBattleServer);
    number("botPacing", "QEL_BOT_PACING", 0, 100, false, options.pacing);
    double window = 60;
    number("matchWindowSeconds", "QEL_BOT_MATCH_WINDOW", 1, 86400, false, window);
    // Fractions of a second count down to the millisecond: 1.5 becomes 1500 ms, and anything finer
    // is cut off.
    options.matchWindow = std::chrono::milliseconds(static_cast<long long>(window * 1000));
    std::string secret;
    text("joinSecret", "QEL_JOIN_SECRET", secret);
    if (!secret.empty())
        options.joinSecret = secret;
    if (auto value = lookup("acceptedBattleServers", "QEL_BOT_ACCEPTED_SERVERS")) {
        if (value->json) {
            if (!value->json->is_array())
                fail(value->name + " must be a list of texts");
            else
                for (const auto& item : value->json->as_array()) {
                    if (!item.is_string()) {
                        fail(value->name + " must be a list of texts");
                        break;
                    }
                    options.acceptedServers.emplace_back(item.as_string());
                }
        } else {
            // The variable's list replaces the file's; the two are not merged.
            options.acceptedServers = SplitList(*value->text);
        }
    }
    // A setting that failed has left its default in the options, so the checks below would judge a
    // value that nobody gave.
    if (!result.error.empty())
        return result;

    boost::system::error_code ec;
    boost::asio::ip::make_address_v4(options.host, ec);
    if (ec)
        fail("listenAddress (QEL_LISTEN_ADDRESS): \"" + options.host + "\" is not an IPv4 address");
    // Serves the check alone: the options keep each address as it was written, and the service
    // fills in the ports itself.
    std::string normalized;
    if (!CheckedAddress(options.localBattleServer, normalized))
        fail("localBattleServer (QEL_BOT_LOCAL_SERVER): \"" + options.localBattleServer + "\" is not host:port");
    for (const auto& address : options.acceptedServers)
        if (!CheckedAddress(address, normalized))
            fail("acceptedBattleServers (QEL_BOT_ACCEPTED_SERVERS): \"" + address + "\" is not host:port");
    if (options.joinSecret && options.joinSecret->size() < ServerConfig::MIN_JOIN_SECRET_BYTES)
        fail("joinSecret (QEL_JOIN_SECRET) must hold at least " + std::to_string(ServerConfig::MIN_JOIN_SECRET_BYTES) +
             " bytes");
    if (!result.error.empty())
        return result;
    result.options = std::move(options);
    return result;
}

BotServiceConfig::LoadResult BotServiceConfig::LoadFile(const std::string& path, const Environment& environment)
{
    // Only a read error ends the load here. Without a file text, Load works from the environment
    // and the defaults.
    ConfigFileText file = ReadConfigFile(path);
    if (!file.error.empty()) {
        LoadResult result;
        result.error = std::move(file.error);
        return result;
    }
    return Load(file.text, environment);
}

}  // namespace qel
