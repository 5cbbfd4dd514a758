#pragma once

#include "battle/view/BattleCustomization.h"
#include "engine/core/Ref.h"
#include "engine/prefabs/AssetPath.h"
#include "engine/scene/Component.h"
#include "foundation/async/Task.h"

#include <boost/describe/class.hpp>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qel {

class CardDescription;
class IDeck;
class PrepareForBattleUI;
struct AIBotConfig;

// Bus request to open the battle preparation for a ranked match or a training battle.
struct PrepareForBattle {};
// Bus request to open it for a campaign mission (the campaign's mission object).
struct PrepareForCampaign {
    std::any Mission;
};

// The local record "BattleContext": the deck last taken into battle.
struct BattleContextData {
    std::string lastDeck;
};
BOOST_DESCRIBE_STRUCT(BattleContextData, (), (lastDeck))

// Opens the battle-preparation screen on PrepareForBattle and PrepareForCampaign, remembers the
// last deck taken into battle in the local record "BattleContext" {lastDeck}, makes sure the
// chosen deck is valid and stored on the server (a template deck is saved first), and starts
// the battle: a ranked match through the matchmaking, a training battle against the bot, or a
// campaign battle. The screen is made once from `screenTemplate` as a child of this object and
// reused for every opening. Main thread only.
class BattleContext final : public Component {
public:
    static constexpr const char* NoDecksMessage = "BattleContext.NoDecksMessage";
    static constexpr const char* InvalidDeckMessage = "BattleContext.InvalidDeckMessage";
    static constexpr const char* LocalStorageKey = "BattleContext";

    using Data = BattleContextData;

    // What the context starts; each defaults to the client's own services.
    struct Hooks {
        // Default: the flow's matchmaking controller, FindMatch.
        std::function<void(bool useCustomization, const std::string& deckId)> findMatch;
        // Default: GameController::StartBotBattle.
        std::function<void(const std::vector<const CardDescription*>&, const BattleCustomization&, const AIBotConfig&)>
            startBotBattle;
        // Default: GameController::StartCampaignBattle.
        std::function<void(const std::vector<const CardDescription*>&, const BattleCustomization&, const std::any&)>
            startCampaignBattle;
        // Default: UI::ShowError of the text.
        std::function<void(const std::string&)> showError;
    };

    void SetHooks(Hooks hooks);

    // Opens the screen with the given start actions (either may be absent); nothing but the
    // localized NoDecksMessage without decks.
    void Activate(std::function<void(bool, const std::shared_ptr<IDeck>&)> onBattle, std::function<void(bool, const std::shared_ptr<IDeck>&)> onTraining);
    // Whether the deck may go into battle; a template deck is saved to the server first.
    Task<bool> PrepareDeck(std::shared_ptr<IDeck> deck);
    BattleCustomization GetCustomization(bool useDeckCustomization, const IDeck& deck) const;
    void SaveLastDeck(const std::string& deckId);

    const std::optional<std::string>& LastDeck() const { return _lastDeck; }
    PrepareForBattleUI* Screen() const { return _screen.Get(); }

    void VisitFields(FieldVisitor& visitor) override;

    AssetPath screenTemplate;
    std::string botConfig; // unique kind of the training bot's AIBotConfig; empty: the defaults

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    void OnPrepare(const PrepareForBattle&);
    void OnCampaign(const PrepareForCampaign& message);
    void OnBattle(bool useCustomization, std::shared_ptr<IDeck> deck);
    void OnTraining(bool useCustomization, std::shared_ptr<IDeck> deck);
    void ShowError(const std::string& text) const;

    Hooks _hooks;
    Ref<PrepareForBattleUI> _screen;
    std::optional<std::string> _lastDeck;
    bool _subscribed = false;
};

} // namespace qel
