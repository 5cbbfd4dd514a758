/*
 * Reads every value from its source at the time of the call and keeps no copy, so a later sign-in
 * shows in the next report.
 */
#include "devtools/telemetry/ClientTelemetryIdentity.h"

#include "foundation/data/PlayerInfo.h"
#include "foundation/data/RManager.h"
#include "net/auth/Authentication.h"
#include "net/auth/AuthenticationProvider.h"

namespace qel {

std::string ClientTelemetryIdentity::UserId() const
{
    const auto& current = AuthenticationProvider::Instance().Current();
    return current ? current->UserId : std::string();
}

std::string ClientTelemetryIdentity::SupportAuth() const
{
    const auto& current = AuthenticationProvider::Instance().Current();
    return current ? current->SupportAuth : std::string();
}

std::string ClientTelemetryIdentity::BuildVersion() const
{
    return PlayerInfo::Load().version;
}

std::string ClientTelemetryIdentity::DataVersion() const
{
    // No data version gives an empty text, so the address still gets its tag, ending in "|".
    return RManager::DATA_VERSION().value_or(std::string());
}

} // namespace qel
