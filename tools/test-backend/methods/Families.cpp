#include "methods/Families.h"

namespace testbackend {

std::vector<std::unique_ptr<MethodFamily>> MakeFamilies(Backend& backend)
{
    std::vector<std::unique_ptr<MethodFamily>> families;
    families.push_back(MakeGateMethods(backend));
    families.push_back(MakeSignInMethods(backend));
    families.push_back(MakeMatchMethods(backend));
    return families;
}

} // namespace testbackend
