/*
 * Turns a command name and its payload bytes into a typed record through one table that pairs each
 * accepted name with the reader for its record type. Decode and IsClientCommand scan the same
 * table, so they agree on which names exist. Failures come back as a status with a text, and the
 * record is set only with Ok.
 */
#include "server/network/ClientRequest.h"

#include "rules/protocol/SerializationUtils.h"

#include <array>
#include <utility>

namespace qel {

namespace {
using namespace GameDataSerialization;

template <class T>
ClientRequest Read(std::string_view command, std::span<const std::uint8_t> payload)
{
    ClientRequest out;
    if (payload.empty()) {
        out.status = ClientRequest::Status::NoPayload;
        out.error = "\"" + std::string(command) + "\" without a record";
        return out;
    }
    std::string error;
    auto record = SerializationUtils::TryDeserialize<T>(payload, &error);
    if (!record) {
        out.status = ClientRequest::Status::Unreadable;
        out.error = "\"" + std::string(command) + "\" cannot be read: " + error;
        return out;
    }
    out.status = ClientRequest::Status::Ok;
    out.record.emplace(std::in_place_type<T>, std::move(*record));
    return out;
}

using Reader = ClientRequest (*)(std::string_view, std::span<const std::uint8_t>);
// The size has to equal the number of entries: a spare slot would hold an empty name and a null
// reader, which an empty command would match and call.
constexpr std::array<std::pair<std::string_view, Reader>, 8> Commands = {{
    {"joingame", &Read<PlayerJoinData>},
    {"ready", &Read<PlayerReadyData>},
    {"mulligan", &Read<MulliganData>},
    {"card", &Read<CardPlayData>},
    {"endturn", &Read<TurnEndData>},
    {"usermessage", &Read<UserMessageData>},
    {"surrender", &Read<SurrenderData>},
    {"ping", &Read<PingData>},
}};
}  // namespace

bool ClientRequest::IsClientCommand(std::string_view command)
{
    for (const auto& [name, reader] : Commands)
        if (name == command) return true;
    return false;
}

ClientRequest ClientRequest::Decode(std::string_view command, std::span<const std::uint8_t> payload)
{
    for (const auto& [name, reader] : Commands)
        if (name == command) return reader(command, payload);
    ClientRequest out;
    out.status = Status::UnknownCommand;
    // Reports the length of the name and not its bytes, which the peer chose.
    out.error = "unknown command of " + std::to_string(command.size()) + " bytes";
    return out;
}

}  // namespace qel
