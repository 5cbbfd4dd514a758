/*
 * Routes arguments either to a LocalizeTextComponent, which keeps them for later refreshes, or as
 * plain joined text straight into the nearest text component.
 */
#include "engine/text/TextLocalization.h"

#include "engine/core/ObjectLog.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/ITextComponent.h"
#include "engine/text/LocalizeTextComponent.h"

namespace qel {

void TextLocalization::Localize(Component* component, std::span<const FormatArg> args)
{
    if (!component)
        return;
    if (LocalizeTextComponent* localize = component->Owner().Get<LocalizeTextComponent>()) {
        localize->Format(args);
        return;
    }
    // Without a key there is no pattern to fill: the arguments 3 and "gold" show as "3 gold", and
    // an empty list clears the text.
    std::string joined;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0)
            joined += ' ';
        joined += args[i].ToString();
    }
    SetChildText(*component, std::move(joined));
}

void TextLocalization::SetChildText(Component& component, std::string value)
{
    ITextComponent* target = component.Owner().GetInChildren<ITextComponent>(true);
    if (!target) {
        ObjectLog::Warning("No text component found in children", &component);
        return;
    }
    target->SetText(std::move(value));
}

} // namespace qel
