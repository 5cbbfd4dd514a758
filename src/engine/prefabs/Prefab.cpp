#include "engine/prefabs/Prefab.h"

#include <boost/json/parse.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace qel {

namespace {

constexpr int MaxDepth = 64;

struct ShapeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

float NumberAt(const boost::json::array& a, std::size_t i, std::string_view what)
{
    const boost::json::value& v = a[i];
    double n = 0;
    if (v.is_double())
        n = v.get_double();
    else if (v.is_int64())
        n = static_cast<double>(v.get_int64());
    else if (v.is_uint64())
        n = static_cast<double>(v.get_uint64());
    else
        throw ShapeError(std::string(what) + " holds a non-number");
    if (std::abs(n) > static_cast<double>(std::numeric_limits<float>::max()))
        throw ShapeError(std::string(what) + " holds a number out of the range of a float");
    return static_cast<float>(n);
}

const boost::json::array& ArrayOf(const boost::json::value& v, std::size_t size, std::string_view what)
{
    const boost::json::array* a = v.if_array();
    if (!a || a->size() != size)
        throw ShapeError(std::string(what) + " is not an array of " + std::to_string(size) + " numbers");
    return *a;
}

glm::vec3 Vec3(const boost::json::value& v, std::string_view what)
{
    const boost::json::array& a = ArrayOf(v, 3, what);
    return {NumberAt(a, 0, what), NumberAt(a, 1, what), NumberAt(a, 2, what)};
}

Prefab::Node ReadNode(const boost::json::value& value, int depth, const std::string& path)
{
    if (depth > MaxDepth)
        throw ShapeError("the tree is deeper than " + std::to_string(MaxDepth) + " levels");
    const boost::json::object* o = value.if_object();
    if (!o)
        throw ShapeError(path + " is not an object");
    Prefab::Node node;
    if (const boost::json::value* v = o->if_contains("name")) {
        if (!v->is_string())
            throw ShapeError(path + ".name is not a text");
        node.name = std::string(v->get_string());
    }
    const std::string at = path + " '" + node.name + "'";
    if (const boost::json::value* v = o->if_contains("active")) {
        if (!v->is_bool())
            throw ShapeError(at + ".active is not a boolean");
        node.active = v->get_bool();
    }
    if (const boost::json::value* v = o->if_contains("position"))
        node.position = Vec3(*v, at + ".position");
    if (const boost::json::value* v = o->if_contains("scale"))
        node.scale = Vec3(*v, at + ".scale");
    if (const boost::json::value* v = o->if_contains("rotation")) {
        const boost::json::array* a = v->if_array();
        const std::string what = at + ".rotation";
        if (a && a->size() == 3) {
            node.rotation = glm::quat(glm::radians(Vec3(*v, what)));
        } else if (a && a->size() == 4) {
            node.rotation = glm::normalize(
                glm::quat(NumberAt(*a, 3, what), NumberAt(*a, 0, what), NumberAt(*a, 1, what), NumberAt(*a, 2, what)));
        } else {
            throw ShapeError(what + " is neither Euler angles [x, y, z] nor a quaternion [x, y, z, w]");
        }
    }
    if (const boost::json::value* v = o->if_contains("components")) {
        const boost::json::array* a = v->if_array();
        if (!a)
            throw ShapeError(at + ".components is not an array");
        for (std::size_t i = 0; i < a->size(); ++i) {
            const std::string what = at + ".components[" + std::to_string(i) + "]";
            const boost::json::object* c = (*a)[i].if_object();
            if (!c)
                throw ShapeError(what + " is not an object");
            const boost::json::value* type = c->if_contains("type");
            if (!type || !type->is_string() || type->get_string().empty())
                throw ShapeError(what + " has no type");
            Prefab::ComponentRecord record;
            record.type = std::string(type->get_string());
            if (const boost::json::value* e = c->if_contains("enabled")) {
                if (!e->is_bool())
                    throw ShapeError(what + ".enabled is not a boolean");
                record.enabled = e->get_bool();
            }
            for (const auto& [key, field] : *c)
                if (key != "type" && key != "enabled")
                    record.fields.emplace(key, field);
            node.components.push_back(std::move(record));
        }
    }
    if (const boost::json::value* v = o->if_contains("children")) {
        const boost::json::array* a = v->if_array();
        if (!a)
            throw ShapeError(at + ".children is not an array");
        for (std::size_t i = 0; i < a->size(); ++i)
            node.children.push_back(ReadNode((*a)[i], depth + 1, at + ".children[" + std::to_string(i) + "]"));
    }
    return node;
}

} // namespace

std::optional<Prefab> Prefab::Parse(std::string_view json, std::string_view sourceName, std::string* error)
{
    boost::system::error_code ec;
    boost::json::parse_options options;
    options.max_depth = 4 * MaxDepth + 16;
    const boost::json::value root = boost::json::parse(json, ec, {}, options);
    if (ec) {
        if (error)
            *error = "malformed JSON: " + ec.message();
        return std::nullopt;
    }
    try {
        Prefab prefab;
        prefab._sourceName = std::string(sourceName);
        const boost::json::object* o = root.if_object();
        if (o && o->contains("objects")) {
            const boost::json::array* a = o->at("objects").if_array();
            if (!a)
                throw ShapeError("objects is not an array");
            prefab._isScene = true;
            for (std::size_t i = 0; i < a->size(); ++i)
                prefab._roots.push_back(ReadNode((*a)[i], 1, "objects[" + std::to_string(i) + "]"));
        } else {
            prefab._roots.push_back(ReadNode(root, 1, "object"));
        }
        return prefab;
    } catch (const ShapeError& e) {
        if (error)
            *error = e.what();
        return std::nullopt;
    }
}

} // namespace qel
