/*
 * Runs the battle animations and picks which one to play. GetAnimationFor and GetGameAnimation
 * build animations from the tables, PlayAnimation queues them, and Update launches and steps them
 * once per frame pass. Finished elements are emptied in place and removed after the walk, so
 * indexes stay valid while animations append to the list. The lock table records which flight
 * holds a card, and a flight's locks go when it finishes. Clear bumps a counter by which a pass
 * under way notices that its list was replaced.
 */
#include "battle/animation/AnimationManager.h"

#include "battle/animation/AnimationContainer.h"
#include "battle/animation/BasicAnimations.h"
#include "battle/flights/DrawXCardsAnimation.h"
#include "battle/flights/MoveCardsAnimation.h"
#include "battle/view/IBoardUI.h"
#include "engine/core/Engine.h"
#include "engine/scene/Component.h"
#include "engine/time/EngineTime.h"
#include "foundation/core/Log.h"
#include "rules/abilities/CardAbility.h"
#include "rules/board/Board.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"
#include "rules/presentation/IExcludeCardAnimation.h"
#include "rules/presentation/ITableAnimation.h"

#include <boost/stacktrace.hpp>

#include <exception>
#include <sstream>

namespace qel {

namespace {

const EngineTime* g_clock = nullptr; // the engine's, which outlives its use (main thread)

std::string StackTrace()
{
    std::ostringstream text;
    text << boost::stacktrace::stacktrace();
    return text.str();
}

} // namespace

AnimationManager& AnimationManager::Current()
{
    static AnimationManager runner;
    return runner;
}

void AnimationManager::SetClock(const EngineTime* time)
{
    g_clock = time;
}

namespace {

// The clock set, else that of the engine the current board view lives in.
const EngineTime* Clock()
{
    if (g_clock != nullptr)
        return g_clock;
    // The view interface is cast across to Component, which gives access to the engine. With no
    // view, or one that is not a Component, the cast yields null and Now and DeltaTime fall back
    // to 0.
    if (const auto* view = dynamic_cast<const Component*>(UI::BoardUI()))
        return &view->GetEngine().Time();
    return nullptr;
}

} // namespace

double AnimationManager::Now()
{
    const EngineTime* clock = Clock();
    return clock ? clock->Time() : 0.0;
}

float AnimationManager::DeltaTime()
{
    const EngineTime* clock = Clock();
    return clock ? clock->DeltaTime() : 0.0f;
}

// Registers the built-in defaults; the setters can replace them later. Game event slots not filled
// here stay empty functions, for which GetGameAnimation returns null.
AnimationManager::AnimationManager()
{
    auto place = [] { return std::shared_ptr<ITableAnimation>(std::make_shared<PlaceCardAnimation>()); };
    _ability2Anim[AbilityKind::Invoke] = place;
    _ability2Anim[AbilityKind::Summon] = place;
    _ability2Anim[AbilityKind::DrawXCards] = [] { return std::make_shared<DrawXCardsAnimation>(); };
    _ability2Anim[AbilityKind::SwapLineAbility] = [] { return std::make_shared<SwapLineAnimation>(); };
    _gameAnimations[static_cast<std::size_t>(GameAnimationEnum::MoveCards)] = [](const std::any&) {
        return std::make_shared<MoveCardsAnimation>(false, true);
    };
}

void AnimationManager::PlayAnimation(const std::shared_ptr<ITableAnimation>& animation, GameEntity* source,
                                     const std::vector<GameEntity*>& targets, const std::any& data)
{
    if (!animation)
        return;
    // Nothing starts here: launched is false and Update calls Apply when its walk reaches the
    // element. The append may reallocate the list, so references into it must not be kept across
    // this call.
    _animations.push_back(QueueElement{animation, source, targets, data, false});
}

bool AnimationManager::IsPlaying(const ITableAnimation* animation) const
{
    if (animation == nullptr)
        return false;
    // Compares by object identity. An element that is queued but not yet launched counts as
    // playing; one finished earlier in this pass has an empty slot and does not.
    for (const auto& element : _animations)
        if (element && element->animation.get() == animation)
            return true;
    return false;
}

// Moves a card's lock to another flight, or releases it when animation is null. Null is never
// stored, so an entry in the table means the card has an owner. Releasing a card that has no lock
// does nothing.
void AnimationManager::LockCardAnimation(const Card& card, IExcludeCardAnimation* animation)
{
    auto it = _card2ExcludeAnim.find(&card);
    if (it != _card2ExcludeAnim.end()) {
        if (it->second == animation)
            return;
        // The table is changed before the old owner is told, so a call back into the runner from
        // Exclude already sees the new state. The iterator is not used after that call, which may
        // change the map.
        IExcludeCardAnimation* previous = it->second;
        if (animation != nullptr)
            it->second = animation;
        else
            _card2ExcludeAnim.erase(it);
        previous->Exclude(card);
        return;
    }
    if (animation != nullptr)
        _card2ExcludeAnim.emplace(&card, animation);
}

IExcludeCardAnimation* AnimationManager::LockOwner(const Card& card) const
{
    auto it = _card2ExcludeAnim.find(&card);
    return it == _card2ExcludeAnim.end() ? nullptr : it->second;
}

std::shared_ptr<ITableAnimation> AnimationManager::GetGameAnimation(GameAnimationEnum animation, const std::any& data)
{
    const auto index = static_cast<std::size_t>(animation);
    // Guards both a value outside the table and a slot without a factory, since calling an empty
    // std::function throws.
    if (index >= _gameAnimations.size() || !_gameAnimations[index])
        return nullptr;
    return _gameAnimations[index](data);
}

// Picks the main animation in order of preference: the asset the ability names, then the factory
// for its ability kind, then NoAnimation. A loader or factory that returns null falls through to
// the next choice, so the container gets a main animation in each case.
std::shared_ptr<ITableAnimation> AnimationManager::GetAnimationFor(Card& card, const CardAbility& ability, bool isSpell)
{
    std::shared_ptr<ITableAnimation> main;
    if (!ability.Animation.empty() && _assetLoader)
        main = _assetLoader(ability.Animation);
    if (!main)
        if (const Ability* kind = ability.GetAbility())
            if (auto it = _ability2Anim.find(kind->Kind()); it != _ability2Anim.end() && it->second)
                main = it->second();
    // The shared instance keeps the container's order intact: it ends in the pass it starts, and
    // follow-ups that wait for it can then begin.
    if (!main)
        main = NoAnimation::instance;
    std::shared_ptr<ITableAnimation> leadIn;
    if (isSpell && _spellLeadIn)
        leadIn = _spellLeadIn(true);
    std::vector<std::shared_ptr<ITableAnimation>> followUps;
    for (const auto& factory : _followUps)
        if (factory)
            if (auto followUp = factory())
                followUps.push_back(std::move(followUp));
    auto container = std::make_shared<AnimationContainer>(main, leadIn, std::move(followUps));
    const CardDescription* description = card.Description();
    // Compares addresses, so the ability must be the very object held first in the card's
    // ApplyOnDeath list; an equal copy does not match. The added member has no delay and no
    // predecessor, so it starts in the container's first update.
    if (_deathRattle && description && !description->ApplyOnDeath().empty() &&
        &description->ApplyOnDeath().front() == &ability)
        container->AddAnimation(_deathRattle(), 0.0f, nullptr);
    return container;
}

void AnimationManager::Update()
{
    // The size is read again at each step, so animations added during the walk run in the same
    // pass. With two elements queued, one played by the first lands at index 2 and is still
    // reached.
    for (std::size_t index = 0; index < _animations.size(); ++index) {
        // A reference into the list would not survive an append from the animation itself.
        const std::uint64_t generation = _clears;
        // This share keeps the animation alive while it runs, even if its own step calls Clear and
        // the list lets go of it.
        std::shared_ptr<ITableAnimation> animation;
        bool running = false;
        try {
            if (!_animations[index])
                continue;
            QueueElement& element = *_animations[index];
            animation = element.animation;
            if (!element.launched) {
                element.launched = true;
                // Source, targets and data are copied out because Apply may queue more animations
                // or clear the list, either of which would leave element dangling.
                const std::vector<const GameEntity*> targets(element.targets.begin(), element.targets.end());
                const GameEntity* source = element.source;
                const std::any data = element.data;
                animation->Apply(source, targets, data);
            }
            // Runs in the same pass as Apply, so an animation whose Update returns false at once
            // takes a single pass. If either call throws, running stays false and the element is
            // finished below instead of failing again each frame.
            running = animation->Update();
        } catch (const std::exception& failure) {
            Log::Warning(std::string("Exception in animation ") + failure.what() + "\n" + StackTrace());
            if (UI::IBoardUI* view = UI::BoardUI())
                view->RefreshAll();
        } catch (...) {
            Log::Warning("Exception in animation unknown exception\n" + StackTrace());
            if (UI::IBoardUI* view = UI::BoardUI())
                view->RefreshAll();
        }
        // Cleared by the step (its view went): the index now points into the next battle's list,
        // whose animations start with the next pass.
        if (_clears != generation)
            break;
        if (!running)
            Finish(index);
    }
    // Compacting waits until the walk is over, because erasing earlier would shift the elements
    // behind the current index.
    std::erase_if(_animations, [](const auto& element) { return !element.has_value(); });
}

void AnimationManager::Finish(std::size_t index)
{
    std::optional<QueueElement>& slot = _animations[index];
    if (!slot)
        return;
    // Locks still held by a finished flight are dropped without calling Exclude, since the flight
    // has already ended.
    if (auto* flight = dynamic_cast<IExcludeCardAnimation*>(slot->animation.get()))
        std::erase_if(_card2ExcludeAnim, [flight](const auto& lock) { return lock.second == flight; });
    slot.reset();
}

void AnimationManager::AttachTo(Board* board)
{
    // Boards are compared by address. Attaching the same board again keeps its queue and locks and
    // just sets the runner once more.
    if (board != _board)
        Clear();
    _board = board;
    if (board != nullptr)
        board->SetAnimations(this);
}

void AnimationManager::Clear()
{
    // Taken out first: a queued animation's destructor may ask the runner again.
    ++_clears;
    // The member list is empty before the old elements are destroyed, so a destructor that asks
    // IsPlaying gets false and one that queues an animation adds to the new list. Lock owners are
    // not told through Exclude.
    auto dropped = std::exchange(_animations, {});
    _card2ExcludeAnim.clear();
    dropped.clear();
}

void AnimationManager::SetAbilityAnimation(AbilityKind kind, Factory factory)
{
    // Replaces any earlier entry. An empty factory makes GetAnimationFor fall back to NoAnimation
    // for this kind.
    _ability2Anim[kind] = std::move(factory);
}

void AnimationManager::SetGameAnimation(GameAnimationEnum kind, GameFactory factory)
{
    const auto index = static_cast<std::size_t>(kind);
    if (index < _gameAnimations.size())
        _gameAnimations[index] = std::move(factory);
}

} // namespace qel
