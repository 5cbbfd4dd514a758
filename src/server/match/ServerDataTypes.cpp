/*
 * Binds each bot data class to a type name in DataObjectTypes, with one Register call per class
 * and no state of its own.
 */
#include "server/match/ServerDataTypes.h"

#include "foundation/data/DataObjectTypes.h"
#include "bots/AIBotConfig.h"
#include "bots/BotDefinedCardsGenerator.h"
#include "bots/BotEmotionsConfig.h"
#include "bots/BotGenerator.h"
#include "bots/BotRandomCardsGenerator.h"
#include "bots/BotsConfig.h"
#include "bots/BotsTierObject.h"

namespace qel {

void RegisterServerDataTypes()
{
    // The name is a separate literal, so renaming the C++ class leaves the registered name as it
    // was.
    DataObjectTypes::Register<AIBotConfig>("AIBotConfig");
    DataObjectTypes::Register<BotEmotionsConfig>("BotEmotionsConfig");
    DataObjectTypes::Register<BotDefinedCardsGenerator>("BotDefinedCardsGenerator");
    DataObjectTypes::Register<BotRandomCardsGenerator>("BotRandomCardsGenerator");
    DataObjectTypes::Register<BotsTierObject>("BotsTierObject");
    DataObjectTypes::Register<BotsConfig>("BotsConfig");
    DataObjectTypes::Register<BotGenerator>("BotGenerator");
}

} // namespace qel
