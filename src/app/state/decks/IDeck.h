#pragma once

// One deck as every deck chooser and editor sees it: a server deck, a template deck not saved
// yet, or an unsaved copy of another player's deck. Cards and looks are catalogue objects
// (valid until the catalogue's next set-up); ids are texts, empty for none.
//
// Tasks: a server deck's operations complete when the backend has answered and fault with the
// reply's GameException; an unsaved deck's are complete at once, except the save (SetCards)
// and a template's Delete. Main thread only. Decks live in std::shared_ptr (their tasks keep
// them alive).

#include "foundation/async/Task.h"
#include "foundation/core/GameException.h"

#include <optional>
#include <string>
#include <vector>

namespace qel {

class AvatarItem;
class BattlegroundSkinItem;
class CardDescription;
class EmoteItem;

class IDeck {
public:
    virtual ~IDeck() = default;

    // The server id as decimal text; empty for an unsaved deck until its save created one.
    virtual const std::string& Id() const = 0;
    virtual const std::string& Name() const = 0;
    // The template the deck comes from; empty otherwise.
    virtual const std::string& PresetId() const = 0;
    // In deck order; never holds null.
    virtual const std::vector<const CardDescription*>& Cards() const = 0;
    virtual const CardDescription* MainCard() const = 0;
    virtual const AvatarItem* Avatar() const = 0;
    virtual const BattlegroundSkinItem* BattlegroundSkin() const = 0;
    // None when the deck has no emotes of its own; never holds null.
    virtual const std::optional<std::vector<const EmoteItem*>>& Emotes() const = 0;

    virtual Task<void> Delete() = 0;
    virtual Task<void> SetName(std::string name) = 0;
    // Replaces the card list; for an unsaved deck this is the save.
    virtual Task<void> SetCards(std::vector<const CardDescription*> cards) = 0;
    virtual Task<void> SetMainCard(const CardDescription* card) = 0;
    virtual Task<void> RemoveMainCard() = 0;
    virtual Task<void> SetAvatar(const AvatarItem* avatar) = 0;
    virtual Task<void> RemoveAvatar() = 0;
    virtual Task<void> SetBattlegroundSkin(const BattlegroundSkinItem* skin) = 0;
    virtual Task<void> RemoveBattlegroundSkin() = 0;
    virtual Task<void> SetEmotes(std::vector<const EmoteItem*> emotes) = 0;
    virtual Task<void> RemoveEmotes() = 0;

    // Whether leaving an editor with this card selection must save.
    virtual bool NeedSave(const std::vector<const CardDescription*>& currentCards) const = 0;
    // At least ten cards, each owned (DeckCardList::IsDeckValid).
    virtual bool IsValid() const = 0;

    // Another length, or another card (by identity) at any position.
    static bool CardsDiffer(const std::vector<const CardDescription*>& a, const std::vector<const CardDescription*>& b)
    {
        return a != b;
    }
};

// A task that faults with `error` when awaited.
inline Task<void> FailedDeckTask(GameError error)
{
    throw GameException(std::move(error));
    co_return;
}

} // namespace qel
