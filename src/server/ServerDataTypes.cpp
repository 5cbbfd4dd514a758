/*
 * Registers the server's data classes with DataObjectTypes, which has to happen before one of them
 * is looked up by name.
 */
#include "server/ServerDataTypes.h"

#include "foundation/DataObjectTypes.h"
#include "server/AIBotConfig.h"
#include "server/BotDefinedCardsGenerator.h"
#include "server/BotEmotionsConfig.h"
#include "server/BotGenerator.h"
#include "server/BotRandomCardsGenerator.h"
#include "server/BotsConfig.h"
#include "server/BotsTierObject.h"

namespace qel {

void RegisterServerDataTypes()
{
    // The name is a literal of its own: renaming the class does not change it, and changing it
    // breaks lookups by the old name.
    DataObjectTypes::Register<AIBotConfig>("AIBotConfig");
    DataObjectTypes::Register<BotEmotionsConfig>("BotEmotionsConfig");
    DataObjectTypes::Register<BotDefinedCardsGenerator>("BotDefinedCardsGenerator");
    DataObjectTypes::Register<BotRandomCardsGenerator>("BotRandomCardsGenerator");
    DataObjectTypes::Register<BotsTierObject>("BotsTierObject");
    DataObjectTypes::Register<BotsConfig>("BotsConfig");
    DataObjectTypes::Register<BotGenerator>("BotGenerator");
}

} // namespace qel
