/*
 * Looks the key up, passes the result through the optional provider and writes it to the text
 * component; setting a provider or calling Format refreshes the text at once.
 */
#include "engine/text/LocalizeTextComponent.h"

#include "engine/core/ObjectLog.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/text/TextLocalization.h"
#include "foundation/localization/LocalizationUtility.h"

#include <memory>
#include <vector>

namespace qel {

std::string LocalizeTextComponent::Text() const
{
    std::string localized = LocalizationUtility::LocalizeKey(text);
    return _textProvider ? _textProvider(localized) : localized;
}

void LocalizeTextComponent::LocalizeText()
{
    TextLocalization::SetChildText(*this, Text());
}

void LocalizeTextComponent::AssignTextProvider(TextProvider provider)
{
    _textProvider = std::move(provider);
    LocalizeText();
}

void LocalizeTextComponent::Format(std::span<const FormatArg> args)
{
    // The span merely borrows its arguments, so they are copied for later refreshes; the shared
    // pointer lets copies of the provider share one list.
    auto stored = std::make_shared<std::vector<FormatArg>>(args.begin(), args.end());
    _textProvider = [stored, this](const std::string& pattern) {
        try {
            return FormatArgs(pattern, *stored);
        } catch (const FormatError&) {
            ObjectLog::Warning("Malformed localized pattern '" + pattern + "' of key '" + text + "'", this);
            return pattern;
        }
    };
    LocalizeText();
}

void LocalizeTextComponent::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("text", text);
}

} // namespace qel
