/*
 * Builds the exception from an error, taking its user message as text, or from a code that is
 * itself the text.
 */
#include "foundation/core/GameException.h"

#include <utility>

namespace qel {

GameException::GameException(GameError error)
    : _error(std::move(error)), _inner(_error.Exception()), _message(_error.ToUserMessage()) {}

GameException::GameException(std::string code, std::exception_ptr exception)
    : _error(code, exception), _inner(std::move(exception)), _message(std::move(code)) {}

} // namespace qel
