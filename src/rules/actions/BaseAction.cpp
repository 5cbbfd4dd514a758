/*
 * Moves an action through its states: Start checks and opens the target choice, TryApply gathers
 * targets and sends the optional request, HandleRequest applies the outcome, and Update resumes
 * wherever the last step had to wait. One call passes through several states when nothing is
 * pending. Hooks, animations and requests can call back into the action, so the state is read
 * again after some of those calls. Finishing is the common last stop, where _canceled decides
 * between Completed and Canceled.
 */
#include "rules/actions/BaseAction.h"

#include "rules/board/Board.h"
#include "rules/board/GameEntity.h"
#include "rules/actions/IActionPool.h"
#include "rules/presentation/IAnimationManager.h"
#include "rules/presentation/IPlayRequest.h"
#include "rules/presentation/ITableAnimation.h"
#include "rules/presentation/ITargetSelectorUI.h"
#include "rules/targeting/NoTargetsSelector.h"
#include "rules/targeting/TargetManager.h"

namespace qel {

namespace {

// Stateless, so one serves every action on every thread.
ITargetSelector& EmptyTargets()
{
    static NoTargetsSelector selector;
    return selector;
}

}  // namespace

BaseAction::BaseAction() = default;
BaseAction::~BaseAction() = default;

void BaseAction::Init(GameEntity* source, std::unique_ptr<ITargetSelector> targetSelector,
                      std::shared_ptr<ITableAnimation> animation, std::shared_ptr<IPlayRequest> applyAction)
{
    // Destroys the selector owned from an earlier use, so _targetSelector must be re-aimed by
    // InitWithOwnSelector before anything reads it.
    _ownedSelector = std::move(targetSelector);
    ITargetSelector& selector = _ownedSelector != nullptr ? *_ownedSelector : EmptyTargets();
    InitWithOwnSelector(source, selector, std::move(animation), std::move(applyAction));
}

void BaseAction::InitWithOwnSelector(GameEntity* source, ITargetSelector& targetSelector,
                                     std::shared_ptr<ITableAnimation> animation,
                                     std::shared_ptr<IPlayRequest> applyAction)
{
    _source = source;
    _targetSelector = &targetSelector;
    _selectorUI = targetSelector.AsUI();
    _animation = std::move(animation);
    _playRequest = std::move(applyAction);
    _state = ActionState::NotStarted;
}

void BaseAction::ReplaceAnimation(std::shared_ptr<ITableAnimation> newAnimation) { _animation = std::move(newAnimation); }

IAnimationManager& BaseAction::AnimationManager() const
{
    if (_source != nullptr)
        if (const Board* board = _source->GetBoard())
            return board->Animations();
    return NoAnimManager::Instance();
}

const GameError* BaseAction::HeldError(const std::any& result)
{
    const GameError* error = std::any_cast<GameError>(&result);
    // A GameError that is null counts as success, so callers need only test the pointer.
    return error != nullptr && !error->IsNull() ? error : nullptr;
}

void BaseAction::Start()
{
    _canceled = false;
    OnStart();
    // A refused action skips Finishing and is final at once. Update does nothing in Canceled, so
    // OnComplete has to be called here.
    if (GameError error = CanPerform()) {
        _result = error;
        OnFail(error);
        _state = ActionState::Canceled;
        OnComplete();
        return;
    }
    _state = ActionState::WaitForTarget;
    if (ITargetSelectorUI* selector = _selectorUI) {
        _selectAnimation = selector->GetSelectAction();
        AnimationManager().PlayAnimation(_selectAnimation, nullptr, {}, {});
        TargetManager::SetUITargetSelector(selector);
        // The player has yet to choose: later Updates poll the selector through TryApply.
        return;
    }
    // With targets at hand, no request and no animation, this one call goes from WaitForTarget
    // through Applying, RequestComplete and Applied to Finishing; the next Update makes it
    // Completed.
    TryApply();
}

void BaseAction::TryApply()
{
    if (_state == ActionState::WaitForTarget) {
        // The list stays empty until the targets are known, so they are gathered straight into
        // it (a pooled action keeps its list's storage) and it is emptied again while they are not.
        if (!_targetSelector->GetTargets(_targets)) {
            _targets.clear();
            return;
        }
        _state = ActionState::Applying;
        OnPerformRequest();
        if (_playRequest == nullptr) {
            _result.reset();
            _state = ActionState::RequestComplete;
        } else {
            // The token only marks lifetime; its value is never read. The callback holds it weakly
            // and tests it before touching `this`, which may already be destroyed.
            _requestToken = std::make_shared<std::uint64_t>(0);
            std::weak_ptr<std::uint64_t> token = _requestToken;
            _playRequest->PerformPlayRequest(_source, _targets, [this, token](std::any answer) {
                if (token.expired())
                    return;  // the action was cleared or destroyed meanwhile
                _result = std::move(answer);
                _state = ActionState::RequestComplete;
            });
        }
    }
    // Reached in the same call when there is no request or it was answered synchronously,
    // otherwise from a later Update.
    if (_state == ActionState::RequestComplete)
        HandleRequest();
    // Tested after Apply, which may have dropped the animation through ReplaceAnimation. With an
    // animation the action stays in Applied until Update plays it.
    if (_state == ActionState::Applied && _animation == nullptr) {
        EndTargetChoice(true);
        _state = ActionState::Finishing;
        _canceled = false;
    }
}

void BaseAction::HandleRequest()
{
    _requestToken.reset();
    // An error in the answer skips Apply altogether; an error returned by Apply ends in the same
    // failure path below. An empty result, as left when there is no request, is a success.
    if (AsError(_result) == nullptr) {
        _result = Apply();
        if (AsError(_result) == nullptr) {
            _state = ActionState::Applied;
            EndTargetChoice(true);
            return;
        }
    }
    // Copied because AsError points into _result, which could change while OnFail runs.
    const GameError error = *AsError(_result);
    OnFail(error);
    // OnFail may have called Cancel, which has already ended the target choice.
    if (_state == ActionState::Finishing || _state == ActionState::Completed || _state == ActionState::Canceled)
        return;
    EndTargetChoice(false);
    _state = ActionState::Finishing;
    _canceled = true;
}

void BaseAction::Update()
{
    switch (_state) {
    case ActionState::WaitForTarget:
    case ActionState::Applying:
    case ActionState::RequestComplete:
        TryApply();
        break;
    case ActionState::Applied:
        // Waits for the select animation too, so the action's own animation starts only after it.
        if (AnimationsPlaying())
            return;
        AnimationManager().PlayAnimation(_animation, _source, _targets, _result);
        // PlayAnimation may lead to Cancel. Going on would reset _canceled to false, and the
        // cancelled action would end as Completed.
        if (_state == ActionState::Finishing || _state == ActionState::Completed || _state == ActionState::Canceled)
            return;
        EndTargetChoice(true);
        _state = ActionState::Finishing;
        _canceled = false;
        break;
    case ActionState::Finishing:
        if (AnimationsPlaying())
            return;
        // The final state is set first, so OnComplete already sees it.
        _state = _canceled ? ActionState::Canceled : ActionState::Completed;
        OnComplete();
        break;
    default:
        break;
    }
}

bool BaseAction::AnimationsPlaying() const
{
    // A runner answers false for a null animation, and most actions have neither.
    if (_animation == nullptr && _selectAnimation == nullptr)
        return false;
    const IAnimationManager& runner = AnimationManager();
    return runner.IsPlaying(_animation.get()) || runner.IsPlaying(_selectAnimation.get());
}

void BaseAction::EndTargetChoice(bool success)
{
    // Both calls take the opposite of `success`: a successful choice passes false. An action
    // without a player-facing selector leaves TargetManager alone.
    if (_selectAnimation != nullptr && AnimationManager().IsPlaying(_selectAnimation.get()))
        _selectAnimation->Complete(!success);
    if (_selectorUI != nullptr)
        TargetManager::FinishSelection(!success);
}

void BaseAction::Cancel()
{
    if (_state == ActionState::Finishing || _state == ActionState::Completed || _state == ActionState::Canceled)
        return;
    // Drops the pending request, or a late answer would pull the state from Finishing back to
    // RequestComplete and apply a cancelled action.
    _requestToken.reset();
    EndTargetChoice(false);
    _state = ActionState::Finishing;
    _canceled = true;
}

void BaseAction::Clear()
{
    _canceled = false;
    _result.reset();
    _state = ActionState::None;
    _targets.clear();
    _selectAnimation.reset();
    _requestToken.reset();
}

void BaseAction::ReturnMeToPool(std::unique_ptr<IAction> action)
{
    // Asked before the move, while `action` still owns the object.
    IActionPool* pool = action != nullptr ? action->PrepareForPool() : nullptr;
    if (pool == nullptr)
        return;  // created per use: destroyed here
    pool->ReturnAction(std::move(action));
}

IActionPool* BaseAction::PrepareForPool()
{
    IActionPool* pool = _pool;
    // Clear is virtual, so a derived action's own fields are reset as well.
    if (pool != nullptr)
        Clear();
    return pool;
}

}  // namespace qel
