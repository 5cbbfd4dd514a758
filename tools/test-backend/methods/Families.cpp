#include "methods/Families.h"

namespace testbackend {

std::vector<std::unique_ptr<MethodFamily>> MakeFamilies(Backend& backend)
{
    std::vector<std::unique_ptr<MethodFamily>> families;
    families.push_back(MakeGateMethods(backend));
    families.push_back(MakeSignInMethods(backend));
    families.push_back(MakeMatchMethods(backend));
    families.push_back(MakeSessionMethods(backend));
    families.push_back(MakePlayerMethods(backend));
    families.push_back(MakeMessagesMethods(backend));
    families.push_back(MakeInventoryMethods(backend));
    families.push_back(MakeDeckMethods(backend));
    return families;
}

} // namespace testbackend
