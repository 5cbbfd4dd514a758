#pragma once

// Threads: as TcpServerBase. The callbacks are set before StartServer and run on the handler
// strand, one at a time.

#include "server/network/TcpServerBase.h"

#include <concepts>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace qel {

// The battle server's transport with connection records of type T. Every callback of one
// connection comes in order: OnClientConnected, then MessageHandler for each of its frames in
// arrival order, then OnClientDisconnected once; callbacks of all connections run one at a time
// in the order their events were queued. A frame's payload is empty when it carried none.
// A callback that throws is logged ("Exception in ProcessMessageQueue: ...") and the next event
// is handled.
template <class T>
    requires std::derived_from<T, ClientData> && std::default_initializable<T>
class TcpServerMy : public TcpServerBase {
public:
    using Payload = std::span<const std::uint8_t>;

    std::function<void(const std::shared_ptr<T>&)> OnClientConnected = [](const std::shared_ptr<T>&) {};
    std::function<void(const std::shared_ptr<T>&)> OnClientDisconnected = [](const std::shared_ptr<T>&) {};
    std::function<void(const std::shared_ptr<T>&, const std::string& command, Payload payload)> MessageHandler =
        [](const std::shared_ptr<T>&, const std::string&, Payload) {};
    std::function<void(const std::string&)> OnFailedListenToSocket = [](const std::string&) {};

    // Derived servers call this from their own Create.
    static std::shared_ptr<TcpServerMy> Create(boost::asio::any_io_executor io, Settings settings = {})
    {
        return std::shared_ptr<TcpServerMy>(new TcpServerMy(std::move(io), std::move(settings)));
    }

    bool DispatchMessageTo(const std::shared_ptr<T>& client, const ServerMessage& message)
    {
        return TcpServerBase::DispatchMessageTo(client, message);
    }
    bool DispatchMessageTo(const std::shared_ptr<T>& client, std::string_view command, Payload payload)
    {
        return TcpServerBase::DispatchMessageTo(client, command, payload);
    }

protected:
    TcpServerMy(boost::asio::any_io_executor io, Settings settings) : TcpServerBase(std::move(io), std::move(settings))
    {
    }

    std::shared_ptr<ClientData> MakeClientData() override { return std::make_shared<T>(); }
    void RaiseConnected(const std::shared_ptr<ClientData>& client) override
    {
        OnClientConnected(std::static_pointer_cast<T>(client));
    }
    void RaiseDisconnected(const std::shared_ptr<ClientData>& client) override
    {
        OnClientDisconnected(std::static_pointer_cast<T>(client));
    }
    void RaiseMessage(const std::shared_ptr<ClientData>& client, const std::string& command, Payload payload) override
    {
        MessageHandler(std::static_pointer_cast<T>(client), command, payload);
    }
    void RaiseFailedListen(const std::string& message) override { OnFailedListenToSocket(message); }
};

}  // namespace qel
