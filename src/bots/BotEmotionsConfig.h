#pragma once

#include "foundation/data/DataObject.h"
#include "bots/BotEmoteEvent.h"

#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace qel {

// One authored answer to an emote event. EmoteList names EmoteItem objects by unique kind.
struct BotEmoteReaction {
    BotEmoteEvent EmoteEvent = BotEmoteEvent::TowerDestroyed;
    double Probability = 0;
    int MaxUseCount = 0;
    std::vector<std::string> EmoteList;
};
BOOST_DESCRIBE_STRUCT(BotEmoteReaction, (), (EmoteEvent, Probability, MaxUseCount, EmoteList))

// Authored emote reactions of the bots of a process.
class BotEmotionsConfig : public DataObject {
public:
    // The first reaction for the event, or nullptr.
    const BotEmoteReaction* GetEmoteReaction(BotEmoteEvent emoteEvent) const;

    void CollectReferences(std::vector<DataReference>& out) const override;

    std::vector<BotEmoteReaction> _emoteReactions;
    // Once this many emotes were shown in a game (repeats counted), only those may be repeated.
    int BattleDifferentEmotionsNum = 0;
};
BOOST_DESCRIBE_STRUCT(BotEmotionsConfig, (DataObject), (_emoteReactions, BattleDifferentEmotionsNum))

} // namespace qel
