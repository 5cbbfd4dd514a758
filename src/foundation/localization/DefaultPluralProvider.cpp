/*
 * Turns a number and a semicolon-separated word list into text. Format splits the list, asks the
 * virtual ChooseForm for an index, then fills the combining pattern with number and word.
 */
#include "foundation/localization/DefaultPluralProvider.h"

#include <vector>

namespace qel {

namespace {

std::vector<std::string_view> SplitForms(std::string_view format)
{
    std::vector<std::string_view> forms;
    std::size_t start = 0;
    while (true) {
        const std::size_t semicolon = format.find(';', start);
        forms.push_back(format.substr(start, semicolon == std::string_view::npos ? std::string_view::npos : semicolon - start));
        if (semicolon == std::string_view::npos)
            return forms;
        start = semicolon + 1;
    }
}

} // namespace

std::string DefaultPluralProvider::Format(std::string_view format, const FormatArg& arg) const
{
    // Only an exact 32-bit signed integer picks a word; a double with "0.##" is formatted as a
    // number.
    if (!arg.IsInt32() || format.empty())
        return arg.ToString(format);
    const std::vector<std::string_view> forms = SplitForms(format);
    const std::int32_t n = arg.AsInt32();
    // A lone form bypasses ChooseForm, which would give index 1 for n = 2.
    const std::string_view form = forms.size() == 1 ? forms[0] : forms[ChooseForm(n, forms.size())];
    return qel::Format(_format, n, form);
}

std::size_t DefaultPluralProvider::ChooseForm(std::int32_t n, std::size_t) const { return n == 1 ? 0 : 1; }

std::size_t RuPluralProvider::ChooseForm(std::int32_t n, std::size_t count) const
{
    if (count == 2)
        return n == 1 ? 0 : 1;
    // C++ remainders truncate toward zero like the rule wants: negative n gives the last form.
    const std::int32_t mod10 = n % 10;
    const std::int32_t mod100 = n % 100;
    // 21 leaves remainders 1 and 21, so form 0; 11 leaves 1 and 11 and ends at form 2.
    if (mod10 == 1 && mod100 != 11)
        return 0;
    if (mod10 >= 2 && mod10 <= 4 && !(mod100 >= 10 && mod100 <= 19))
        return 1;
    return 2;
}

} // namespace qel
