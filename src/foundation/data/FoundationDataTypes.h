#pragma once

namespace qel {

// Registers the data object types of the foundation (items) with DataObjectTypes.
void RegisterFoundationDataTypes();

} // namespace qel
