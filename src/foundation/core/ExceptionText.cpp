/*
 * Turns an exception and its chain of causes into one text, outermost first. The pointer overload
 * rethrows to reach the object and hands it to the reference overload, which recurses through
 * Append.
 */
#include "foundation/core/ExceptionText.h"

#include "foundation/core/GameException.h"

#include <boost/core/demangle.hpp>

#include <typeinfo>

namespace qel {

namespace {

void Append(std::string& out, const std::exception& e) {
    out += boost::core::demangle(typeid(e).name());
    out += ": ";
    out += e.what();
    // A GameException carries its cause in its own field, so it is followed here, and the return
    // keeps the standard nesting below from adding a second chain.
    if (const auto* game = dynamic_cast<const GameException*>(&e); game && game->InnerException()) {
        out += "\n ---> ";
        out += ExceptionText(game->InnerException());
        return;
    }
    try {
        std::rethrow_if_nested(e);
    } catch (const std::exception& inner) {
        out += "\n ---> ";
        Append(out, inner);
    } catch (...) {
        out += "\n ---> unknown exception";
    }
}

} // namespace

std::string ExceptionText(const std::exception& exception) {
    std::string out;
    Append(out, exception);
    return out;
}

std::string ExceptionText(const std::exception_ptr& exception) {
    if (!exception)
        return {};
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return ExceptionText(e);
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace qel
