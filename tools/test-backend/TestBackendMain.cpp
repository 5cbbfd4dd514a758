// test-backend: the local stand-in for the outside services (see README.md).

#include "TestBackend.h"

#include <boost/asio/signal_set.hpp>

#include <charconv>
#include <cstdlib>
#include <iostream>
#include <string_view>

namespace {

constexpr const char* USAGE =
    "usage: test-backend [--port N] [--data DIR] [--battle-server HOST:PORT] [--http-key KEY]\n"
    "                    [--join-secret SECRET] [--request-log FILE] [--bot-deck ID,ID,...]\n"
    "                    [--token-prefix TEXT] [--tls-cert PEM --tls-key PEM]\n"
    "                    [--data-delay-ms MS] [--pair-bot-after SECONDS --bot-service URL]\n"
    "The local stand-in for the outside services, for tests. It serves on 127.0.0.1 only, and its\n"
    "first output line names the port once it serves. See tools/test-backend/README.md.\n"
    "Environment: QEL_CALLBACK_SECRET and QEL_JOIN_SECRET stand for --http-key and --join-secret;\n"
    "SECURE_WEB_TOKEN is the bot service's secure token.\n";

} // namespace

int main(int argc, char** argv)
{
    testbackend::Settings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            std::cout << USAGE;
            return 0;
        }
        if (arg == "--pair-bot-after" && hasValue) {
            const std::string_view text = argv[++i];
            double seconds = -1;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
            if (error != std::errc() || end != text.data() + text.size() || !(seconds >= 0 && seconds <= 3600)) {
                std::cerr << "test-backend: --pair-bot-after takes 0 to 3600 seconds\n";
                return 2;
            }
            settings.pairBotAfter = std::chrono::milliseconds(static_cast<long>(seconds * 1000));
        } else if (arg == "--bot-service" && hasValue) {
            settings.botService = argv[++i];
        } else if (arg == "--join-secret" && hasValue) {
            settings.joinSecret = argv[++i];
        } else if (arg == "--port" && hasValue) {
            const std::string_view text = argv[++i];
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), settings.port);
            if (error != std::errc() || end != text.data() + text.size() || settings.port < 0 || settings.port > 65535) {
                std::cerr << "test-backend: bad port\n";
                return 2;
            }
        } else if (arg == "--data-delay-ms" && hasValue) {
            const std::string_view text = argv[++i];
            int ms = 0;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ms);
            if (error != std::errc() || end != text.data() + text.size() || ms < 0 || ms > 20000) {
                std::cerr << "test-backend: --data-delay-ms takes 0 to 20000\n";
                return 2;
            }
            settings.dataDelay = std::chrono::milliseconds(ms);
        } else if (arg == "--data" && hasValue) {
            settings.data = argv[++i];
        } else if (arg == "--battle-server" && hasValue) {
            settings.battleServer = argv[++i];
        } else if (arg == "--http-key" && hasValue) {
            settings.httpKey = argv[++i];
        } else if (arg == "--token-prefix" && hasValue) {
            settings.tokenPrefix = argv[++i];
        } else if (arg == "--tls-cert" && hasValue) {
            settings.tlsCert = argv[++i];
        } else if (arg == "--tls-key" && hasValue) {
            settings.tlsKey = argv[++i];
        } else if (arg == "--request-log" && hasValue) {
            settings.requestLog = argv[++i];
        } else if (arg == "--bot-deck" && hasValue) {
            std::string_view list = argv[++i];
            while (!list.empty()) {
                const auto comma = list.find(',');
                settings.botDeck.emplace_back(list.substr(0, comma));
                list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
            }
        } else {
            std::cerr << "test-backend: unknown or incomplete argument \"" << arg << "\"\n" << USAGE;
            return 2;
        }
    }
    if (settings.pairBotAfter.has_value() != !settings.botService.empty()) {
        std::cerr << "test-backend: --pair-bot-after and --bot-service go together\n" << USAGE;
        return 2;
    }
    // The bot service's secure token, from the environment as the bot service itself reads it;
    // the report key and the join secret may come the same way as the battle server takes them,
    // which keeps them out of the process list.
    if (const char* token = std::getenv("SECURE_WEB_TOKEN"))
        settings.botServiceToken = token;
    if (const char* key = std::getenv("QEL_CALLBACK_SECRET"); key && *key && !settings.httpKey)
        settings.httpKey = key;
    if (const char* secret = std::getenv("QEL_JOIN_SECRET"); secret && *secret && !settings.joinSecret)
        settings.joinSecret = secret;
    try {
        boost::asio::io_context io;
        testbackend::Backend backend(io, settings);
        backend.Start();
        if (backend.TlsPort() != 0)
            std::cout << "listening-tls 127.0.0.1:" << backend.TlsPort() << std::endl;
        std::cout << "listening 127.0.0.1:" << backend.Port() << std::endl;
        boost::asio::signal_set signals(io, SIGINT, SIGTERM);
        signals.async_wait([&](const boost::system::error_code&, int) { io.stop(); });
        io.run();
    } catch (const std::exception& failure) {
        std::cerr << "test-backend: " << failure.what() << '\n';
        return 1;
    }
    return 0;
}
