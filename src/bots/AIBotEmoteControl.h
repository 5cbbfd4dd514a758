#pragma once

#include "bots/BotEmoteEvent.h"
#include "bots/BotEmotionsConfig.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qel {

class EmoteItem;
class IRandom;

// Makes the authored emote reactions available to every bot of the process. Without a
// current control no bot shows an emote. The control and its config are never changed after
// they were made current; bots of any thread read them.
class AIBotEmoteControl {
public:
    // Draws come from `random` (not owned, outlives the control), by default the shared generator.
    explicit AIBotEmoteControl(std::shared_ptr<const BotEmotionsConfig> config, IRandom* random = nullptr);

    // The control made current last (none until a host sets one).
    static std::shared_ptr<const AIBotEmoteControl> Current();
    static void SetCurrent(std::shared_ptr<const AIBotEmoteControl> control);

    // Decides whether and with what to answer the event, and records the answer in the two
    // collections (per-event counts, ids shown in this game). nullptr = no emote.
    const EmoteItem* GetReactionOnEmoteEvent(BotEmoteEvent emoteEvent,
                                             std::map<BotEmoteEvent, int>& emoteReactionsCount,
                                             std::vector<std::string>& emotionsUsed) const;

    // A uniform pick; nullptr for an empty list.
    const EmoteItem* GetRandomEmoteReaction(const std::vector<const EmoteItem*>& possibleEmotions) const;

    const BotEmotionsConfig& Config() const { return *_botEmotionsConfig; }

private:
    std::shared_ptr<const BotEmotionsConfig> _botEmotionsConfig;
    IRandom* _random;
};

} // namespace qel
