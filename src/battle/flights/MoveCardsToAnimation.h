#pragma once

#include "rules/board/CardLocation.h"
#include "rules/presentation/IExcludeCardAnimation.h"
#include "rules/presentation/ITableAnimation.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

namespace qel {

class Card;
class GameEntityUI;
class TableQuarterUI;

// Base of every card flight: each frame it asks for the cards it moves with their target poses
// (GetFlyEntities), claims each card through the attached board's runner (the flight that claims
// a card last moves it; a flight that lost a card never moves it again) and lets its rule glide
// the card views there. It ends when every card has arrived (then snapped exactly), when it has
// no cards, or at the first update after Stop. Cards are the attached board's; views are found
// through the board view's map. Main thread only.
class MoveCardsToAnimation : public ITableAnimation, public IExcludeCardAnimation {
public:
    // A target pose; an absent channel is left alone. Rotation: local Euler angles in degrees.
    struct FlyToData {
        const Card* card = nullptr;
        std::optional<glm::vec3> position; // local to the view's parent or world, as the rule says
        std::optional<glm::vec3> rotation;
        std::optional<glm::vec3> scale;    // local
    };

    // How a flight's cards reach their targets.
    class Fly2Rule {
    public:
        explicit Fly2Rule(bool useLocalPosition) : _useLocalPosition(useLocalPosition) {}
        virtual ~Fly2Rule() = default;
        // Steps every unit (no early exit); when all have arrived, snaps each view to its target.
        // True while any card still moves; false for an empty list.
        virtual bool Update(std::span<const FlyToData> units);
        // True while that card still moves.
        virtual bool UpdateOne(std::size_t index, const FlyToData& flyToData) = 0;

    protected:
        bool _useLocalPosition;
    };

    // A critically damped glide of each channel with the smoothing time flyTime, carrying one
    // velocity per card; a card has arrived when every given channel was within 0.1 of its target
    // at the start of the frame. Depth (position z) takes its target at once; rotation about z
    // goes the short way.
    class Fly2RuleDefault final : public Fly2Rule {
    public:
        struct Velocity {
            const Card* card = nullptr;
            glm::vec3 velocityPosition{0.0f};
            glm::vec3 velocityScale{0.0f};
            glm::vec3 velocityRotation{0.0f};
        };
        Fly2RuleDefault(float flyTime, bool useLocalPosition) : Fly2Rule(useLocalPosition), _flyTime(flyTime) {}
        bool Update(std::span<const FlyToData> units) override;
        bool UpdateOne(std::size_t index, const FlyToData& flyToData) override;

        std::vector<Velocity> velocities;

    private:
        float _flyTime;
        double _startTime = -1.0;
    };

    void Apply(const GameEntity* source, std::span<const GameEntity* const> targets, const std::any& data) override;
    bool Update() override;
    void Exclude(const Card& card) override;

    // Clears the stop flag and sets the rule (none: a 0.2 s glide of local positions).
    void StartFly(std::unique_ptr<Fly2Rule> rule);
    void Stop() { _stop = true; }
    bool IsStopped() const { return _stop; }

    // The slot targets of `cards` inside the container view `ui` (hand or quarter), less those
    // `skip` selects; each card's view moves under the container (keeping its world pose). A
    // card without a view is an error (std::runtime_error).
    static void PrepareForEntityUI(GameEntityUI& ui, std::span<const Card* const> cards,
                                   const std::function<bool(const Card&)>& skip, std::vector<FlyToData>& result);
    static void PrepareForTableQuarter(TableQuarterUI& tableQuarter, std::vector<FlyToData>& result);
    // The hand of that side's hero, skipping cards whose view is neither drawing nor in the hand.
    static void PreparePlayerHandCard(CardSide side, std::vector<FlyToData>& result);

protected:
    // Appends the cards to move with their targets.
    virtual void GetFlyEntities(std::vector<FlyToData>& result) = 0;

private:
    std::vector<FlyToData> _flyTo;
    std::unique_ptr<Fly2Rule> _rule;
    bool _stop = false;
    std::vector<const Card*> _excludes;
};

} // namespace qel
