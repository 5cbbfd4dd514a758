#pragma once

#include <string>
#include <string_view>

namespace qel {

// `text` safe inside HTML text and quoted attribute values: & < > " ' as character references.
std::string HtmlEscape(std::string_view text);

} // namespace qel
