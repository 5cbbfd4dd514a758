/*
 * Parses JSON text into a tree of plain nodes, checking its shape on the way. Parse runs the JSON
 * parser, tells a scene from a single prefab, and calls the recursive ReadNode for each root.
 * Helpers check vectors and numbers and throw on the first mismatch, with a text naming the place
 * in the tree; Parse catches that and returns no prefab at all. Component fields are copied as raw
 * JSON, since their types are known only to the components.
 */
#include "engine/prefabs/Prefab.h"

#include <boost/json/parse.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace qel {

namespace {

constexpr int MaxDepth = 64;

// Carries a shape mistake from any depth up to Parse, which catches this type alone; other
// exceptions, such as running out of memory, pass through to the caller.
struct ShapeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where in the tree a node sits: a chain of stack frames, turned into text only when a shape
// error names the place (building it for every node made reading grow with depth times
// name length, which long-named deep trees turned quadratic).
struct Where {
    const Where* parent = nullptr;
    const char* list = "object";       // "object", "objects", "children"
    std::size_t index = 0;
    bool indexed = false;
    const std::string* name = nullptr; // the node's name once read

    // Joins the chain from the root down, giving for instance objects[0] 'Table'.children[2]
    // 'Card'.
    std::string Text() const
    {
        std::string text = parent ? parent->Text() + "." : std::string();
        text += list;
        if (indexed)
            text += "[" + std::to_string(index) + "]";
        if (name)
            text += " '" + *name + "'";
        return text;
    }
};

// The text is appended directly to the place, so `what` must bring its own separator: ".name is
// not a text" or " is not an object".
[[noreturn]] void Fail(const Where& where, std::string_view what)
{
    throw ShapeError(where.Text() + std::string(what));
}

float NumberAt(const boost::json::array& a, std::size_t i, const Where& where, std::string_view what)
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
        Fail(where, std::string(what) + " holds a non-number");
    // Checked while still a double, because narrowing a value beyond the float range is undefined.
    if (std::abs(n) > static_cast<double>(std::numeric_limits<float>::max()))
        Fail(where, std::string(what) + " holds a number out of the range of a float");
    return static_cast<float>(n);
}

// Returns a reference into `v`, which must outlive its use. Only the length is checked here; the
// elements are checked one by one in NumberAt.
const boost::json::array& ArrayOf(const boost::json::value& v, std::size_t size, const Where& where,
                                  std::string_view what)
{
    const boost::json::array* a = v.if_array();
    if (!a || a->size() != size)
        Fail(where, std::string(what) + " is not an array of " + std::to_string(size) + " numbers");
    return *a;
}

glm::vec3 Vec3(const boost::json::value& v, const Where& where, std::string_view what)
{
    const boost::json::array& a = ArrayOf(v, 3, where, what);
    return {NumberAt(a, 0, where, what), NumberAt(a, 1, where, what), NumberAt(a, 2, where, what)};
}

