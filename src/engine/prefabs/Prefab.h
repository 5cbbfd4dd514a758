#pragma once

#include <boost/json/object.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace qel {

// An authored object tree, read from JSON. A prefab file holds one object; a scene file holds
// {"objects": [object, ...]}. An object:
//
//   {
//     "name": "Card",                       // text, default "Object"
//     "active": true,                       // default true
//     "position": [0, 0, 0],                // local, default origin
//     "rotation": [0, 0, 0],                // local Euler degrees, or [x, y, z, w] quaternion
//     "scale": [1, 1, 1],
//     "components": [
//       { "type": "BoxCollider2D", "enabled": true, "size": [1, 2], "offset": [0, 0] },
//       { "type": "CardView", "face": "Face/Art",                      // a reference by path
//         "label": "Label", "tint": [1, 1, 1, 1], "mode": "Hand" }
//     ],
//     "children": [ { ... }, ... ]
//   }
//
// A component's other keys are its fields as its VisitFields names them: numbers, booleans,
// texts, arrays for vectors, quaternions ([x, y, z, w]) and colours ([r, g, b, a]), enum names
// (or numbers), asset paths as texts, lists as arrays, records as objects. A reference is the
// path of the target object relative to the component's object (SceneObject::Find: "Child/Sub",
// "..", "../Sibling", "/" + path from the root of the instantiated tree, "" or "." for the
// object itself), or null; a component reference takes the first component of its type on that
// object. A reference only reaches objects of its own instantiated tree: a path climbing above
// its root is refused like a missing one. Immutable once parsed; shared between instantiations.
class Prefab {
public:
    struct ComponentRecord {
        std::string type;
        bool enabled = true;
        boost::json::object fields; // every key except "type" and "enabled"
    };
    struct Node {
        std::string name = "Object";
        bool active = true;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        std::vector<ComponentRecord> components;
        std::vector<Node> children;
    };

    // Reads a prefab (one object) or a scene ({"objects": [...]}). Malformed JSON or a wrong
    // shape (a non-object node, a component without "type", a vector of the wrong length, a
    // tree deeper than 64 levels) gives none with the reason in `error`.
    static std::optional<Prefab> Parse(std::string_view json, std::string_view sourceName, std::string* error = nullptr);

    const std::string& SourceName() const { return _sourceName; }
    // One root for a prefab, the scene's roots for a scene.
    const std::vector<Node>& Roots() const { return _roots; }
    bool IsScene() const { return _isScene; }

private:
    std::string _sourceName;
    std::vector<Node> _roots;
    bool _isScene = false;
};

} // namespace qel
