#pragma once

// Every family of methods the backend serves. To add one: write methods/<Family>Methods.cpp with
// a `MethodFamily` that registers its methods (and the control requests its tests need), give
// it a Make function below, add that to `MakeFamilies` and its methods to README.md.

#include "MethodTable.h"

#include <memory>
#include <vector>

namespace testbackend {

class Backend;

std::unique_ptr<MethodFamily> MakeGateMethods(Backend& backend);
std::unique_ptr<MethodFamily> MakeSignInMethods(Backend& backend);
std::unique_ptr<MethodFamily> MakeMatchMethods(Backend& backend);
std::unique_ptr<MethodFamily> MakeSessionMethods(Backend& backend);
std::unique_ptr<MethodFamily> MakePlayerMethods(Backend& backend);
std::unique_ptr<MethodFamily> MakeMessagesMethods(Backend& backend);
std::unique_ptr<MethodFamily> MakeInventoryMethods(Backend& backend);
std::unique_ptr<MethodFamily> MakeDeckMethods(Backend& backend);

std::vector<std::unique_ptr<MethodFamily>> MakeFamilies(Backend& backend);

} // namespace testbackend
