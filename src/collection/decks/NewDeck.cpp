/*
 * Keeps an unsaved deck in local fields and, on save, replays them onto a server deck. The setters
 * only change memory and return a task with no work in it, so they fit the same interface as decks
 * that call the backend. The save picks or creates its target first and then writes to it step by
 * step; there is no rollback, so steps that finished before a failure stay in effect on the
 * target.
 */
#include "collection/decks/NewDeck.h"

#include "app/state/decks/IDeckContext.h"
#include "foundation/core/ExceptionText.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/Log.h"
#include "rules/cards/DeckCardList.h"
#include "ui/loading/TaskUtilities.h"

#include <algorithm>

namespace qel {

namespace {

Task<void> Done() { co_return; }

} // namespace

NewDeck::NewDeck(std::string name, std::vector<const CardDescription*> cards, std::string presetId)
    : _name(std::move(name)), _presetId(std::move(presetId))
{
    for (const CardDescription* card : cards)
        if (card)
            _cards.push_back(card);
}

Task<void> NewDeck::Delete() { return Done(); }

Task<void> NewDeck::SetName(std::string name)
{
    _name = std::move(name);
    _changed = true;
    return Done();
}

Task<void> NewDeck::SetMainCard(const CardDescription* card)
{
    _mainCard = card;
    _changed = true;
    return Done();
}

Task<void> NewDeck::RemoveMainCard()
{
    _mainCard = nullptr;
    return Done();
}

Task<void> NewDeck::SetAvatar(const AvatarItem* avatar)
{
    _avatar = avatar;
    _changed = true;
    return Done();
}

Task<void> NewDeck::RemoveAvatar()
{
    _avatar = nullptr;
    return Done();
}

Task<void> NewDeck::SetBattlegroundSkin(const BattlegroundSkinItem* skin)
{
    _battlegroundSkin = skin;
    _changed = true;
    return Done();
}

Task<void> NewDeck::RemoveBattlegroundSkin()
{
    _battlegroundSkin = nullptr;
    return Done();
}

Task<void> NewDeck::SetEmotes(std::vector<const EmoteItem*> emotes)
{
    // Passing an empty list still sets _emotes, so the save hands an empty list on; RemoveEmotes
    // unsets it, and the save then skips that step.
    emotes.erase(std::remove(emotes.begin(), emotes.end(), nullptr), emotes.end());
    _emotes = std::move(emotes);
    _changed = true;
    return Done();
}

Task<void> NewDeck::RemoveEmotes()
{
    _emotes.reset();
    return Done();
}

bool NewDeck::NeedSave(const std::vector<const CardDescription*>& currentCards) const
{
    // The passed cards are compared with those given at construction, because no method here
    // replaces _cards.
    return _changed || CardsDiffer(_cards, currentCards);
}

bool NewDeck::IsValid() const { return DeckCardList::IsDeckValid(_cards); }

Task<void> NewDeck::SetCards(std::vector<const CardDescription*> cards)
{
    // Save is static and takes the owner as a parameter, so the coroutine itself holds a share of
    // the deck; a member coroutine would keep only a raw this.
    return Save(shared_from_this(), std::move(cards));
}

Task<void> NewDeck::Save(std::shared_ptr<NewDeck> self, std::vector<const CardDescription*> cards)
{
    cards.erase(std::remove(cards.begin(), cards.end(), nullptr), cards.end());
    try {
        IDeckContext* decks = GameContext::Instance().Get<IDeckContext>();
        // A target that was never set or has expired locks to null and leads to Create; one that
        // is still alive but no longer listed is treated the same way.
        std::shared_ptr<IDeck> target = self->_target.lock();
        if (target) {
            const auto& list = decks->GetList();
            if (std::find(list.begin(), list.end(), target) == list.end())
                target.reset(); // removed since: the save makes a new one
        }
        if (!target) {
            target = co_await TaskUtilities::WithLoading(decks->Create(self->_presetId), "Loading");
            // Stored before the writes that can fail, so a retry after a failed step goes to this
            // deck and does not create a second one.
            self->_target = target;
        }
        self->_id = target->Id();
        co_await target->SetCards(std::move(cards));
        if (self->_emotes)
            co_await target->SetEmotes(*self->_emotes);
        if (self->_avatar)
            co_await target->SetAvatar(self->_avatar);
        if (self->_battlegroundSkin)
            co_await target->SetBattlegroundSkin(self->_battlegroundSkin);
        co_await target->SetName(self->_name);
        // Reached only after the last write, so a failed save leaves the flag as it was.
        self->_changed = false;
    } catch (const std::exception& failure) {
        Log::Warning("NewDeck.SetCards: " + ExceptionText(failure));
        throw;
    }
}

} // namespace qel
