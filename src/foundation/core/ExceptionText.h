#pragma once

#include <exception>
#include <string>

namespace qel {

// Full text of a caught exception for logs: its type name, ": " and its message, followed by
// the same for each nested exception. An empty pointer gives an empty text.
std::string ExceptionText(const std::exception_ptr& exception);
std::string ExceptionText(const std::exception& exception);

} // namespace qel
