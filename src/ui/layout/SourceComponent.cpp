/*
 * Gives the virtual screen's chain a root that follows the engine's main camera; `size` plays no
 * part in it.
 */
#include "ui/layout/SourceComponent.h"

#include "engine/prefabs/FieldVisitor.h"
#include "ui/layout/RootSources.h"

namespace qel {

std::unique_ptr<ISource> VirtualScreen::GetSource() const
{
    return std::make_unique<CameraSource>(GetEngine());
}

void VirtualScreen::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("size", size);
}

} // namespace qel
