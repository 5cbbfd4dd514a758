/*
 * Runs a flight that moves card views toward target positions, scales and rotations. Each update
 * asks the derived class for the current targets, drops excluded cards, claims the rest on the
 * animation runner and lets the rule move them one step. The rule reports whether anything still
 * moves and places the views exactly on their targets at the end. The layout helpers turn a
 * quarter or a hand into such targets, reparenting the views on the way.
 */
#include "battle/flights/MoveCardsToAnimation.h"

#include "battle/animation/AnimUtils.h"
#include "battle/animation/AnimationManager.h"
#include "battle/view/IBoardUI.h"
#include "battle/view/CardUI.h"
#include "battle/view/HandUI.h"
#include "battle/view/TableQuarterUI.h"
#include "engine/maths/SmoothDamp.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "rules/board/Board.h"
#include "rules/board/Hero.h"
#include "rules/cards/Card.h"
#include "rules/cards/HandCardList.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>

namespace qel {

namespace {

// One glide step of `current` toward `target`; `completed` turns false while the squared distance
// before the step is above 0.01. In rotation mode the z angle turns the short way: the current
// one is taken within half a turn of the target (over 0 as well as over 180).
glm::vec3 SmoothStep(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float time, bool& completed,
                     bool isRotation)
{
    if (isRotation) {
        // For a current angle of 350 and a target of 10, the remainder of 340 is -20, so the glide
        // runs from -10 up to 10 and not back through 180. A target of 350 first becomes -10.
        if (target.z > 180.0f)
            target.z -= 360.0f;
        current.z = target.z + std::remainder(current.z - target.z, 360.0f);
    }
    const glm::vec3 delta = target - current;
    // The flag is only ever cleared here, so one variable can gather the result of position, scale
    // and rotation. The limit means a distance of 0.1, in degrees for rotations.
    if (glm::dot(delta, delta) > 0.01f)
        completed = false;
    return SmoothDamp(current, target, velocity, time, AnimationManager::DeltaTime());
}

} // namespace

// Returns true while the flight goes on. An empty list counts as finished at once.
bool MoveCardsToAnimation::Fly2Rule::Update(std::span<const FlyToData> units)
{
    bool allDone = true;
    for (std::size_t i = 0; i < units.size(); ++i) {
        // Stepped before the flags are combined, so that every unit moves each frame even when an
        // earlier one is still under way.
        const bool moving = UpdateOne(i, units[i]);
        allDone = allDone && !moving;
    }
    if (allDone && !units.empty()) {
        // The glide counts as done within 0.1 of the target, so the last bit is closed by setting
        // the exact values. This waits until all units have arrived in the same update.
        for (const FlyToData& unit : units) {
            GameEntityUI* view = GameEntityUI::ViewOf(unit.card);
            if (view == nullptr)
                continue;
            Transform& transform = view->GetTransform();
            if (unit.position) {
                if (_useLocalPosition)
                    transform.SetLocalPosition(*unit.position);
                else
                    transform.SetPosition(*unit.position);
            }
            if (unit.scale)
                transform.SetLocalScale(*unit.scale);
            if (unit.rotation)
                transform.SetLocalEulerAngles(*unit.rotation);
        }
    }
    return !allDone;
}

bool MoveCardsToAnimation::Fly2RuleDefault::Update(std::span<const FlyToData> units)
{
    if (_startTime < 0)
        _startTime = AnimationManager::Now();
    return Fly2Rule::Update(units);
}

// Returns true while the card still moves. A card without a view counts as arrived, so it cannot
// hold up the flight.
bool MoveCardsToAnimation::Fly2RuleDefault::UpdateOne(std::size_t, const FlyToData& flyToData)
{
    bool completed = true;
    GameEntityUI* view = GameEntityUI::ViewOf(flyToData.card);
    if (view == nullptr)
        return false;
    // Velocities are found by card and not by index, because the list is rebuilt each frame and
    // may change its order or length.
    auto it = std::find_if(velocities.begin(), velocities.end(),
                           [&](const Velocity& v) { return v.card == flyToData.card; });
    if (it == velocities.end()) {
        velocities.push_back(Velocity{flyToData.card});
        // The push may have moved the vector's storage, so the iterator is taken anew.
        it = velocities.end() - 1;
    }
    Transform& transform = view->GetTransform();
    if (flyToData.position) {
        const glm::vec3 current = _useLocalPosition ? transform.LocalPosition() : transform.Position();
        const glm::vec3 step = SmoothStep(current, *flyToData.position, it->velocityPosition, _flyTime, completed, false);
        // Only x and y glide; z takes the target's depth in the first step. A depth difference
        // still counts in that step's distance check, so the flight ends one update later at the
        // earliest.
        const glm::vec3 next{step.x, step.y, flyToData.position->z};
        if (_useLocalPosition)
            transform.SetLocalPosition(next);
        else
            transform.SetPosition(next);
    }
    if (flyToData.scale)
        transform.SetLocalScale(
            SmoothStep(transform.LocalScale(), *flyToData.scale, it->velocityScale, _flyTime, completed, false));
    if (flyToData.rotation)
        transform.SetLocalEulerAngles(SmoothStep(transform.LocalEulerAngles(), *flyToData.rotation,
                                                 it->velocityRotation, _flyTime, completed, true));
    return !completed;
}

void MoveCardsToAnimation::Apply(const GameEntity*, std::span<const GameEntity* const>, const std::any&) {}

bool MoveCardsToAnimation::Update()
{
    // A stopped flight ends where it is, without being placed on its targets.
    if (_stop)
        return false;
    // Asking again each frame lets a derived class follow a changing layout; one with fixed
    // targets returns its stored list.
    _flyTo.clear();
    GetFlyEntities(_flyTo);
    std::erase_if(_flyTo, [this](const FlyToData& unit) {
        return std::find(_excludes.begin(), _excludes.end(), unit.card) != _excludes.end();
    });
    IAnimationManager& runner = AnimUtils::AttachedRunner();
    for (const FlyToData& unit : _flyTo)
        if (unit.card != nullptr)
            runner.LockCardAnimation(*unit.card, this);
    // Claiming may have made this flight give cards up.
    std::erase_if(_flyTo, [this](const FlyToData& unit) {
        return std::find(_excludes.begin(), _excludes.end(), unit.card) != _excludes.end();
    });
    // A flight updated before any rule was set gets the default one.
    if (!_rule)
        StartFly(nullptr);
    return _rule->Update(_flyTo);
}

// Cards are compared by address, and a repeated exclusion changes nothing. Starting a new flight
// on the same object does not bring an excluded card back.
void MoveCardsToAnimation::Exclude(const Card& card)
{
    if (std::find(_excludes.begin(), _excludes.end(), &card) == _excludes.end())
        _excludes.push_back(&card);
}

// Also lifts an earlier stop. A null rule means the default glide with a time of 0.2 in local
// positions.
void MoveCardsToAnimation::StartFly(std::unique_ptr<Fly2Rule> rule)
{
    _stop = false;
    _rule = rule ? std::move(rule) : std::make_unique<Fly2RuleDefault>(0.2f, true);
}

// Appends one target per laid card to the result and leaves entries already there alone. A missing
// view or a null card throws.
void MoveCardsToAnimation::PrepareForEntityUI(GameEntityUI& ui, std::span<const Card* const> cards,
                                              const std::function<bool(const Card&)>& skip,
                                              std::vector<FlyToData>& result)
{
    std::vector<const Card*> laid;
    laid.reserve(cards.size());
    // Filtering comes before counting, so skipped cards leave no gap: 5 cards with one skipped are
    // laid out as 4. Nulls are kept on purpose to reach the check below, and the predicate is not
    // called on them.
    for (const Card* card : cards)
        if (card == nullptr || !skip || !skip(*card))
            laid.push_back(card);
    UI::IBoardUI* board = UI::BoardUI();
    const auto n = static_cast<std::int32_t>(laid.size());
    for (std::int32_t i = 0; i < n; ++i) {
        const Card* card = laid[static_cast<std::size_t>(i)];
        if (card == nullptr)
            throw std::runtime_error("card flight: an entity of the layout is not a card");
        GameEntityUI* view = GameEntityUI::ViewOf(card);
        if (view == nullptr)
            throw std::runtime_error("card flight: card " + card->NetworkId() + " has no view");
        // Flights over these targets write local positions, so the view has to hang under the
        // layout's own transform for a slot to mean the right place.
        view->GetTransform().SetParent(&ui.GetTransform(), true);
        const UI::UnitPlacement slot = board ? board->CalcUnitPosition(ui, n, i) : CalcCardLayoutPosition(&ui, n, i);
        // glm gives Euler angles in radians, while the glide step and the transforms work in
        // degrees.
        result.push_back(FlyToData{card, slot.position, glm::degrees(glm::eulerAngles(slot.rotation)), slot.scale});
    }
}

void MoveCardsToAnimation::PrepareForTableQuarter(TableQuarterUI& tableQuarter, std::vector<FlyToData>& result)
{
    const std::vector<Card*> cards = tableQuarter.GetCards();
    const std::vector<const Card*> laid(cards.begin(), cards.end());
    // No skip predicate: every card of the quarter takes a slot.
    PrepareForEntityUI(tableQuarter, laid, nullptr, result);
}

// Adds nothing when the board, the hand view or the hero is absent; a flight with no other targets
// then ends at once.
void MoveCardsToAnimation::PreparePlayerHandCard(CardSide side, std::vector<FlyToData>& result)
{
    UI::IBoardUI* board = UI::BoardUI();
    HandUI* hand = board ? board->GetHand(side) : nullptr;
    const Board* attached = board ? board->AttachedBoard() : nullptr;
    if (hand == nullptr || attached == nullptr)
        return;
    const Hero* hero = side == CardSide::Player1 ? attached->Player1Hero() : attached->Player2Hero();
    if (hero == nullptr)
        return;
    std::vector<const Card*> cards;
    for (const auto& card : hero->AttachedHand().Cards())
        cards.push_back(card.get());
    // Cards in any state but Draw or Hand are left out. A card without a view reads as state None
    // and is skipped too, so it does not reach the exception for missing views.
    PrepareForEntityUI(*hand, cards,
                       [](const Card& card) {
                           const auto* view = dynamic_cast<const CardUI*>(GameEntityUI::ViewOf(&card));
                           const CardUI::State state = view ? view->CardState() : CardUI::State::None;
                           return state != CardUI::State::Draw && state != CardUI::State::Hand;
                       },
                       result);
}

} // namespace qel
