/*
 * Links number labels to the view whose stats they show. The provider and the text are looked up
 * ahead and kept as plain pointers, so a refresh only reads a number and writes it. The provider
 * is looked up again after a parent change; the text is found once, on wake.
 */
#include "battle/view/CardStatWidgets.h"

#include "battle/view/ICardStatsProvider.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/ITextComponent.h"

#include <string>

namespace qel {

void CardWidget::LinkCardStatsProvider()
{
    Widget* parent = Parent();
    // The search starts at the parent widget's object, not at this one. Having no parent clears
    // the old link.
    _provider = parent ? parent->Owner().GetInParent<ICardStatsProvider>() : nullptr;
}

void CardWidget::OnWake()
{
    Widget::OnWake();
    LinkCardStatsProvider();
}

void CardWidget::OnParentChanged()
{
    Widget::OnParentChanged();
    LinkCardStatsProvider();
}

void AttackPointsUI::OnWake()
{
    // The base call links the provider; without it, refreshes would write nothing until a parent
    // change.
    CardWidget::OnWake();
    _textField = Owner().GetInChildren<ITextComponent>(true);
}

void AttackPointsUI::OnRefresh()
{
    // With no provider or no text, nothing is written and the label keeps its last text.
    if (ICardStatsProvider* provider = ParentCardStatsProvider(); provider && _textField)
        _textField->SetText(std::to_string(provider->CurrentAttack()));
}

void HealthPointsUI::OnWake()
{
    CardWidget::OnWake();
    _textField = Owner().GetInChildren<ITextComponent>(true);
}

void HealthPointsUI::OnRefresh()
{
    if (ICardStatsProvider* provider = ParentCardStatsProvider(); provider && _textField)
        _textField->SetText(std::to_string(provider->CurrentHealth()));
}

} // namespace qel
