#pragma once

// The built-in sections of the debug report, each a contributor on the debug host's object.

#include "devtools/report/DebugReport.h"

#include <string>

namespace qel {

// "Auth": type, user id and the session token masked (never any part of it).
class AuthReport final : public DebugReport::Component {
public:
    static constexpr const char* TokenMask = "<hidden>";
    void Append(DebugReport& report) override;
};

// "Player Info": the build information, seven rows.
class PlayerInfoReport final : public DebugReport::Component {
public:
    void Append(DebugReport& report) override;
};

// "Device Info": the device facade's properties as Type / Property / Value rows.
class DeviceInfoReport final : public DebugReport::Component {
public:
    void Append(DebugReport& report) override;
};

// "Console": the text form of every kept log message.
class DebugConsoleReport final : public DebugReport::Component {
public:
    void Append(DebugReport& report) override;
};

} // namespace qel
