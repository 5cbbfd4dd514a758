/*
 * Adds the references found in the tier's decks to those of its base class.
 */
#include "server/bots/BotsTierObject.h"

#include "server/bots/BotDeckReferences.h"

namespace qel {

void BotsTierObject::CollectReferences(std::vector<DataReference>& out) const
{
    DataObject::CollectReferences(out);
    CollectDeckReferences(decks, out);
}

} // namespace qel
