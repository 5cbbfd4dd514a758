#include "MethodTable.h"

namespace testbackend {

const std::string* Find(const Fields& fields, std::string_view name)
{
    for (const auto& [key, value] : fields)
        if (key == name)
            return &value;
    return nullptr;
}

std::string Value(const Fields& fields, std::string_view name)
{
    const std::string* value = Find(fields, name);
    return value ? *value : std::string();
}

void MethodTable::Add(const std::string& path, const std::string& method, Handler handler)
{
    _methods[{path, method}] = std::move(handler);
}

void MethodTable::AddControl(const std::string& path, Handler handler)
{
    _controls[path] = std::move(handler);
}

const Handler* MethodTable::Method(const std::string& path, const std::string& method) const
{
    auto found = _methods.find({path, method});
    return found == _methods.end() ? nullptr : &found->second;
}

const Handler* MethodTable::Control(const std::string& path) const
{
    auto found = _controls.find(path);
    return found == _controls.end() ? nullptr : &found->second;
}

std::vector<std::string> MethodTable::Names() const
{
    std::vector<std::string> names;
    for (const auto& [key, handler] : _methods)
        names.push_back(key.first + " " + key.second);
    return names;
}

} // namespace testbackend
