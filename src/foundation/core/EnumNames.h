#pragma once

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <optional>
#include <string_view>
#include <type_traits>

namespace qel {

// ASCII letter case only (names and keys are ASCII); independent of the C locale.
constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// The first enumerator (in declaration order) of a BOOST_DESCRIBE_ENUM enum whose name equals
// `name` ignoring letter case.
template <class E>
std::optional<E> EnumFromName(std::string_view name)
{
    static_assert(std::is_enum_v<E> && boost::describe::has_describe_enumerators<E>::value);
    std::optional<E> found;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto enumerator) {
        if (!found && EqualsIgnoreCase(enumerator.name, name)) {
            found = enumerator.value;
        }
    });
    return found;
}

} // namespace qel
