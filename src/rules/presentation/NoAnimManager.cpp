/*
 * Defines the shared runner that plays nothing, created on first use.
 */
#include "rules/presentation/IAnimationManager.h"

namespace qel {

IAnimationManager& NoAnimManager::Instance()
{
    static NoAnimManager instance;
    return instance;
}

}  // namespace qel
