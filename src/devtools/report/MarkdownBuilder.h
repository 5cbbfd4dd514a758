#pragma once

#include <string>
#include <vector>

namespace qel {

// Plain Markdown for the debug report: underlined headers and pipe tables padded to their
// columns' widths.
class MarkdownBuilder {
public:
    using Row = std::vector<std::string>;

    // The header, then `line` once per character of it, then an empty line.
    MarkdownBuilder& AppendHeader(const std::string& header, char line);
    MarkdownBuilder& AppendLine(const std::string& line);
    MarkdownBuilder& Append(const std::string& text);
    // Throws std::invalid_argument "Different row size in table" (nothing written) when a row's
    // cell count differs from the header's.
    MarkdownBuilder& AppendTable(const Row& header, const std::vector<Row>& rows);
    std::string ToString() const { return _sb; }

private:
    std::string _sb;
};

} // namespace qel
