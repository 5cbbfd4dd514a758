// Every matchmaking push is read from peer bytes: decoding must sort it into one kind, never
// crash or throw, and a status push keeps its status.
#include "net/matchmaking/WebSocketServer.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const qel::WebSocketServer::Push push = qel::WebSocketServer::DecodePush(text);
    if (push.kind == qel::WebSocketServer::Push::Kind::Status && push.status.empty())
        std::abort();
    if (push.kind != qel::WebSocketServer::Push::Kind::Status && push.data.index() != 0)
        std::abort();
    return 0;
}
