#pragma once

#include <any>
#include <functional>
#include <string_view>

namespace qel {

class Card;
class GameEntity;

// The gate every battle action of the local player passes (the tutorial installs a
// restricting one). Each answers whether the action may go ahead.
class IPlayerActions {
public:
    virtual ~IPlayerActions() = default;
    virtual bool StartPlayCard(Card& card) = 0;
    virtual bool FinishPlayCard(GameEntity* target) = 0;
    virtual bool MulliganCard(Card* card) = 0;
    virtual bool AutoEndTurn() = 0;
    // Runs handler when the gate allows the named action.
    virtual void HandleAction(std::string_view action, const std::function<void()>& handler) = 0;
    virtual void HandleAction(std::string_view action, const std::any& data,
                              const std::function<void()>& handler) = 0;
};

// Allows every action.
class NormalPlayerActions final : public IPlayerActions {
public:
    bool StartPlayCard(Card&) override { return true; }
    bool FinishPlayCard(GameEntity*) override { return true; }
    bool MulliganCard(Card*) override { return true; }
    bool AutoEndTurn() override { return true; }
    void HandleAction(std::string_view, const std::function<void()>& handler) override
    {
        if (handler)
            handler();
    }
    void HandleAction(std::string_view, const std::any&, const std::function<void()>& handler) override
    {
        if (handler)
            handler();
    }
};

}  // namespace qel
