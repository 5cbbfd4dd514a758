#pragma once

#include "foundation/core/GameError.h"
#include "rules/actions/IAction.h"
#include "rules/targeting/ITargetSelector.h"

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

namespace qel {

class GameEntity;
class IActionPool;
class IAnimationManager;
class ICompletableAnimation;
class IPlayRequest;
class ITableAnimation;

// The shared state machine of most battle actions: start, choose targets, optionally ask a
// remote authority, apply, animate, finish. With the runner that plays nothing an action
// without request and player-facing selector finishes within two queue steps. Runs on the
// board's thread; the queue owns it while queued.
class BaseAction : public IAction {
public:
    BaseAction();
    ~BaseAction() override;

    // A null selector gives an empty target list at once. State NotStarted.
    void Init(GameEntity* source, std::unique_ptr<ITargetSelector> targetSelector,
              std::shared_ptr<ITableAnimation> animation, std::shared_ptr<IPlayRequest> applyAction);
    void ReplaceAnimation(std::shared_ptr<ITableAnimation> newAnimation);

    ActionState GetState() const override { return _state; }
    void Start() override;
    void Update() override;
    // Unless finishing or final: ends the target choice as failed and finishes as Canceled.
    void Cancel();

    // The pool the action came from (null = created per use); the pool outlives the action.
    void AssignPool(IActionPool* pool) { _pool = pool; }
    IActionPool* Pool() const { return _pool; }
    // A pooled BaseAction is cleared and handed back to its pool; anything else is destroyed.
    static void ReturnMeToPool(std::unique_ptr<IAction> action);
    IActionPool* PrepareForPool() override;

    GameEntity* Source() const { return _source; }
    ITargetSelector* TargetSelector() const { return _targetSelector; }
    const std::shared_ptr<ITableAnimation>& Animation() const { return _animation; }
    IPlayRequest* PlayRequest() const { return _playRequest.get(); }
    // The request's answer or Apply's result; a GameError inside means failure.
    const std::any& Result() const { return _result; }
    ActionState State() const { return _state; }
    const std::vector<GameEntity*>& Targets() const { return _targets; }
    // Source's board runner; the one that plays nothing without a source or board.
    IAnimationManager& AnimationManager() const;

    // The non-null GameError held by `result`, else null. Most results are empty: those are
    // answered inline, without comparing types.
    static const GameError* AsError(const std::any& result)
    {
        return result.has_value() ? HeldError(result) : nullptr;
    }

protected:
    // As Init, with a selector the derived action owns for its whole life (a pooled action
    // re-aims its own selector instead of making one per use).
    void InitWithOwnSelector(GameEntity* source, ITargetSelector& targetSelector,
                             std::shared_ptr<ITableAnimation> animation,
                             std::shared_ptr<IPlayRequest> applyAction);
    // The gathered targets, for an Apply that reorders them in place (the animation sees
    // that order).
    std::vector<GameEntity*>& MutableTargets() { return _targets; }
    // Empty = allowed.
    virtual GameError CanPerform() { return {}; }
    virtual void OnPerformRequest() {}
    virtual void OnStart() {}
    virtual void OnComplete() {}
    virtual void OnFail(const GameError& error) { (void)error; }
    virtual std::any Apply() = 0;
    // Back to state None (source, selector, animation and request are set by the next Init).
    virtual void Clear();

private:
    static const GameError* HeldError(const std::any& result);
    void TryApply();
    void HandleRequest();
    void EndTargetChoice(bool success);
    bool AnimationsPlaying() const;

    GameEntity* _source = nullptr;  // owned by the board
    // The selector in use: _ownedSelector, the derived action's own, or the one shared
    // selector of empty target lists (it keeps no state). Null before the first Init.
    ITargetSelector* _targetSelector = nullptr;
    // _targetSelector's player-facing side (null for none), asked once per Init: every step
    // of an action asks it.
    ITargetSelectorUI* _selectorUI = nullptr;
    std::unique_ptr<ITargetSelector> _ownedSelector;
    std::shared_ptr<ITableAnimation> _animation;
    std::shared_ptr<IPlayRequest> _playRequest;
    std::any _result;
    ActionState _state = ActionState::None;
    std::vector<GameEntity*> _targets;
    std::shared_ptr<ICompletableAnimation> _selectAnimation;
    bool _canceled = false;
    IActionPool* _pool = nullptr;
    // A late request answer reaches this action only while its request is still the current
    // one (a cleared, cancelled-and-removed or reused action ignores it).
    std::shared_ptr<std::uint64_t> _requestToken;
};

}  // namespace qel
