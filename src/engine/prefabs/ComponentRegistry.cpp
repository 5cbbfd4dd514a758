/*
 * Maps type names to factories, so components can be created from a name in data, and derives
 * those names from C++ type information. The same short name serves as the default registration
 * key and as the label field visitors report.
 */
#include "engine/prefabs/ComponentRegistry.h"

#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <stdexcept>
#include <typeindex>

namespace qel {

std::string_view ShortTypeName(const std::type_info& type)
{
    // Demangled once per type and kept for the process (type names never change).
    static std::mutex mutex;
    // Entries are never erased and map nodes do not move, so a returned view stays valid after the
    // lock is released.
    static std::map<std::type_index, std::string> names;
    std::lock_guard lock(mutex);
    auto [it, inserted] = names.try_emplace(std::type_index(type));
    if (inserted) {
        int status = 0;
        // The result is allocated with malloc, hence the free below, which accepts null too. On
        // failure the raw type name is used instead.
        char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
        std::string full = status == 0 && demangled ? demangled : type.name();
        std::free(demangled);
        // Drop namespaces (and enclosing classes) outside any template argument list.
        int depth = 0;
        // Start of the text after the last "::" outside angle brackets: "qel::BoxCollider2D" gives
        // 5 and so "BoxCollider2D", while "qel::Ref<qel::SceneObject>" becomes
        // "Ref<qel::SceneObject>".
        std::size_t start = 0;
        for (std::size_t i = 0; i < full.size(); ++i) {
            if (full[i] == '<')
                ++depth;
            else if (full[i] == '>')
                --depth;
            else if (depth == 0 && full[i] == ':' && i + 1 < full.size() && full[i + 1] == ':')
                start = i + 2;
        }
        it->second = full.substr(start);
    }
    return it->second;
}

namespace detail {
std::string_view ShortTypeName(const std::type_info& type)
{
    // The qualifier matters: unqualified, the call would find this function again and recurse.
    return qel::ShortTypeName(type);
}
SceneObject* OwnerOf(Component& component)
{
    return &component.Owner();
}
} // namespace detail

void ComponentRegistry::Register(std::string name, Factory factory)
{
    if (name.empty() || !factory)
        throw std::invalid_argument("A component type needs a name and a factory");
    // The name is copied rather than moved because the error message still needs it; the earlier
    // registration stays in place.
    if (!_factories.emplace(name, std::move(factory)).second)
        throw std::invalid_argument("Component type '" + name + "' is registered already");
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const
{
    // The map's transparent comparator looks up a string_view without building a string.
    const auto it = _factories.find(name);
    return it == _factories.end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view name) const
{
    return _factories.find(name) != _factories.end();
}

std::vector<std::string> ComponentRegistry::Names() const
{
    // Map order makes the names come out sorted.
    std::vector<std::string> out;
    for (const auto& [name, factory] : _factories)
        out.push_back(name);
    return out;
}

} // namespace qel
