#pragma once

#include "engine/scene/Component.h"
#include "foundation/localization/CompositeFormat.h"

#include <functional>
#include <span>
#include <string>

namespace qel {

// Shows the localized text of its key `text` in the first text component on its object or
// below it, optionally passed through a text provider. Screens call Format, AssignTextProvider
// or LocalizeText to refresh it.
class LocalizeTextComponent : public Component {
public:
    using TextProvider = std::function<std::string(const std::string&)>;

    const std::string& Key() const { return text; }
    void SetKey(std::string key) { text = std::move(key); }

    // The localized text of the key, through the provider when one is set.
    std::string Text() const;

    // Each writes Text() into the text component (TextLocalization::SetChildText).
    void LocalizeText();
    void AssignTextProvider(TextProvider provider);
    // Stores a provider that uses the localized text as a composite pattern filled with
    // `args` (a malformed pattern is logged and shown unfilled).
    void Format(std::span<const FormatArg> args);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnWake() override { LocalizeText(); }

private:
    std::string text; // the authored localization key
    TextProvider _textProvider;
};

} // namespace qel
