// Hostile game-message lists and matchmaking pushes through the real reading and listeners:
// the inbox with the rating listener and a per-type view on a backend client that answers
// every call with the fuzzer's bytes, and the push reader feeding the matchmaking state. Must
// never crash, throw out of a reply handler or hold without bound.
//
// Input: lines; a line starting with "P" is a push body, any other line a "messages.get"
// reply (acknowledgements are answered as successes).

#include "app/flow/MatchmakingController.h"
#include "app/messages/NotificationMessages.h"
#include "app/messages/RatingMessageListener.h"
#include "app/messages/ServerGameMessages.h"
#include "app/state/InitServerGameStateController.h"
#include "foundation/async/VantorMainThreadDispatcher.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/Log.h"
#include "foundation/json/JsonRecord.h"
#include "foundation/messaging/InGameMessagingCenter.h"
#include "net/mainserver/IMainServerInterface.h"
#include "net/mainserver/MainServerController.h"
#include "net/mainserver/QelMainServer.h"
#include "net/matchmaking/WebSocketServer.h"

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace qel;

// Answers each call at Pump: "messages.get" with the given text, everything else with success.
class ScriptedServer final : public IMainServerInterface {
public:
    void AddRequest(RequestFields fields, std::shared_ptr<IServerCallResult> result, const ResponseType* type) override
    {
        _calls.push_back({std::move(fields), std::move(result), type ? type : &ResponseType::Of<BaseResponse>()});
    }
    std::int64_t CurrentServerTime() const override { return 0; }

    void Pump(const std::string& messagesReply)
    {
        for (int guard = 0; guard < 64 && !_calls.empty(); ++guard) {
            Call call = std::move(_calls.front());
            _calls.pop_front();
            const bool get = !call.fields.empty() && call.fields.front().second == "messages.get";
            const std::string text = get ? messagesReply : R"({"success":true,"method":"messages.ack"})";
            auto value = JsonRecord::ParseValue(text);
            std::shared_ptr<BaseResponse> reply = value ? call.type->Read(*value, nullptr) : nullptr;
            if (!reply || !reply->success) {
                if (call.result)
                    call.result->OnServerCall(std::any(GameError("ERR:Parse")));
                continue;
            }
            reply->Data = text;
            if (call.result)
                call.result->OnServerCall(call.type->Data(reply));
            OnResponse.Raise(text);
        }
    }

private:
    struct Call {
        RequestFields fields;
        std::shared_ptr<IServerCallResult> result;
        const ResponseType* type;
    };
    std::deque<Call> _calls;
};

struct World {
    World()
    {
        Log::SetLogMethod([](std::string_view, Log::Severity) {});
        auto context = std::make_unique<GameContext>();
        bus = std::make_shared<InGameMessagingCenter>();
        context->Add<IMessagingCenter>(bus);
        GameContext::SetInstance(std::move(context));
        server = std::make_shared<ScriptedServer>();
        inbox = std::make_unique<ServerGameMessages>(server);
        rating.Start(*inbox);
        mail = std::make_unique<NotificationMessages>(*inbox, "new_mail");
        net = std::make_unique<MainServerController>(std::make_shared<QelMainServer>(),
                                                     std::make_unique<WebSocketServer>(), bus.get());
        MatchmakingController::Hooks hooks;
        hooks.bus = bus.get();
        hooks.showError = [](const GameError&) {};
        hooks.showTopmostMessage = [](const std::string&) {};
        matchmaking = std::make_unique<MatchmakingController>(*net, gameInit, hooks);
    }

    VantorMainThreadDispatcher dispatcher;
    std::shared_ptr<InGameMessagingCenter> bus;
    std::shared_ptr<ScriptedServer> server;
    std::unique_ptr<ServerGameMessages> inbox;
    RatingMessageListener rating;
    std::unique_ptr<NotificationMessages> mail;
    InitServerGameStateController gameInit;
    std::unique_ptr<MainServerController> net;
    std::unique_ptr<MatchmakingController> matchmaking;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static World world;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
        const auto end = input.find('\n');
        const std::string line(input.substr(0, end));
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        if (!line.empty() && line[0] == 'P') {
            const WebSocketServer::Push push = WebSocketServer::DecodePush(line.substr(1));
            if (push.kind == WebSocketServer::Push::Kind::Status)
                world.matchmaking->OnStatusUpdated(push.status, push.data);
            else if (push.kind == WebSocketServer::Push::Kind::Maintenance)
                world.matchmaking->OnMaintenanceMessage(push.maintenance.mm_stop_in, push.maintenance.all_stop_in);
            (void)world.matchmaking->GetCurrentServerNotification();
            continue;
        }
        // Every reply announces messages, so the next pump pulls.
        world.server->OnResponse.Raise(R"({"method":"x","new_messages":1})");
        world.server->Pump(line);
    }
    world.dispatcher.Update();
    if (world.inbox->Messages().size() > ServerGameMessages::MAX_HELD)
        std::abort();
    return 0;
}
