#pragma once

#include "app/state/PlayerProfile.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "foundation/async/Task.h"
#include "ui/widgets/DirtyWidget.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qel {

class Button;
class CardDescription;
class LocalizeTextComponent;
class SceneObject;

// The full-screen profile of any player: avatar, name, wins, top and current rating, leaderboard
// place, collected cards, league, best deck with its average mana cost, and a button that copies
// that deck into the deck editor. It shows the last attached profile until another is attached.
// Main thread only.
class PlayerProfileUI final : public Component {
public:
    static constexpr const char* PlayerDeckName = "PlayerProfileUI.PlayerDeckName";
    // Hands a copied deck (its cards and name) to the deck editor; installed by the collection.
    using DeckCopier = std::function<void(const std::vector<const CardDescription*>& cards, const std::string& name)>;
    static void SetDeckCopier(DeckCopier copier);

    // Fetches the player's profile under the loading overlay "Loading" of `loadingOwner`, stores
    // the place, switches the menu to the profile screen (its back button returning to the screen
    // shown before) and attaches the profile there. The overlay goes in every case; a failed
    // fetch leaves the menu where it was and fails the task with its GameException.
    static Task<void> RetrieveAndShow(const void* loadingOwner, std::string userId, int place);

    void AttachProfile(std::shared_ptr<PlayerProfile> profile);
    void SetBackAction(std::function<void()> action);
    // "F1" of the mean mana cost; "?" for an empty or missing deck.
    static std::string AverageManaCost(const std::optional<std::vector<const CardDescription*>>& deck);

    const PlayerProfile* AttachedProfile() const { return _attachedProfile.get(); }

    void VisitFields(FieldVisitor& visitor) override;

    Ref<SceneObject> avatar; // carries an ISpriteView
    Ref<SceneObject> playerName;
    Ref<LocalizeTextComponent> playerWins;
    Ref<LocalizeTextComponent> playerTopRating;
    Ref<LocalizeTextComponent> playerRank;
    Ref<LocalizeTextComponent> playerCurrentRating;
    Ref<LocalizeTextComponent> playerCardCount;
    Ref<SceneObject> leagueName;          // carries an ITextComponent
    Ref<SceneObject> bestDeckAvgManaCost; // carries an ITextComponent
    Ref<SceneObject> leagueIcon;          // carries an ISpriteView
    Ref<DirtyWidget<std::vector<const CardDescription*>>> bestDeck;
    Ref<Button> copyDeckButton;
    Ref<Button> backButton;

protected:
    void OnWake() override;

private:
    void UpdateUIFromProfile();
    void CopyDeck();

    std::shared_ptr<PlayerProfile> _attachedProfile;
};

} // namespace qel
