/*
 * Turns the widget's deck list into what the screen shows and hands the chosen deck to a callback
 * or the message bus. The choice itself is not stored: GetSelected works it out from the
 * carousel's shift and selectedIndex, and the title, the start actions and the edit request all
 * ask it. Arrows and swipes meet in Roll, which turns the carousel and marks the widget dirty so
 * that Validate can bring tiles, title and buttons up to date. What can change without new data,
 * such as a running tween or a server notice, is polled in OnFrame instead.
 */
#include "app/menu/prep/PrepareForBattleUI.h"

#include "app/menu/DeckCarouselUI.h"
#include "app/menu/DeckWidgetUI.h"
#include "app/state/decks/DeckEdit.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/ITextComponent.h"
#include "foundation/core/GameContext.h"
#include "foundation/messaging/IMessagingCenter.h"
#include "ui/controls/Button.h"
#include "ui/controls/SwipeComponent.h"
#include "ui/controls/ToggleButton.h"
#include "ui/facade/UI.h"

namespace qel {

namespace {
void Show(Component* component, bool shown)
{
    if (component)
        component->Owner().SetActive(shown);
}

DeckWidgetData TileOf(const PrepareForBattleData& record)
{
    return {record.name, record.mainCard, record.averageManaCost, record.isInvalid};
}
} // namespace

// The callbacks are left out of the visited fields because they are assigned at run time.
void PrepareForBattleUI::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("deckNameField", deckNameField);
    visitor.Field("deckCarousel", deckCarousel);
    visitor.Field("singleDeck", singleDeck);
    visitor.Field("leftButton", leftButton);
    visitor.Field("rightButton", rightButton);
    visitor.Field("selectedIndex", selectedIndex);
    visitor.Field("useDeckCustomization", useDeckCustomization);
    visitor.Field("editButton", editButton);
    visitor.Field("battleButton", battleButton);
    visitor.Field("trainingButton", trainingButton);
    visitor.Field("backButton", backButton);
    visitor.Field("notificationButton", notificationButton);
    visitor.Field("swipeComponent", swipeComponent);
}

void PrepareForBattleUI::OnWake()
{
    // Cancels selectedIndex, so the sum in GetSelected starts at 0 and the first deck is chosen:
    // with selectedIndex 2 the shift is -2.
    if (deckCarousel)
        deckCarousel->SetShift(-selectedIndex);
    // The handlers hold a Ref and test it, so a click or swipe that arrives after the screen is
    // destroyed does nothing.
    const Ref<PrepareForBattleUI> self(this);
    if (leftButton)
        leftButton->ClickEvent = [self] { if (self) self->Roll(false); };
    if (rightButton)
        rightButton->ClickEvent = [self] { if (self) self->Roll(true); };
    if (swipeComponent) {
        // A finger moving right rolls the ring right, like the left arrow.
        swipeComponent->OnRight.Subscribe([self] { if (self) self->Roll(false); });
        swipeComponent->OnLeft.Subscribe([self] { if (self) self->Roll(true); });
    }
    if (battleButton)
        battleButton->ClickEvent = [self] { if (self) self->OnBattlePress(); };
    if (trainingButton)
        trainingButton->ClickEvent = [self] { if (self) self->OnTrainingPress(); };
    if (backButton)
        backButton->ClickEvent = [self] {
            // Looked up at the press and not at wake time, so an action assigned later is the one
            // that runs.
            if (self && self->back)
                self->back();
        };
    if (editButton)
        editButton->ClickEvent = [self] { if (self) self->OnEditPress(); };
    if (notificationButton)
        notificationButton->ClickEvent = [self] { if (self) self->OnNotificationPress(); };
}

void PrepareForBattleUI::Roll(bool left)
{
    // With one deck or none Validate hides the carousel, but a swipe can still get here.
    if (!deckCarousel || data().size() <= 1)
        return;
    if (left)
        deckCarousel->RollLeft();
    else
        deckCarousel->RollRight();
    MarkDirty();
}

void PrepareForBattleUI::SetSelectedIndex(std::int32_t index)
{
    // GetSelected adds selectedIndex back, so the sum becomes `index`. An index past the end
    // wraps: with 3 decks, 5 gives a shift of 3, a sum of 5 and deck 2.
    if (deckCarousel)
        deckCarousel->SetShift(index - selectedIndex);
    MarkDirty();
}

PrepareForBattleUI::Data PrepareForBattleUI::GetSelected() const
{
    const std::vector<Data>& decks = data();
    if (decks.empty())
        return {};
    if (decks.size() == 1)
        return decks.front();
    const auto n = static_cast<std::int64_t>(decks.size());
    // Without a carousel the two terms cancel and the first deck is chosen.
    const std::int64_t shift = deckCarousel ? deckCarousel->Shift() : -selectedIndex;
    // The shift can be negative, and % keeps the sign of its left operand, hence the second step.
    // With 3 decks, selectedIndex 2 and shift -3 the sum is -1, which becomes 2, the last deck.
    const std::int64_t index = (((selectedIndex + shift) % n) + n) % n;
    return decks[static_cast<std::size_t>(index)];
}

// Picks one of three layouts: carousel and arrows for several decks, the single tile for one,
// neither for none. In the last case GetSelected returns an empty record, which clears the title.
void PrepareForBattleUI::Validate()
{
    const std::vector<Data>& decks = data();
    const std::size_t n = decks.size();
    Show(deckCarousel.Get(), n > 1);
    Show(leftButton.Get(), n > 1);
    Show(rightButton.Get(), n > 1);
    Show(singleDeck.Get(), n == 1);
    if (n > 1 && deckCarousel) {
        std::vector<DeckWidgetData> tiles;
        tiles.reserve(n);
        for (const Data& record : decks)
            tiles.push_back(TileOf(record));
        deckCarousel->SetData(std::move(tiles));
    }
    if (n == 1 && singleDeck)
        singleDeck->SetData(TileOf(decks.front()));
    const Data selected = GetSelected();
    if (ITextComponent* name = deckNameField ? deckNameField->Get<ITextComponent>() : nullptr)
        name->SetText(selected.name);
    // The start actions are tested here, so setting or clearing one shows on its button only at
    // the next Validate.
    Show(trainingButton.Get(), static_cast<bool>(training));
    Show(battleButton.Get(), static_cast<bool>(battle));
}

void PrepareForBattleUI::OnFrame()
{
    // Hidden while the ring is still moving, so a deck cannot be opened for editing in the middle
    // of a roll.
    if (editButton)
        editButton->Owner().SetActive(!data().empty() && !(deckCarousel && deckCarousel->IsTweening()));
    if (notificationButton)
        notificationButton->Owner().SetActive(hasServerNotification && hasServerNotification());
}

void PrepareForBattleUI::Start(const StartAction& action)
{
    if (data().empty() || !action)
        return;
    // A missing check box counts as unchecked. An invalid deck is passed on too, since isInvalid
    // only affects the tile here.
    action(useDeckCustomization && useDeckCustomization->IsChecked(), GetSelected().deck);
}

void PrepareForBattleUI::OnBattlePress()
{
    Start(battle);
}

void PrepareForBattleUI::OnTrainingPress()
{
    Start(training);
}

void PrepareForBattleUI::OnEditPress()
{
    GameContext& context = GameContext::Instance();
    if (context.Has<IMessagingCenter>())
        context.Get<IMessagingCenter>()->Send(DeckEdit{GetSelected().deck});
}

void PrepareForBattleUI::OnNotificationPress()
{
    if (serverNotification)
        UI::ShowTopmostMessage(serverNotification());
}

} // namespace qel
