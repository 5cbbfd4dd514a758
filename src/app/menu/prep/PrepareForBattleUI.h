#pragma once

#include "engine/core/Ref.h"
#include "ui/widgets/DirtyWidget.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qel {

class Button;
class CardDescription;
class CheckBox;
class DeckCarouselUI;
class DeckWidgetUI;
class GenericTapListener;
class IDeck;
class SceneObject;
class SwipeComponent;

// One deck as the preparation screen shows it.
struct PrepareForBattleData {
    std::shared_ptr<IDeck> deck;
    std::string name;
    const CardDescription* mainCard = nullptr;
    std::string averageManaCost;
    bool isInvalid = false;
};

// The battle-preparation screen: the player's decks on a carousel (or one tile when there is
// only one), the selected deck's name, the check box that chooses the deck's own look, and the
// battle, training, edit, back and server-notice buttons. BattleContext sets the start actions
// and the back action each time it opens the screen. Main thread only.
class PrepareForBattleUI final : public DirtyWidget<std::vector<PrepareForBattleData>> {
public:
    using Data = PrepareForBattleData;
    using StartAction = std::function<void(bool useCustomization, const std::shared_ptr<IDeck>& deck)>;

    // The carousel slot that shows the selected deck becomes `index`'s deck.
    void SetSelectedIndex(std::int32_t index);
    // An empty record without decks.
    Data GetSelected() const;

    void OnBattlePress();
    void OnTrainingPress();
    void OnEditPress();
    void OnNotificationPress();

    void VisitFields(FieldVisitor& visitor) override;

    Ref<SceneObject> deckNameField; // carries an ITextComponent
    Ref<DeckCarouselUI> deckCarousel;
    Ref<DeckWidgetUI> singleDeck;
    Ref<Button> leftButton, rightButton;
    std::int32_t selectedIndex = 2;
    Ref<CheckBox> useDeckCustomization;
    Ref<GenericTapListener> editButton;
    Ref<Button> battleButton, trainingButton, backButton, notificationButton;
    Ref<SwipeComponent> swipeComponent;

    StartAction battle;   // none: no battle button
    StartAction training; // none: no training button
    std::function<void()> back;

    // Whether the server has a notice, and its text (the matchmaking controller's by default).
    std::function<bool()> hasServerNotification;
    std::function<std::string()> serverNotification;

protected:
    void OnWake() override;
    void OnFrame() override;
    void Validate() override;

private:
    void Roll(bool left);
    void Start(const StartAction& action);
};

} // namespace qel
