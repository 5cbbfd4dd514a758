#pragma once

#include "foundation/core/GameError.h"

#include <string_view>

namespace qel {

// A play error says whether the client's board and its authority disagree (fatal) or the move
// was merely refused.
class IPlayCardError {
public:
    virtual ~IPlayCardError() = default;
    virtual bool IsFatal() const = 0;
};

namespace detail {
template <class T>
constexpr std::string_view RegisteredId() {
    if constexpr (requires { T::ID; })
        return T::ID;
    else
        return {};
}
} // namespace detail

// Base of the error kinds rebuilt from codes received over the network. T is the kind itself
// and declares `static constexpr std::string_view ID` (its code).
template <class T>
class GameErrorRegistered : public GameErrorBase {
public:
    // One shared instance of T, made on first use.
    static const GameError& INSTANCE() {
        static const GameError instance = GameError::Make<T>();
        return instance;
    }

    static void RegisterThis() {
        constexpr std::string_view id = detail::RegisteredId<T>();
        if constexpr (!id.empty())
            GameError::Register<T>(std::string(id));
    }

protected:
    GameErrorRegistered() : GameErrorBase(std::string(detail::RegisteredId<T>())) {}
};

template <class T>
class PlayCardError : public GameErrorRegistered<T>, public IPlayCardError {
public:
    bool IsFatal() const override { return _isFatal; }

protected:
    explicit PlayCardError(bool isFatal) : _isFatal(isFatal) {}

private:
    bool _isFatal;
};

class MaxCardsError final : public GameErrorRegistered<MaxCardsError> {
public:
    static constexpr std::string_view ID = "SetupError::MaxCardsError";
};

class CardNotAvailableError final : public GameErrorRegistered<CardNotAvailableError> {
public:
    static constexpr std::string_view ID = "SetupError::CardNotAvailableError";
};

class NotEnoughManaError final : public PlayCardError<NotEnoughManaError> {
public:
    static constexpr std::string_view ID = "PlayError::NotEnoughManaError";
    NotEnoughManaError() : PlayCardError(false) {}
};

class NoTargetsError final : public PlayCardError<NoTargetsError> {
public:
    static constexpr std::string_view ID = "PlayError::NoTargetsError";
    NoTargetsError() : PlayCardError(false) {}
};

class WrongTurnError final : public PlayCardError<WrongTurnError> {
public:
    static constexpr std::string_view ID = "PlayError::WrongTurnError";
    WrongTurnError() : PlayCardError(false) {}
};

class EntityNotFoundError final : public PlayCardError<EntityNotFoundError> {
public:
    static constexpr std::string_view ID = "PlayError::EntityNotFoundError";
    EntityNotFoundError() : PlayCardError(true) {}
};

class WrongPositionError final : public PlayCardError<WrongPositionError> {
public:
    static constexpr std::string_view ID = "PlayError::WrongPositionError";
    WrongPositionError() : PlayCardError(true) {}
};

class IncorrectTargetError final : public PlayCardError<IncorrectTargetError> {
public:
    static constexpr std::string_view ID = "PlayError::IncorrectTargetError";
    IncorrectTargetError() : PlayCardError(false) {}
};

// Kinds whose code is their class name.
class DisconnectError final : public GameErrorBase {
public:
    explicit DisconnectError(std::exception_ptr exception = nullptr) : GameErrorBase({}, std::move(exception)) {}
};

class ConnectionClosedError final : public GameErrorBase {
public:
    explicit ConnectionClosedError(std::exception_ptr exception = nullptr)
        : GameErrorBase({}, std::move(exception)) {}
};

class UpdateRequiredError final : public GameErrorBase {
public:
    UpdateRequiredError() = default;
    // The localized "ERR::ClientUpdateRequired" text, without fallback.
    std::string ToUserMessage() const override;
};

class UserCanceledError final : public GameErrorBase {
public:
    UserCanceledError() = default;
};

} // namespace qel
