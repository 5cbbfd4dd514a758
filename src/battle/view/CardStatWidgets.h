#pragma once

#include "ui/widgets/Widget.h"

namespace qel {

class ICardStatsProvider;
class ITextComponent;

// A widget that reads its numbers from the nearest stats provider (card, hero or tower view) on
// its parent widget's object or above it, found when it wakes and again after its parent
// changes. The provider is a component of an ancestor, which outlives the widget. Main thread
// only.
class CardWidget : public Widget {
public:
    ICardStatsProvider* ParentCardStatsProvider() const { return _provider; }
    void LinkCardStatsProvider();

protected:
    void OnWake() override;
    void OnParentChanged() override;
    void OnRefresh() override {}

private:
    ICardStatsProvider* _provider = nullptr; // an ancestor's component
};

// Shows the provider's attack in the first text below it; without a provider it shows nothing.
class AttackPointsUI final : public CardWidget {
protected:
    void OnWake() override;
    void OnRefresh() override;

private:
    ITextComponent* _textField = nullptr; // a component below this one
};

// The same with the provider's health.
class HealthPointsUI final : public CardWidget {
protected:
    void OnWake() override;
    void OnRefresh() override;

private:
    ITextComponent* _textField = nullptr;
};

} // namespace qel
