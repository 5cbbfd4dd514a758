#pragma once

#include "foundation/localization/CompositeFormat.h"

#include <string>

namespace qel {

// Plural word lists for one/other languages: "{0:hour;hours}" with 1 gives the first form,
// any other 32-bit integer the second. `_format` combines the number ({0}) and the form ({1}).
class DefaultPluralProvider : public ICustomFormatter {
public:
    explicit DefaultPluralProvider(std::string format) : _format(std::move(format)) {}

    std::string Format(std::string_view format, const FormatArg& arg) const override;

protected:
    // Index of the form for `n` among `count` (>= 2) forms.
    virtual std::size_t ChooseForm(std::int32_t n, std::size_t count) const;

private:
    std::string _format;
};

// Russian plural rules: one (n % 10 == 1, n % 100 != 11), few (n % 10 in 2..4, n % 100 not in
// 10..19), many; with only two forms it behaves like the one/other rule.
class RuPluralProvider final : public DefaultPluralProvider {
public:
    using DefaultPluralProvider::DefaultPluralProvider;

protected:
    std::size_t ChooseForm(std::int32_t n, std::size_t count) const override;
};

} // namespace qel
