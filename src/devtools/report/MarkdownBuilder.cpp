/*
 * Builds up a single string, and each append call returns the builder so that calls can be
 * chained. Underlines and column widths are counted in bytes with size(), so they match the
 * visible width for single-byte characters.
 */
#include "devtools/report/MarkdownBuilder.h"

#include <algorithm>
#include <stdexcept>

namespace qel {

MarkdownBuilder& MarkdownBuilder::AppendHeader(const std::string& header, char line)
{
    _sb += header;
    _sb += '\n';
    _sb.append(header.size(), line);
    _sb += "\n\n";
    return *this;
}

MarkdownBuilder& MarkdownBuilder::AppendLine(const std::string& line)
{
    _sb += line;
    _sb += '\n';
    return *this;
}

MarkdownBuilder& MarkdownBuilder::Append(const std::string& text)
{
    _sb += text;
    return *this;
}

MarkdownBuilder& MarkdownBuilder::AppendTable(const Row& header, const std::vector<Row>& rows)
{
    // Checking every row before the first append also keeps the r[j] and widths[j] accesses below
    // in range.
    for (const Row& r : rows)
        if (r.size() != header.size())
            throw std::invalid_argument("Different row size in table");
    std::vector<std::size_t> widths(header.size());
    for (std::size_t j = 0; j < header.size(); ++j) {
        widths[j] = header[j].size();
        for (const Row& r : rows)
            widths[j] = std::max(widths[j], r[j].size());
    }
    auto row = [&](const Row& cells) {
        _sb += "| ";
        for (std::size_t j = 0; j < cells.size(); ++j) {
            if (j > 0)
                _sb += " | ";
            _sb += cells[j];
            _sb.append(widths[j] - cells[j].size(), ' ');
        }
        _sb += " |\n";
    };
    row(header);
    // Each dash run is two longer than its column to cover the spaces around a cell: the headers
    // "Parameter" and "Value" alone give 11 and 7 dashes.
    for (std::size_t w : widths) {
        _sb += '|';
        _sb.append(w + 2, '-');
    }
    _sb += "|\n";
    for (const Row& r : rows)
        row(r);
    return *this;
}

} // namespace qel
