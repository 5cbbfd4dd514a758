#pragma once

// Feature requests: the two adapters feature code uses for remote calls. ServerModule.Request
// flattens described argument records into form fields and returns a task of the typed reply;
// Callback wraps two functions as the IServerCallResult the client wants. Main thread only:
// the client completes calls in its per-frame pump, and awaiting tasks resume on their own
// executor.

#include "foundation/async/IServerCallResult.h"
#include "foundation/async/Task.h"
#include "foundation/core/GameError.h"
#include "foundation/core/GameException.h"
#include "net/mainserver/IMainServerInterface.h"

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace qel {

class IUniqueKind;

namespace server_module_detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// The text form of one argument value: text unchanged, integers in decimal digits, a null
// value as an empty text.
template <class V>
std::string FieldText(const V& value)
{
    if constexpr (std::is_same_v<V, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<V, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_integral_v<V>) {
        return std::to_string(value);
    } else if constexpr (std::is_enum_v<V>) {
        return std::to_string(static_cast<std::underlying_type_t<V>>(value));
    } else if constexpr (IsOptional<V>::value) {
        return value ? FieldText(*value) : std::string();
    } else if constexpr (std::is_pointer_v<V> || std::is_same_v<V, std::nullptr_t>) {
        static_assert(std::is_same_v<V, std::nullptr_t>, "argument fields are values, not pointers");
        return {};
    } else {
        static_assert(sizeof(V) == 0, "argument fields are text, integers, bools, enums or optionals of them");
    }
}

void AddField(RequestFields& fields, std::string name, std::string value);

template <class A>
void AddFields(RequestFields& fields, const A& argument)
{
    if constexpr (IsOptional<A>::value) {
        if (argument)
            AddFields(fields, *argument);
    } else if constexpr (std::is_pointer_v<A>) {
        if (argument)
            AddFields(fields, *argument);
    } else {
        static_assert(boost::describe::has_describe_members<A>::value, "an argument object is a described record");
        boost::mp11::mp_for_each<boost::describe::describe_members<A, boost::describe::mod_public>>(
            [&](auto member) { AddField(fields, member.name, FieldText(argument.*member.pointer)); });
    }
}

// The shared state of one call's task: the result waits here until the task is awaited.
template <class R>
struct CallState {
    std::optional<std::shared_ptr<const R>> value;
    GameError error;
    std::optional<Completion<std::shared_ptr<const R>>> waiter;
};

} // namespace server_module_detail

class ServerModule {
public:
    explicit ServerModule(std::shared_ptr<IMainServerInterface> server) : _server(std::move(server)) {}
    virtual ~ServerModule() = default;

    IMainServerInterface& Server() const { return *_server; }
    // The client itself, for the objects a module makes that call through it too.
    const std::shared_ptr<IMainServerInterface>& ServerShared() const { return _server; }

    // Completes the task of one call.
    template <class R>
    class ServerCallResultTaskSource final : public IServerCallResult {
    public:
        ServerCallResultTaskSource() : _state(std::make_shared<server_module_detail::CallState<R>>()) {}

        void OnServerCall(const std::any& resultData) override
        {
            auto& state = *_state;
            if (state.value || state.error)
                return;
            if (const auto* error = std::any_cast<GameError>(&resultData)) {
                state.error = *error;
            } else if (const auto* reply = std::any_cast<std::shared_ptr<const R>>(&resultData)) {
                state.value = *reply;
            } else {
                state.error = GameError("UnexpectedReply");
            }
            if (state.waiter) {
                auto waiter = std::move(*state.waiter);
                state.waiter.reset();
                Deliver(state, waiter);
            }
        }

        // Pending until OnServerCall; faults with a GameException carrying the call's error.
        Task<std::shared_ptr<const R>> GetTask() const { return Wait(_state); }

    private:
        // Static: the task may be awaited after the source is gone.
        static Task<std::shared_ptr<const R>> Wait(std::shared_ptr<server_module_detail::CallState<R>> state)
        {
            auto start = [state](Completion<std::shared_ptr<const R>> completion) {
                if (state->value || state->error)
                    Deliver(*state, completion);
                else
                    state->waiter = std::move(completion);
            };
            co_return co_await FromCallback<std::shared_ptr<const R>>(start);
        }

        static void Deliver(server_module_detail::CallState<R>& state,
                            const Completion<std::shared_ptr<const R>>& completion)
        {
            if (state.error)
                completion.SetError(state.error);
            else
                completion.SetResult(*state.value);
        }

        std::shared_ptr<server_module_detail::CallState<R>> _state;
    };

    // One remote call "method" = methodName plus the fields of each argument record in order
    // (null ones skipped). A repeated field name throws std::invalid_argument at once and
    // queues nothing. The task completes with the reply or faults with a GameException.
    template <class R, class... Args>
    Task<std::shared_ptr<const R>> Request(std::string methodName, const Args&... data)
    {
        RequestFields fields;
        fields.emplace_back("method", std::move(methodName));
        (server_module_detail::AddFields(fields, data), ...);
        auto source = std::make_shared<ServerCallResultTaskSource<R>>();
        _server->AddRequest(std::move(fields), source, &ResponseType::Of<R>());
        return source->GetTask();
    }

    // The unique kinds as a compact JSON array of strings.
    static std::string JsonUniqueKindList(std::span<const IUniqueKind* const> array);

private:
    std::shared_ptr<IMainServerInterface> _server;
};

// Two functions as a call's result target; a null function does nothing.
template <class R>
class Callback final : public IServerCallResult {
public:
    Callback(std::function<void(std::shared_ptr<const R>)> onSuccess, std::function<void(const GameError&)> onError)
        : _onSuccess(onSuccess ? std::move(onSuccess) : [](std::shared_ptr<const R>) {}),
          _onError(onError ? std::move(onError) : [](const GameError&) {})
    {
    }

    void OnServerCall(const std::any& resultData) override
    {
        if (const auto* error = std::any_cast<GameError>(&resultData)) {
            _onError(*error);
            return;
        }
        const auto* reply = std::any_cast<std::shared_ptr<const R>>(&resultData);
        _onSuccess(reply ? *reply : nullptr);
    }

private:
    const std::function<void(std::shared_ptr<const R>)> _onSuccess;
    const std::function<void(const GameError&)> _onError;
};

} // namespace qel
