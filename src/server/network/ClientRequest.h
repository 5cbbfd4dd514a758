#pragma once

#include "rules/protocol/GameDataSerialization.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace qel {

// The record of one command a client sends to the battle server, read from its frame.
using ClientRequestRecord =
    std::variant<GameDataSerialization::PlayerJoinData, GameDataSerialization::PlayerReadyData,
                 GameDataSerialization::MulliganData, GameDataSerialization::CardPlayData,
                 GameDataSerialization::TurnEndData, GameDataSerialization::UserMessageData,
                 GameDataSerialization::SurrenderData, GameDataSerialization::PingData>;

// A client frame checked at the edge: the commands "joingame", "ready", "mulligan", "card",
// "endturn", "usermessage", "surrender" and "ping", each with a payload that unpacks to its
// record. Whatever else arrives is refused with a reason fit for a warning; reading never throws
// and never allocates beyond the payload reader's caps.
struct ClientRequest {
    enum class Status { Ok, UnknownCommand, NoPayload, Unreadable };

    Status status = Status::Unreadable;
    std::optional<ClientRequestRecord> record;  // set when Ok
    std::string error;                          // why it was refused (no payload bytes in it)

    explicit operator bool() const { return status == Status::Ok; }

    static ClientRequest Decode(std::string_view command, std::span<const std::uint8_t> payload);
    static bool IsClientCommand(std::string_view command);
};

}  // namespace qel
