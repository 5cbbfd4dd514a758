#include "net/backend/GameServerBuilder.h"

#include "net/backend/GameServerLogger.h"
#include "net/backend/HttpClientServer.h"

#include <openssl/rand.h>

#include <array>
#include <random>

namespace qel {

namespace {

// Build configuration of the production backend; none here, so every stack links under its own
// address.
const char* const PRODUCTION_ENTRY_URI = "";
const char* const PRODUCTION_TRACE_BASE = "";

} // namespace

GameServerBuilder::GameServerBuilder(const std::string& uri, const std::string& name)
    : _srv(std::make_shared<HttpClientServer>(uri, CreateLogger(name, uri)))
{
}

GameServerBuilder::GameServerBuilder(std::shared_ptr<IGameServer> srv) : _srv(std::move(srv)) {}

GameServerBuilder& GameServerBuilder::ParseQelError()
{
    _srv = std::make_shared<GameServerWrapper::ParseQelError>(_srv);
    return *this;
}

GameServerBuilder& GameServerBuilder::Retry(GameServerWrapper::Retry::Predicate retryOn, int count, double delayBase,
                                            double delayIncrease, GameServerWrapper::Retry::Delay delay)
{
    _srv = std::make_shared<GameServerWrapper::Retry>(_srv, std::move(retryOn), count, delayBase, delayIncrease,
                                                      std::move(delay));
    return *this;
}

GameServerBuilder& GameServerBuilder::AppendArguments(GameServerWrapper::AppendArguments::Append append)
{
    _srv = std::make_shared<GameServerWrapper::AppendArguments>(_srv, std::move(append));
    return *this;
}

GameServerBuilder& GameServerBuilder::AppendArgument(std::string name, std::string value)
{
    GameServerArguments pair{{std::move(name), std::move(value)}};
    return AppendArguments([pair] { return pair; });
}

GameServerBuilder& GameServerBuilder::AppendRequestId(std::string name)
{
    return AppendArguments([name] { return GameServerArguments{{name, NewRequestId()}}; });
}

GameServerBuilder& GameServerBuilder::UseQueue()
{
    _srv = std::make_shared<GameServerWrapper::UseQueue>(_srv);
    return *this;
}

std::shared_ptr<IGameServerLogger> GameServerBuilder::CreateLogger(const std::string& name, const std::string& uri)
{
    if (*PRODUCTION_ENTRY_URI != '\0' && uri == PRODUCTION_ENTRY_URI)
        return std::make_shared<GameServerLogger>(name, std::string(PRODUCTION_TRACE_BASE));
    return std::make_shared<GameServerLogger>(name, uri + HttpClientServer::QuerySeparator(uri));
}

std::string GameServerBuilder::NewRequestId()
{
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        std::random_device device;
        for (auto& b : bytes)
            b = static_cast<unsigned char>(device());
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(32);
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 0x0F];
    }
    return out;
}

} // namespace qel
