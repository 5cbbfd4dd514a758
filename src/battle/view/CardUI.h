#pragma once

#include "battle/view/CardView.h"
#include "battle/view/GameEntityUI.h"
#include "battle/view/ICardStatsProvider.h"
#include "ui/taps/TapTypes.h"

#include <cstdint>

#include <glm/vec3.hpp>

namespace qel {

class Card;

// The battle view of one card: two faces (hand and table), the one that fits where the card is
// shown and filled from the live card (an opponent's hidden card shows its back), a tap
// listener on each face through which the player mulligans, inspects and plays it, and where it
// is in its life on screen (CardState) with its pose. Card views come from the board view's
// pool; the faces are children of the view's object. Main thread only.
class CardUI : public GameEntityUI, public ICardStatsProvider {
public:
    static constexpr std::int32_t SORT_ORDER_ANIM = 1100;
    static constexpr std::int32_t SORT_ORDER_QUEUE = 1200;
    static constexpr std::int32_t SORT_ORDER_DRAW = 1300;
    static constexpr std::int32_t SORT_ORDER_PLAY = 1400;
    // A press held this long shows the enlarged card.
    static constexpr float SHOW_OVERLAY_AFTER_SECONDS = 0.3f;

    enum class State : std::int32_t { None = 0, Draw = 1, Hand = 2, Select = 3, Played = 4 };

    // The listener on each face. A card play runs from the press's drag start to its end.
    class TapListener final : public Component, public ITapListener {
    public:
        Card* AttachedCard() const { return _card; }
        void SetCard(Card* card) { _card = card; }
        bool InPlay() const { return _inPlay; }

        // During the local mulligan: the player's own card is mulliganed. Otherwise a visible
        // card opens the enlarged card.
        void Click() override;
        void TapEvent(TapHandlerEvent e, bool inDrag, float tapTime, glm::vec3 distanceFromStart) override;
        double TouchPriority() const override { return TapPriority::Normal; }
        bool IgnoreTouch() const override { return false; }

    protected:
        void OnFrame() override;

    private:
        void StartPlay();
        void FinishPlay();
        bool IsVisible() const;

        Card* _card = nullptr;             // the attached board's; cleared with the view
        ::qel::GameEntity* _currentTarget = nullptr; // the same board's
        bool _inPlay = false;
    };

    Card* AttachedCard() const;
    State CardState() const { return _cardState; }
    void SetCardState(State state) { _cardState = state; }
    // Local position, rotation (Euler degrees) and scale, in that order.
    void SetLocalPosition(glm::vec3 position, glm::vec3 rotation, glm::vec3 scale);
    std::string ToString() const override;

    CardView* BoardView() const { return boardView.Get(); }
    CardView* HandView() const { return handView.Get(); }
    // The face shown now; null before the first redraw.
    CardView* CurrentView() const { return _currentView.Get(); }

    // Attack and health include the starting bonuses of the card's own abilities while it is
    // in the hand.
    int CurrentAttack() const override;
    int CurrentHealth() const override;
    int CurrentCost() const override;
    Card* CurrentCard() const override { return AttachedCard(); }

    glm::vec3 GetElementPosition(UI::Elements element) const override;
    SceneObject* GetElement(UI::Elements element) override;

    // The status rules of the faces.
    bool HasAbility() const;
    bool DyingAbility() const;
    bool PositiveTarget() const;
    bool NegativeTarget() const;
    bool HasAttackAction() const;
    bool CanPlay() const;
    // The local player's card, or one without HiddenFromOpponent.
    bool IsCardOpened() const;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnWake() override;
    void OnRefresh() override;

private:
    bool AtBoard() const;
    bool AtHand() const;
    bool IsPlayerCard() const;
    bool IsOwnerTurn() const;
    bool HasAbilityAtBoard() const;

    Ref<CardView> boardView;
    Ref<CardView> handView;
    Ref<CardView> _currentView;
    Ref<TapListener> _boardViewTapListener;
    Ref<TapListener> _handViewTapListener;
    State _cardState = State::None;
};

} // namespace qel
