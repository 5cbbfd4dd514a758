#pragma once

#include "battle/animation/AnimationManager.h"
#include "battle/animation/IAnimationTweaks.h"
#include "rules/presentation/ITableAnimation.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qel::test {

// An animation that runs a given number of updates (0: ends on its first), writing what happens
// to it into a shared log as "<name>:apply" and "<name>:update".
class ScriptedAnimation : public ITableAnimation {
public:
    ScriptedAnimation(std::string name, int updates, std::vector<std::string>* log = nullptr)
        : name(std::move(name)), updates(updates), log(log)
    {
    }
    void Apply(const GameEntity*, std::span<const GameEntity* const>, const std::any&) override
    {
        ++applies;
        Write("apply");
        if (throwOnApply)
            throw std::runtime_error(name + " failed");
    }
    bool Update() override
    {
        ++updateCalls;
        Write("update");
        if (onUpdate)
            onUpdate();
        if (throwOnUpdate)
            throw std::runtime_error(name + " failed");
        return updateCalls <= updates;
    }

    std::string name;
    int updates;
    std::vector<std::string>* log;
    int applies = 0;
    int updateCalls = 0;
    bool throwOnApply = false;
    bool throwOnUpdate = false;
    std::function<void()> onUpdate;

private:
    void Write(const char* what)
    {
        if (log)
            log->push_back(name + ":" + what);
    }
};

// The same with the follow-up delay of an effect template.
class TweakedAnimation final : public ScriptedAnimation, public IAnimationTweaks {
public:
    TweakedAnimation(std::string name, int updates, float delay, std::vector<std::string>* log)
        : ScriptedAnimation(std::move(name), updates, log), _delay(delay)
    {
    }
    float GetNextAnimDelay() const override { return _delay; }

private:
    float _delay;
};

} // namespace qel::test
