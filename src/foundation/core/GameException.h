#pragma once

#include "foundation/core/GameError.h"

#include <exception>
#include <string>

namespace qel {

// Carries a GameError through code that fails by throwing (tasks, awaited calls).
class GameException : public std::exception {
public:
    // Message: the error's user message; inner exception: the error's cause.
    explicit GameException(GameError error);
    // Message: `code` itself; the error is a plain GameError(code, exception).
    GameException(std::string code, std::exception_ptr exception);

    const GameError& Error() const { return _error; }
    const std::exception_ptr& InnerException() const { return _inner; }
    const char* what() const noexcept override { return _message.c_str(); }

private:
    GameError _error;
    std::exception_ptr _inner;
    std::string _message;
};

// The client's board no longer matches the authority of its battle.
class BoardInconsistencyException : public std::exception {
public:
    const char* what() const noexcept override { return "BoardInconsistencyException"; }
};

} // namespace qel
