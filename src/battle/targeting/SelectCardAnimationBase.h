#pragma once

#include "engine/core/Ref.h"
#include "rules/presentation/ITableAnimation.h"

#include <memory>

#include <glm/vec3.hpp>

namespace qel {

class Card;
class CardUI;
class HighlightTargetsAnimation;
class IGameInput;
class UpdateHandCardsAnimation;

// The card the local player is dragging: it leaves the hand fan (the rest of the hand closes
// up), follows the pointer and highlights what it would affect, until its card play completes
// it: canceled, it goes back into the hand (state Hand, sort order 0 once the hand has been laid
// out again); accepted, it stays as the play left it (Played) for the play-queue flight.
// Played by the board view's runner; the card is the board's, its view found through the view
// map and held weakly. Main thread only.
class SelectCardAnimationBase : public ICompletableAnimation,
                                public std::enable_shared_from_this<SelectCardAnimationBase> {
public:
    // The card's view goes into state Select; with `withStartAnimation` the hand re-layout is
    // prepared for Apply.
    SelectCardAnimationBase(Card& card, bool withStartAnimation);
    ~SelectCardAnimationBase() override;

    void Complete(bool canceled) final { RequestFinish(canceled); }
    void Apply(const GameEntity* source, std::span<const GameEntity* const> targets, const std::any& data) override;
    bool Update() final;

    bool IsCompleted() const { return _completed; }
    CardUI* CardView() const;
    HighlightTargetsAnimation* Highlight() const { return _highlightAnim.get(); }

protected:
    // Each frame until finishing begins; the base moves the card (in state Select) to the
    // pointer in x and y.
    virtual void OnUpdate();
    virtual void RequestFinish(bool canceled);
    // The pointer's world point on the plane of depth 0; none without input or camera.
    bool PointerWorld(glm::vec3& world) const;

    Card* _cardEntity = nullptr; // the board's; outlives the selection

private:
    void DoFinish();

    Ref<CardUI> _card;
    bool _completed = false;
    bool _completing = false;
    bool _canceled = false;
    std::shared_ptr<UpdateHandCardsAnimation> _startAnim;
    std::shared_ptr<HighlightTargetsAnimation> _highlightAnim;
    IGameInput* _input = nullptr; // the registry's; lives for the run
};

} // namespace qel
