#include "server/match/ServerDataTypes.h"

#include "foundation/data/DataObjectTypes.h"
#include "server/bots/AIBotConfig.h"
#include "server/bots/BotDefinedCardsGenerator.h"
#include "server/bots/BotEmotionsConfig.h"
#include "server/bots/BotGenerator.h"
#include "server/bots/BotRandomCardsGenerator.h"
#include "server/bots/BotsConfig.h"
#include "server/bots/BotsTierObject.h"

namespace qel {

void RegisterServerDataTypes()
{
    DataObjectTypes::Register<AIBotConfig>("AIBotConfig");
    DataObjectTypes::Register<BotEmotionsConfig>("BotEmotionsConfig");
    DataObjectTypes::Register<BotDefinedCardsGenerator>("BotDefinedCardsGenerator");
    DataObjectTypes::Register<BotRandomCardsGenerator>("BotRandomCardsGenerator");
    DataObjectTypes::Register<BotsTierObject>("BotsTierObject");
    DataObjectTypes::Register<BotsConfig>("BotsConfig");
    DataObjectTypes::Register<BotGenerator>("BotGenerator");
}

} // namespace qel
