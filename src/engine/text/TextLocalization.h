#pragma once

#include "foundation/localization/CompositeFormat.h"

#include <span>
#include <string>

namespace qel {

class Component;

// The localization helpers that write into scene texts. They belong with foundation's
// LocalizationUtility but need the engine's text components, so they live here.
class TextLocalization {
public:
    // Nothing for a null component; with a LocalizeTextComponent on the component's object,
    // its Format(args); otherwise the arguments' texts joined by single spaces go into the
    // text (SetChildText).
    static void Localize(Component* component, std::span<const FormatArg> args);
    template <class... A>
    static void Localize(Component* component, const A&... args)
    {
        const FormatArg list[] = {FormatArg(args)..., FormatArg()};
        Localize(component, std::span<const FormatArg>(list, sizeof...(A)));
    }

    // Sets the text of the first ITextComponent on the component's object or below it (depth
    // first, inactive objects included). Without one it writes the engine warning
    // "No text component found in children" with the component as context and changes nothing.
    static void SetChildText(Component& component, std::string value);
};

} // namespace qel
