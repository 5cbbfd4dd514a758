/*
 * Adds a "StartInspector" action to the debug menu; running it hides the menu by a bus message and
 * asks the window side for an inspector.
 */
#include "devtools/inspector/Inspector.h"

#include "devtools/debug/DebugComponent.h"
#include "devtools/inspector/InspectorEntities.h"
#include "foundation/core/GameContext.h"
#include "foundation/messaging/IMessagingCenter.h"

namespace qel {

std::shared_ptr<Inspector::IEntity> Inspector::Root(Engine& engine)
{
    return std::make_shared<EntityArray>(
        "Inspector", std::vector<std::shared_ptr<IEntity>>{std::make_shared<SceneManagerEntity>(engine),
                                                           std::make_shared<RManagerEntity>()});
}

void Inspector::GetActions(DebugActions& actions)
{
    // The action captures this, so it must not run after the component is gone.
    actions.AddNamed(DevelopNamespace, "StartInspector", [this] { StartInspector(); });
}

void Inspector::StartInspector()
{
    GameContext& context = GameContext::Instance();
    if (context.Has<IMessagingCenter>())
        context.Get<IMessagingCenter>()->Send(DebugComponent::HideMessage{});
    // With no window side set, the action ends here.
    if (DebugComponent::Windows)
        DebugComponent::Windows->OpenInspector(Owner());
}

} // namespace qel
