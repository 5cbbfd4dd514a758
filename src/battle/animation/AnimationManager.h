#pragma once

#include "rules/abilities/Ability.h"
#include "rules/presentation/IAnimationManager.h"

#include <any>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace qel {

class Board;
class EngineTime;

// The battle client's animation runner: the one IAnimationManager that plays anything. The
// board the current board view shows waits on it (AttachTo); every other board keeps NoAnim.
// All queued animations run in parallel, one Update each per frame pass, in the order they were
// played; an animation played during a pass runs in that pass. It also keeps the card locks
// (which flight owns a card's position), and chooses the animation of each ability and game
// event from its tables.
//
// Owns the queued elements (each shares its animation with whoever asked for it). Entities are
// the attached board's: switching boards (AttachTo) drops every queued animation and lock, so
// nothing queued for one battle runs in the next. Times are the engine's scaled clock
// (SetClock). Main thread only.
class AnimationManager final : public IAnimationManager {
public:
    using Factory = std::function<std::shared_ptr<ITableAnimation>()>;
    using GameFactory = std::function<std::shared_ptr<ITableAnimation>(const std::any& data)>;
    // Makes the animation of an authored asset named in CardAbility::Animation (null: none).
    using AssetLoader = std::function<std::shared_ptr<ITableAnimation>(const std::string& asset)>;

    struct QueueElement {
        std::shared_ptr<ITableAnimation> animation;
        GameEntity* source = nullptr;
        std::vector<GameEntity*> targets;
        std::any data;
        bool launched = false;
    };

    // The client's runner, made on first use, living for the whole run.
    static AnimationManager& Current();
    // The runner that plays nothing (every board without a view).
    static IAnimationManager& NoAnim() { return NoAnimManager::Instance(); }

    // The clock every battle animation reads (the engine's; it outlives its use here). Without
    // one set, the clock of the engine the current board view lives in; without either, now and
    // the frame step are 0.
    static void SetClock(const EngineTime* time);
    static double Now();
    static float DeltaTime();

    AnimationManager();

    void PlayAnimation(const std::shared_ptr<ITableAnimation>& animation, GameEntity* source,
                       const std::vector<GameEntity*>& targets, const std::any& data) override;
    bool IsPlaying(const ITableAnimation* animation) const override;
    void LockCardAnimation(const Card& card, IExcludeCardAnimation* animation) override;
    std::shared_ptr<ITableAnimation> GetGameAnimation(GameAnimationEnum animation, const std::any& data) override;
    std::shared_ptr<ITableAnimation> GetAnimationFor(Card& card, const CardAbility& ability, bool isSpell) override;

    // One frame pass (the battle view loop calls it before it steps the board's queue).
    void Update();

    // Makes this the runner `board` waits on. Another board than the last one (or null, when the
    // view goes) first drops every queued animation and card lock. A board is detached before it
    // is destroyed: a new board made at the same address would count as the same one and inherit
    // animations that point into the old board's entities.
    void AttachTo(Board* board);
    Board* AttachedBoard() const { return _board; }
    // Drops every queued animation and card lock. Called from inside a frame pass, the pass
    // ends there; whatever is queued after the clear starts with the next pass.
    void Clear();

    // The card's lock owner, or null.
    IExcludeCardAnimation* LockOwner(const Card& card) const;
    std::size_t Count() const { return _animations.size(); }

    // The animation tables (the presentation of each kind registers its own). An ability kind
    // maps to a factory of its main animation; a game event to a factory given the event's data.
    void SetAbilityAnimation(AbilityKind kind, Factory factory);
    void SetGameAnimation(GameAnimationEnum kind, GameFactory factory);
    void SetAssetLoader(AssetLoader loader) { _assetLoader = std::move(loader); }
    // The spell lead-in (given the near-hero flag), the death-rattle member and the floating
    // numbers that follow every ability, in order.
    void SetSpellLeadIn(std::function<std::shared_ptr<ITableAnimation>(bool nearHero)> factory)
    {
        _spellLeadIn = std::move(factory);
    }
    void SetDeathRattle(Factory factory) { _deathRattle = std::move(factory); }
    void SetFollowUps(std::vector<Factory> followUps) { _followUps = std::move(followUps); }

private:
    void Finish(std::size_t index);

    std::vector<std::optional<QueueElement>> _animations; // oldest first; empty = finished this pass
    std::unordered_map<const Card*, IExcludeCardAnimation*> _card2ExcludeAnim; // both held elsewhere
    std::uint64_t _clears = 0; // Clear calls so far: a frame pass stops its walk after one
    Board* _board = nullptr; // the board waiting on this runner; owned by the client mirror
    std::unordered_map<AbilityKind, Factory> _ability2Anim;
    std::array<GameFactory, 5> _gameAnimations;
    AssetLoader _assetLoader;
    std::function<std::shared_ptr<ITableAnimation>(bool)> _spellLeadIn;
    Factory _deathRattle;
    std::vector<Factory> _followUps;
};

} // namespace qel