// Reads one node and, through recursion, its children. Absent keys keep the defaults of Node,
// while a present key of the wrong kind fails the whole parse.
Prefab::Node ReadNode(const boost::json::value& value, int depth, Where& where)
{
    // Roots start at depth 1, so 64 levels are accepted and a node on the 65th is refused.
    if (depth > MaxDepth)
        throw ShapeError("the tree is deeper than " + std::to_string(MaxDepth) + " levels");
    const boost::json::object* o = value.if_object();
    if (!o)
        Fail(where, " is not an object");
    Prefab::Node node;
    // Read before the other keys so that errors about them can quote the name. A node without one
    // is quoted with its default, Object.
    if (const boost::json::value* v = o->if_contains("name")) {
        if (!v->is_string())
            Fail(where, ".name is not a text");
        node.name = std::string(v->get_string());
    }
    where.name = &node.name;
    if (const boost::json::value* v = o->if_contains("active")) {
        if (!v->is_bool())
            Fail(where, ".active is not a boolean");
        node.active = v->get_bool();
    }
    if (const boost::json::value* v = o->if_contains("position"))
        node.position = Vec3(*v, where, ".position");
    if (const boost::json::value* v = o->if_contains("scale"))
        node.scale = Vec3(*v, where, ".scale");
    if (const boost::json::value* v = o->if_contains("rotation")) {
        const boost::json::array* a = v->if_array();
        constexpr std::string_view what = ".rotation";
        // The length picks the meaning: three numbers are Euler angles in degrees, so [0, 0, 90]
        // is a quarter turn about z, and four are a quaternion.
        if (a && a->size() == 3) {
            node.rotation = glm::quat(glm::radians(Vec3(*v, where, what)));
        } else if (a && a->size() == 4) {
            // glm takes w first, while the data has it at index 3.
            node.rotation = glm::normalize(glm::quat(NumberAt(*a, 3, where, what), NumberAt(*a, 0, where, what),
                                                     NumberAt(*a, 1, where, what), NumberAt(*a, 2, where, what)));
        } else {
            Fail(where, std::string(what) + " is neither Euler angles [x, y, z] nor a quaternion [x, y, z, w]");
        }
    }
    if (const boost::json::value* v = o->if_contains("components")) {
        const boost::json::array* a = v->if_array();
        if (!a)
            Fail(where, ".components is not an array");
        node.components.reserve(a->size());
        for (std::size_t i = 0; i < a->size(); ++i) {
            // A lambda, so the text is built only when a check fails and not for every component.
            auto what = [i] { return ".components[" + std::to_string(i) + "]"; };
            const boost::json::object* c = (*a)[i].if_object();
            if (!c)
                Fail(where, what() + " is not an object");
            const boost::json::value* type = c->if_contains("type");
            if (!type || !type->is_string() || type->get_string().empty())
                Fail(where, what() + " has no type");
            Prefab::ComponentRecord record;
            record.type = std::string(type->get_string());
            if (const boost::json::value* e = c->if_contains("enabled")) {
                if (!e->is_bool())
                    Fail(where, what() + ".enabled is not a boolean");
                record.enabled = e->get_bool();
            }
            // The fields are not checked here: a wrong one shows up at instantiation, as a
            // warning, and does not stop the prefab from loading.
            for (const auto& [key, field] : *c)
                if (key != "type" && key != "enabled")
                    record.fields.emplace(key, field);
            node.components.push_back(std::move(record));
        }
    }
    if (const boost::json::value* v = o->if_contains("children")) {
        const boost::json::array* a = v->if_array();
        if (!a)
            Fail(where, ".children is not an array");
        node.children.reserve(a->size());
        for (std::size_t i = 0; i < a->size(); ++i) {
            // Lives on this stack frame and points to the parent's entry, which is sound because
            // the recursive call returns before either goes away.
            Where child{&where, "children", i, true, nullptr};
            node.children.push_back(ReadNode((*a)[i], depth + 1, child));
        }
    }
    where.name = nullptr; // the node is about to move
    return node;
}

} // namespace

std::optional<Prefab> Prefab::Parse(std::string_view json, std::string_view sourceName, std::string* error)
{
    boost::system::error_code ec;
    boost::json::parse_options options;
    // Gives 4 * 64 + 16 = 272 JSON levels. A node level costs two, its object and its children
    // array, so 64 nodes need about 130 and the rest is left for nested fields. A tree slightly
    // too deep therefore reaches ReadNode and gets its clearer message.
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
        // The presence of the key alone decides, so an empty "objects" array is a valid scene
        // without roots. A root that is not an object goes to ReadNode, which refuses it.
        if (o && o->contains("objects")) {
            const boost::json::array* a = o->at("objects").if_array();
            if (!a)
                throw ShapeError("objects is not an array");
            prefab._isScene = true;
            for (std::size_t i = 0; i < a->size(); ++i) {
                Where where{nullptr, "objects", i, true, nullptr};
                prefab._roots.push_back(ReadNode((*a)[i], 1, where));
            }
        } else {
            Where where;
            prefab._roots.push_back(ReadNode(root, 1, where));
        }
        return prefab;
    } catch (const ShapeError& e) {
        if (error)
            *error = e.what();
        return std::nullopt;
    }
}

} // namespace qel
