/*
 * Decides whether a bot answers an event with an emote, and which one. A request passes the
 * event's use limit, then a probability draw, then a filter on the emotes already shown, and ends
 * in a random pick that is recorded in the caller's collections. The control itself keeps no
 * per-bot state, so many bots can share the current one, which is swapped and read under a mutex.
 */
#include "bots/AIBotEmoteControl.h"

#include "foundation/data/DataObjectDatabase.h"
#include "foundation/data/GameItemExtended.h"
#include "foundation/core/QelUtilities.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace qel {

namespace {

std::mutex& CurrentMutex()
{
    static std::mutex mutex;
    return mutex;
}

// The reference may be used only while CurrentMutex is held.
std::shared_ptr<const AIBotEmoteControl>& CurrentControl()
{
    static std::shared_ptr<const AIBotEmoteControl> current;
    return current;
}

} // namespace

AIBotEmoteControl::AIBotEmoteControl(std::shared_ptr<const BotEmotionsConfig> config, IRandom* random)
    : _botEmotionsConfig(std::move(config)), _random(random ? random : &QelUtilities::Random())
{
    // A null config becomes a default one, so later code can dereference it unchecked.
    if (!_botEmotionsConfig)
        _botEmotionsConfig = std::make_shared<BotEmotionsConfig>();
}

std::shared_ptr<const AIBotEmoteControl> AIBotEmoteControl::Current()
{
    std::lock_guard lock(CurrentMutex());
    // Returns a copy of the shared pointer: a caller keeps its control alive even if another is
    // made current meanwhile.
    return CurrentControl();
}

void AIBotEmoteControl::SetCurrent(std::shared_ptr<const AIBotEmoteControl> control)
{
    std::lock_guard lock(CurrentMutex());
    CurrentControl() = std::move(control);
}

const EmoteItem* AIBotEmoteControl::GetReactionOnEmoteEvent(BotEmoteEvent emoteEvent,
                                                            std::map<BotEmoteEvent, int>& emoteReactionsCount,
                                                            std::vector<std::string>& emotionsUsed) const
{
    const BotEmoteReaction* reaction = _botEmotionsConfig->GetEmoteReaction(emoteEvent);
    if (!reaction)
        return nullptr;
    auto counted = emoteReactionsCount.find(emoteEvent);
    const int n = counted == emoteReactionsCount.end() ? 0 : counted->second;
    if (n >= reaction->MaxUseCount)
        return nullptr;
    // With Probability 0.3, a draw of 0.5 gives no emote and a draw of 0.2 goes on. A failed draw
    // does not use up the count.
    if (reaction->Probability < _random->NextDouble())
        return nullptr;

    // Once the list of shown ids has reached the configured size, only emotes already in it remain
    // eligible.
    const bool onlyUsed = static_cast<int>(emotionsUsed.size()) >= _botEmotionsConfig->BattleDifferentEmotionsNum;
    std::vector<const EmoteItem*> candidates;
    for (const auto& id : reaction->EmoteList) {
        const EmoteItem* emote = DataObjectDatabase::GetItem<EmoteItem>(id);
        if (!emote)
            continue;
        if (onlyUsed && std::find(emotionsUsed.begin(), emotionsUsed.end(), id) == emotionsUsed.end())
            continue;
        candidates.push_back(emote);
    }
    const EmoteItem* pick = GetRandomEmoteReaction(candidates);
    if (!pick)
        return nullptr;
    // Recorded only after a successful pick, so an event without a usable emote costs nothing.
    emotionsUsed.push_back(pick->UniqueKind());
    emoteReactionsCount[emoteEvent] = n + 1;
    return pick;
}

const EmoteItem* AIBotEmoteControl::GetRandomEmoteReaction(const std::vector<const EmoteItem*>& possibleEmotions) const
{
    if (possibleEmotions.empty())
        return nullptr;
    // With 3 emotes, a draw of 0.7 gives floor(2.1) = 2, the last one. The min below keeps a draw
    // of 1.0 inside the list.
    const auto index = static_cast<std::size_t>(std::floor(_random->NextDouble() * static_cast<double>(possibleEmotions.size())));
    return possibleEmotions[std::min(index, possibleEmotions.size() - 1)];
}

} // namespace qel
