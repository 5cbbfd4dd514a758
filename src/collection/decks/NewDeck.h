#pragma once

// A deck that exists only on the device until it is saved: the base of the unsaved copy of
// another player's deck and of the template decks. Its setters store at once; its save
// (SetCards) creates a server deck and writes the cards, emotes, avatar, skin and name to it,
// each step awaited. The first save's server deck is kept: later saves of the same object write
// to it (while it is still listed) instead of creating another one.
//
// Threads: main thread only. Always held in a std::shared_ptr (the save keeps it alive).

#include "app/state/decks/IDeck.h"

#include <memory>
#include <string>

namespace qel {

class NewDeck : public IDeck, public std::enable_shared_from_this<NewDeck> {
public:
    NewDeck(std::string name, std::vector<const CardDescription*> cards, std::string presetId);

    const std::string& Id() const override { return _id; }
    const std::string& Name() const override { return _name; }
    const std::string& PresetId() const override { return _presetId; }
    const std::vector<const CardDescription*>& Cards() const override { return _cards; }
    const CardDescription* MainCard() const override { return _mainCard; }
    const AvatarItem* Avatar() const override { return _avatar; }
    const BattlegroundSkinItem* BattlegroundSkin() const override { return _battlegroundSkin; }
    const std::optional<std::vector<const EmoteItem*>>& Emotes() const override { return _emotes; }

    // Nothing to remove on the device.
    Task<void> Delete() override;
    Task<void> SetName(std::string name) override;
    // The save. A failing step ends it: the warning "NewDeck.SetCards: " + the failure is
    // logged and the task faults with that step's exception; `Id` keeps what the create step
    // gave. The given cards are written; the deck's own Cards do not change. The main card is
    // not part of the save.
    Task<void> SetCards(std::vector<const CardDescription*> cards) override;
    Task<void> SetMainCard(const CardDescription* card) override;
    Task<void> RemoveMainCard() override;
    Task<void> SetAvatar(const AvatarItem* avatar) override;
    Task<void> RemoveAvatar() override;
    Task<void> SetBattlegroundSkin(const BattlegroundSkinItem* skin) override;
    Task<void> RemoveBattlegroundSkin() override;
    Task<void> SetEmotes(std::vector<const EmoteItem*> emotes) override;
    Task<void> RemoveEmotes() override;

    // A setter was used since the last save, or the cards differ.
    bool NeedSave(const std::vector<const CardDescription*>& currentCards) const override;
    bool IsValid() const override;

protected:
    static Task<void> Save(std::shared_ptr<NewDeck> self, std::vector<const CardDescription*> cards);

private:
    std::string _id;
    std::string _name;
    std::string _presetId;
    std::vector<const CardDescription*> _cards;
    const CardDescription* _mainCard = nullptr;
    const AvatarItem* _avatar = nullptr;
    const BattlegroundSkinItem* _battlegroundSkin = nullptr;
    std::optional<std::vector<const EmoteItem*>> _emotes;
    bool _changed = false;
    // The server deck the first save created; owned by the deck list.
    std::weak_ptr<IDeck> _target;
};

// An unsaved copy of another player's deck: always needs saving; its save creates a deck
// without template.
class CopiedDeck final : public NewDeck {
public:
    CopiedDeck(std::vector<const CardDescription*> cards, std::string name)
        : NewDeck(std::move(name), std::move(cards), std::string())
    {
    }
    bool NeedSave(const std::vector<const CardDescription*>&) const override { return true; }
};

} // namespace qel
