#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace qel {

class FrameConnection;

// The record of one accepted connection; the battle server's connection records derive from it
// (and must be default-constructible). Shared by the server's list of live connections, the
// frames that came from it and whatever the owner keeps; it outlives its removal from the list
// as long as one of them holds it. Its identity is its ID: ids are handed out from 1 for the
// first connection of the process and never reused.
//
// Threads: the server sets ID and Client when it accepts the connection, before the record is
// handed to anyone; afterwards both are only read, from any thread. Fields a derived record adds
// belong to whoever handles that connection's frames (the server's handler strand).
struct ClientData {
    // Last id handed out in this process.
    static std::atomic<std::int32_t> MAX_ID;

    virtual ~ClientData() = default;

    std::int32_t ID = 0;
    std::shared_ptr<FrameConnection> Client;  // set by the server when it accepts the connection
    // Set once, by any thread, when the server drops the connection for misbehaving (flooding,
    // not reading): its frames still waiting anywhere are discarded unhandled.
    std::atomic<bool> Dropped{false};
    // Set once by MarkJoined (any thread): the owner accepted the connection's join.
    std::atomic<bool> Joined{false};
};

}  // namespace qel
