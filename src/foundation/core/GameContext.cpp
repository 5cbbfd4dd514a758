/*
 * Keeps the process registry in a function-local static and fills a default one with three
 * services. Lookups go through Find, which matches the exact registered type: something added
 * under a derived type is not found under its base.
 */
#include "foundation/core/GameContext.h"

#include "foundation/storage/FilesystemStorage.h"
#include "foundation/storage/ILocalStorage.h"
#include "foundation/core/IGameInput.h"
#include "foundation/messaging/IMessagingCenter.h"
#include "foundation/messaging/InGameMessagingCenter.h"
#include "foundation/core/NullGameInput.h"

#include <boost/core/demangle.hpp>

namespace qel {

namespace {

std::unique_ptr<GameContext>& Holder() {
    static std::unique_ptr<GameContext> instance = GameContext::GetDefaultContext();
    return instance;
}

} // namespace

GameContext& GameContext::Instance() { return *Holder(); }

void GameContext::SetInstance(std::unique_ptr<GameContext> context) {
    // The old registry is destroyed here, so references taken from Instance() earlier dangle, as
    // do raw service pointers whose object has no other owner. A null argument never leaves the
    // holder empty, which Instance() relies on when dereferencing.
    Holder() = context ? std::move(context) : GetDefaultContext();
}

std::unique_ptr<GameContext> GameContext::GetDefaultContext() {
    auto context = std::make_unique<GameContext>();
    context->Add<IGameInput>(std::make_shared<NullGameInput>());
    context->Add<ILocalStorage>(std::make_shared<FilesystemStorage>());
    context->Add<IMessagingCenter>(std::make_shared<InGameMessagingCenter>());
    return context;
}

const std::any& GameContext::Find(const std::type_info& type) const {
    auto it = _ctx.find(std::type_index(type));
    if (it == _ctx.end())
        throw KeyNotFound("The given key '" + boost::core::demangle(type.name()) +
                          "' was not present in the dictionary.");
    return it->second;
}

} // namespace qel
