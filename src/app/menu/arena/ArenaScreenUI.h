#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "foundation/async/Task.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qel {

class Button;
class IDeck;
class ISupportNotification;
class SceneObject;

// The main menu's home screen: starts ranked and training battles and links to the name
// change, the look selectors, rating rewards, season quests, the leaderboard, the mailbox, the
// settings popup and the server's maintenance notice. Its listeners are attached once, when it
// wakes; the badges and the notice are recomputed every frame while it is active. Main thread
// only.
class ArenaScreenUI final : public Component {
public:
    // What the screen starts; each defaults to the client's own services (tests replace them).
    struct Hooks {
        std::function<std::vector<std::shared_ptr<IDeck>>()> decks; // default: DeckHelper::GetList
        std::function<void(bool useCustomization, const std::string& deckId)> findMatch; // default: matchmaking
    };
    void SetHooks(Hooks hooks) { _hooks = std::move(hooks); }

    // The battle button: a new player with exactly one valid deck goes straight to matchmaking
    // (through the gate's "BattleButton"; a template deck is saved first, the search needs its
    // server id); everyone else gets the preparation screen.
    void OnBattle();

    void VisitFields(FieldVisitor& visitor) override;

    Ref<SceneObject> NamePanel, AvatarPanel, RatingPanel;
    Ref<Button> settingsButton, battleButton, trainingButton, leaderBoardButton;
    Ref<SceneObject> SeasonQuestsPanel, EmotionsPanel;
    Ref<Button> MailButton;
    Ref<SceneObject> BattlegroundsPanel;
    Ref<Button> notificationButton;

protected:
    void OnWake() override;
    void OnStart() override;
    void OnFrame() override;

private:
    Task<void> QuickMatch(std::shared_ptr<IDeck> deck);

    Hooks _hooks;
    ISupportNotification* _supportNotification = nullptr; // the registry's, taken on start
};

} // namespace qel
