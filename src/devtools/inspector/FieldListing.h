#pragma once

// What the inspector shows of one component, read through its field visitor: a text with one
// line per plain field ("name=value"; a list of plain values as "name=type[n]{" with one line
// per element and "}", or "name=type[0]" when empty), and an entry per field that names an
// engine object: a set reference (the object's tree, or the component), a set asset path (the
// image, or "(prefab)" and the template's tree), a list of references or paths (one entry for
// the list, its elements below it). Unset references and empty paths are plain lines with an
// empty value. Main thread only.

#include "devtools/inspector/Inspector.h"

#include "engine/maths/Colour.h"
#include "engine/maths/Rect.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qel {

class Component;
class Engine;

struct FieldListing {
    std::string text;
    std::vector<std::shared_ptr<Inspector::IEntity>> children;
    // The element entries of each list of engine objects, by field name.
    std::map<std::string, std::vector<std::shared_ptr<Inspector::IEntity>>> arrays;

    static FieldListing Of(Component& component, Engine& engine);
};

// The inspector's text forms of values.
namespace InspectorText {
std::string Number(double value);
std::string Of(glm::vec2 v);
std::string Of(glm::vec3 v);
std::string Of(glm::vec4 v);
std::string Of(const glm::quat& q);
std::string Of(const Colour& c);
std::string Of(const Rect& r);
} // namespace InspectorText

} // namespace qel
