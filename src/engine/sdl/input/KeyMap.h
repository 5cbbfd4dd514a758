#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json/fwd.hpp>

namespace qel {

// The named input axes and virtual buttons of the project settings, as SDL key codes: an axis
// reads -1, 0 or 1 from its negative and positive keys, a button is down when one of its keys
// went down. Key names are SDL's ("Left", "Return", "A"). A plain value; main thread only.
class KeyMap {
public:
    using Key = std::int32_t; // SDL_Keycode

    struct Axis {
        std::string name;
        std::vector<Key> negative;
        std::vector<Key> positive;
    };
    struct Button {
        std::string name;
        std::vector<Key> keys;
    };

    // From {"axes": [{"name", "negative": [...], "positive": [...]}], "buttons": [{"name",
    // "keys": [...]}]}. Entries without a name and unknown key names are left out with an
    // engine warning.
    static KeyMap FromJson(const boost::json::value& json);

    void AddAxis(Axis axis) { _axes.push_back(std::move(axis)); }
    void AddButton(Button button) { _buttons.push_back(std::move(button)); }

    // Null for a name not in the map.
    const Axis* FindAxis(std::string_view name) const;
    const Button* FindButton(std::string_view name) const;

private:
    std::vector<Axis> _axes;
    std::vector<Button> _buttons;
};

} // namespace qel
