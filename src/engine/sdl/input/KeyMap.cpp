/*
 * Turns the JSON key settings into lists of named axes and buttons, and finds them again by name.
 * FromJson walks both lists with one shared lambda, which checks each entry's name before the key
 * names are translated by SDL. Bad input never throws here: it is skipped, so the result may be
 * partly filled or empty.
 */
#include "engine/sdl/input/KeyMap.h"

#include "foundation/core/EngineLog.h"

#include <boost/json.hpp>

#include <SDL.h>

namespace qel {

namespace {

// A field that is absent or not an array gives an empty list without a warning; the axis or button
// is still added, with no keys on that side.
std::vector<KeyMap::Key> Keys(const boost::json::object& entry, std::string_view field)
{
    std::vector<KeyMap::Key> keys;
    const boost::json::value* list = entry.if_contains(field);
    if (!list || !list->is_array())
        return keys;
    for (const boost::json::value& name : list->get_array()) {
        // SDL returns SDLK_UNKNOWN for a name it doesn't know, so an element that is not a string
        // takes the same path and gets the same warning.
        const SDL_Keycode key = name.is_string() ? SDL_GetKeyFromName(name.get_string().c_str()) : SDLK_UNKNOWN;
        if (key == SDLK_UNKNOWN)
            EngineLog::LogWarning("Key map: unknown key " + boost::json::serialize(name));
        else
            keys.push_back(key);
    }
    return keys;
}

// An absent name and one that is not a string both come back empty, which the caller treats as no
// name.
std::string Name(const boost::json::object& entry)
{
    const boost::json::value* name = entry.if_contains("name");
    return name && name->is_string() ? std::string(name->get_string()) : std::string();
}

} // namespace

KeyMap KeyMap::FromJson(const boost::json::value& json)
{
    KeyMap map;
    const boost::json::object* root = json.if_object();
    if (!root)
        return map;
    // Runs `add` for each named entry of one list. An entry that is not an object gets an empty
    // name, so the dereference of `entry` below is reached only when it is not null.
    auto each = [&](std::string_view field, auto&& add) {
        const boost::json::value* list = root->if_contains(field);
        if (!list || !list->is_array())
            return;
        for (const boost::json::value& v : list->get_array()) {
            const boost::json::object* entry = v.if_object();
            std::string name = entry ? Name(*entry) : std::string();
            if (name.empty()) {
                EngineLog::LogWarning("Key map: an entry of " + std::string(field) + " has no name");
                continue;
            }
            add(std::move(name), *entry);
        }
    };
    each("axes", [&](std::string name, const boost::json::object& e) {
        map.AddAxis({std::move(name), Keys(e, "negative"), Keys(e, "positive")});
    });
    each("buttons", [&](std::string name, const boost::json::object& e) { map.AddButton({std::move(name), Keys(e, "keys")}); });
    return map;
}

// A linear search: of two axes with one name, the first added wins. The pointer refers into the
// vector, so a later AddAxis may invalidate it.
const KeyMap::Axis* KeyMap::FindAxis(std::string_view name) const
{
    for (const Axis& a : _axes)
        if (a.name == name)
            return &a;
    return nullptr;
}

const KeyMap::Button* KeyMap::FindButton(std::string_view name) const
{
    for (const Button& b : _buttons)
        if (b.name == name)
            return &b;
    return nullptr;
}

} // namespace qel
