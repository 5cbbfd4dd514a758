/*
 * Ties an object's address to a shared record, nulled when it dies.
 */
#include "engine/core/EngineObject.h"

namespace qel {

EngineObject::EngineObject() : _life(std::make_shared<detail::Liveness>()), _lifeView(_life)
{
    _life->target = this;
}

EngineObject::~EngineObject()
{
    _life->target = nullptr;
}

} // namespace qel
