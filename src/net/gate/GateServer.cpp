/*
 * Asks the gate server for the client's configuration and delivers the reply through callbacks or
 * as a task. RequestTask loads the build information, builds a server with a retry policy and
 * awaits the call. Request runs that task on an executor and translates its end into one of two
 * functions; RetryOn decides which errors deserve another attempt.
 */
#include "net/gate/GateServer.h"

#include "foundation/core/PlatformUtils.h"
#include "foundation/data/PlayerInfo.h"
#include "net/backend/GameServerBuilder.h"
#include "net/backend/QelServerErrorList.h"

namespace qel {

bool GateServer::RetryOn(const GameError& error)
{
    return error.Code() != QelServerErrorList::ERR_SERVER_MAINTENANCE;
}

Task<GateServer::GateResponse> GateServer::RequestTask(GameServerWrapper::Retry::Delay delay)
{
    const PlayerInfo info = PlayerInfo::Load();
    // Fails before a server is built, so the retry policy has no part in this error.
    if (info.gate.empty())
        throw GameException(GameError("PlayerInfo.gate is empty"));
    const std::string platform = PlatformUtils::GetPlatformName();
    auto server = GameServerBuilder(info.gate, "GateServer")
                      .ParseQelError()
                      .Retry(&GateServer::RetryOn, 3, 1.0, 2.0, std::move(delay))
                      .Build();
    GameServerArguments arguments{
        {"client_version", info.version}, {"play_env", info.env}, {"platform", platform}, {"hash", info.hash}};
    // Awaiting here, rather than returning the inner task, keeps the local `server` alive in the
    // coroutine frame until the reply is in.
    co_return co_await RequestAs<GateResponse>(server, "gate.configuration", std::move(arguments));
}

void GateServer::Request(std::function<void(const GateResponse&)> success, std::function<void(const GameError&)> fail)
{
    Request(std::move(success), std::move(fail), Executor(MainThread()));
}

void GateServer::Request(std::function<void(const GateResponse&)> success, std::function<void(const GameError&)> fail,
                         const Executor& executor, GameServerWrapper::Retry::Delay delay)
{
    // Request returns before the outcome is known, so whatever the two functions capture must stay
    // valid until then.
    Spawn(executor, RequestTask(std::move(delay)),
          [success = std::move(success), fail = std::move(fail)](std::exception_ptr failure, GateResponse reply) {
              // A null failure means success. An exception thrown by `success` is not caught here
              // and does not lead to `fail`.
              if (!failure) {
                  if (success)
                      success(reply);
                  return;
              }
              GameError error;
              try {
                  // Rethrowing recovers the type: a GameException passes on its own GameError,
                  // another std::exception just its what() text.
                  std::rethrow_exception(failure);
              } catch (const GameException& exception) {
                  error = exception.Error();
              } catch (const std::exception& exception) {
                  error = GameError(exception.what());
              } catch (...) {
                  error = GameError("UnknownError");
              }
              if (fail)
                  fail(error);
          });
}

} // namespace qel
