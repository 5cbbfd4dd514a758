#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qel {

// Static fan-out of analytics events to the registered stat loggers. Each event is first
// written to the engine log, then handed to every logger in registration order; a logger's
// failure is caught, logged as a warning and never reaches the sender. Loggers are registered
// and removed on the main thread, never from inside a logger's Send.
class Statistics {
public:
    class IStatLogger {
    public:
        virtual ~IStatLogger() = default;
        virtual void Send(const std::string& data, const std::vector<std::string>& args) = 0;
        virtual void SendBig(const std::string& eventName, const std::string& bigData,
                             const std::vector<std::string>& args) = 0;
    };

    // Non-owning: the logger must outlive its registration (Dispose removes all). The same
    // logger registered twice is kept once.
    static void RegisterLogger(IStatLogger* logger);
    static void Dispose();

    static void Send(const std::string& eventName, const std::vector<std::string>& args = {});
    static void SendBig(const std::string& eventName, const std::string& bigData,
                        const std::vector<std::string>& args = {});
};

} // namespace qel
