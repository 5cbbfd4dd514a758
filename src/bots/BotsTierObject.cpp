/*
 * Reports the base object's references, then those of the tier's decks.
 */
#include "bots/BotsTierObject.h"

#include "bots/BotDeckReferences.h"

namespace qel {

void BotsTierObject::CollectReferences(std::vector<DataReference>& out) const
{
    DataObject::CollectReferences(out);
    CollectDeckReferences(decks, out);
}

} // namespace qel
