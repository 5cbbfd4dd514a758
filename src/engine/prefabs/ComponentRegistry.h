#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

class Component;

std::string_view ShortTypeName(const std::type_info& type);

// The component types prefabs and scenes may name, by type name. The engine registers its own
// (BoxCollider2D, BoxCollider3D, Camera, SortGroup, LocalizeTextComponent); each library
// registers its types once at host start (for example a RegisterSdlComponents(registry)).
// Owned by the Engine; main thread only.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    // Registers T (default-constructible) under its type name without namespaces, or `name`.
    // Registering a name twice throws std::invalid_argument.
    template <class T>
    void Register(std::string name = {})
    {
        if (name.empty())
            name = std::string(ShortTypeName(typeid(T)));
        Register(std::move(name), [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
    }
    void Register(std::string name, Factory factory);

    // A new component of the named type; null for a name nobody registered.
    std::unique_ptr<Component> Create(std::string_view name) const;
    bool Has(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Factory, std::less<>> _factories;
};

} // namespace qel
