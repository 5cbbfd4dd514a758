/*
 * Asks the registry for the storage on each call, keeping no pointer, and throws std::logic_error
 * when it gets null.
 */
#include "foundation/storage/LocalStorage.h"

#include "foundation/core/GameContext.h"

#include <stdexcept>

namespace qel {

ILocalStorage& LocalStorage::Storage()
{
    ILocalStorage* storage = GameContext::Instance().Get<ILocalStorage>();
    if (!storage)
        throw std::logic_error("LocalStorage: the registry holds no ILocalStorage");
    return *storage;
}

} // namespace qel
