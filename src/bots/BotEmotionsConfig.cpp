/*
 * Looks up a bot's emote reaction by event and reports the emotes that the reactions refer to.
 */
#include "bots/BotEmotionsConfig.h"

namespace qel {

const BotEmoteReaction* BotEmotionsConfig::GetEmoteReaction(BotEmoteEvent emoteEvent) const
{
    // With duplicate entries for one event, the earliest in authored order wins.
    for (const auto& reaction : _emoteReactions)
        if (reaction.EmoteEvent == emoteEvent)
            return &reaction;
    return nullptr;
}

void BotEmotionsConfig::CollectReferences(std::vector<DataReference>& out) const
{
    DataObject::CollectReferences(out);
    // Both indexes go into the path, such as _emoteReactions[1].EmoteList[0], so a reference can
    // be traced to its entry.
    for (std::size_t r = 0; r < _emoteReactions.size(); ++r) {
        const auto& list = _emoteReactions[r].EmoteList;
        for (std::size_t e = 0; e < list.size(); ++e)
            if (!list[e].empty())
                out.push_back({"_emoteReactions[" + std::to_string(r) + "].EmoteList[" + std::to_string(e) + "]",
                              list[e], "EmoteItem"});
    }
}

} // namespace qel
