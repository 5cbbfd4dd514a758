/*
 * Setters store what the face should show and mark it dirty; Validate later turns that state into
 * badge texts, art and frame, so several changes in a frame cost one redraw. Statuses take another
 * path: SetStatus forwards them at once to the markers on the same object, and each marker reacts
 * only to its own kind. OnWake collects both the markers and the badge labels, so statuses and
 * numbers reach nothing before it has run.
 */
#include "battle/view/CardView.h"

#include "engine/animation/Animator.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/ITextComponent.h"
#include "engine/views/ISpriteView.h"
#include "rules/abilities/Ability.h"
#include "rules/abilities/CardAbility.h"
#include "rules/cards/CardDescription.h"

namespace qel {
namespace {

// A slot whose ability is null matches no kind, so the negated tests in HasAbility count it as a
// real ability.
bool IsKind(const CardAbility& slot, AbilityKind kind)
{
    const Ability* ability = slot.GetAbility();
    return ability != nullptr && ability->Kind() == kind;
}

} // namespace

void CardView::RarityBorder::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("rarity", rarity);
    visitor.Field("border", border);
}

void CardView::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("art", art);
    visitor.Field("border", border);
    visitor.Field("attackPoints", attackPoints);
    visitor.Field("healthPoints", healthPoints);
    visitor.Field("manaCost", manaCost);
    visitor.Field("backSprite", backSprite);
    visitor.Field("illustration", illustration);
    visitor.Field("rarityBorder", rarityBorder);
    visitor.Field("defaultBorder", defaultBorder);
}

// A badge without a text component yields no label at all, and Validate then leaves that badge's
// visibility as it is.
std::optional<CardView::LabelWidget> CardView::MakeLabel(const Ref<SceneObject>& badge)
{
    if (!badge)
        return std::nullopt;
    ITextComponent* text = badge->GetInChildren<ITextComponent>(true);
    if (text == nullptr)
        return std::nullopt;
    return LabelWidget{badge, text};
}

void CardView::OnWake()
{
    _attackPointsWidget = MakeLabel(attackPoints);
    _healthPointsWidget = MakeLabel(healthPoints);
    _manaCostWidget = MakeLabel(manaCost);
    std::vector<StatusWidget*> found;
    Owner().GetAll(found);
    // Clearing first keeps a repeated wake from listing a marker twice.
    _statuses.clear();
    for (StatusWidget* widget : found)
        _statuses.emplace_back(*widget);
}

void CardView::Apply(const CardDescription& description)
{
    _art = &description;
    const bool spell = description.IsSpell();
    // An empty optional hides the badge, whereas a value of 0 keeps it visible with the text "0".
    _health = spell ? std::nullopt : std::optional<int>(description.Health());
    _attack = spell ? std::nullopt : std::optional<int>(description.Attack());
    _manaCost = description.ManaCost();
    MarkDirty();
    // The marker switches immediately, while the numbers and pictures set above wait for Validate.
    SetStatus(StatusEnum::HasAbility, HasAbility(description));
}

void CardView::ApplyBack()
{
    _attack.reset();
    _health.reset();
    _manaCost.reset();
    // A null description is what makes Validate draw the back. Statuses other than HasAbility keep
    // their last state here.
    _art = nullptr;
    MarkDirty();
    SetStatus(StatusEnum::HasAbility, false);
}

void CardView::SetAttack(std::optional<int> value)
{
    _attack = value;
    MarkDirty();
}

void CardView::SetHealth(std::optional<int> value)
{
    _health = value;
    MarkDirty();
}

void CardView::SetManaCost(std::optional<int> value)
{
    _manaCost = value;
    MarkDirty();
}

void CardView::SetArt(const CardDescription* description)
{
    // Unlike Apply, this leaves the HasAbility marker as it was, even if the new description would
    // give another answer.
    _art = description;
    MarkDirty();
}

void CardView::SetStatus(StatusEnum status, bool active)
{
    // The handle test skips markers destroyed since the wake.
    for (const auto& widget : _statuses)
        if (widget)
            widget->SetStatus(status, active);
}

void CardView::SetEveryStatus(bool active)
{
    // The cast relies on the enum values running from 0 to StatusCount - 1 without gaps; a new
    // status must raise StatusCount too.
    for (std::int32_t s = 0; s < StatusCount; ++s)
        SetStatus(static_cast<StatusEnum>(s), active);
}

// A card with just Invoke on cast, just Attack on attack and nothing on death gives false; adding
// one on-death slot of any kind makes it true.
bool CardView::HasAbility(const CardDescription& description)
{
    for (const CardAbility& slot : description.ApplyOnCast())
        if (!IsKind(slot, AbilityKind::Invoke))
            return true;
    for (const CardAbility& slot : description.ApplyOnAttackTarget())
        if (!IsKind(slot, AbilityKind::Attack))
            return true;
    return !description.ApplyOnDeath().empty();
}

SceneObject* CardView::GetElement(UI::Elements element)
{
    switch (element) {
    case UI::Elements::attack:
        return attackPoints.Get();
    case UI::Elements::health:
        return healthPoints.Get();
    case UI::Elements::cost:
        return manaCost.Get();
    case UI::Elements::center:
        return &Owner();
    }
    return nullptr;
}

glm::vec3 CardView::GetElementPosition(UI::Elements element)
{
    const SceneObject* object = GetElement(element);
    // A missing badge and one standing at the world origin give the same answer; call GetElement
    // to tell them apart.
    return object ? object->GetTransform().Position() : glm::vec3(0.0f);
}

void CardView::ShowArt(const AssetPath& picture)
{
    // Recorded before the lookup, so ShownArt reports the requested picture even when no sprite
    // view exists to draw it.
    _shownArt = picture;
    if (art)
        if (auto* view = art->Get<ISpriteView>())
            view->ShowSprite(picture);
}

void CardView::ShowBorder(const AssetPath& picture)
{
    _shownBorder = picture;
    if (border)
        if (auto* view = border->Get<ISpriteView>())
            view->ShowSprite(picture);
}

void CardView::Validate()
{
    auto label = [](std::optional<LabelWidget>& widget, const std::optional<int>& value) {
        // The badge handle is tested before the raw label pointer is used, because the label lives
        // in the badge's tree.
        if (!widget || !widget->widget)
            return;
        widget->widget->SetActive(value.has_value());
        if (value)
            widget->label->SetText(std::to_string(*value));
    };
    label(_attackPointsWidget, _attack);
    label(_healthPointsWidget, _health);
    label(_manaCostWidget, _manaCost);
    if (_art == nullptr) {
        // The sprite renderer draws unmasked: the back needs nothing more than no frame.
        ShowArt(backSprite);
        ShowBorder(AssetPath{});
        // Leaving here matters: everything below reads the description through _art.
        return;
    }
    switch (illustration) {
    case Illustration::Full:
        ShowArt(AssetPath{_art->Illustration()});
        break;
    case Illustration::Hand:
        ShowArt(AssetPath{_art->HandIllustration()});
        break;
    case Illustration::Board:
        ShowArt(AssetPath{_art->BoardIllustration()});
        break;
    case Illustration::History:
        ShowArt(AssetPath{_art->HistoryIcon()});
        break;
    // The setting is loaded as a field, so a value outside the enum still gets a picture.
    default:
        ShowArt(backSprite);
        break;
    }
    AssetPath frame = defaultBorder;
    // The first entry of the card's rarity wins and later duplicates are ignored; with no matching
    // entry the default frame stays.
    for (const RarityBorder& entry : rarityBorder)
        if (entry.rarity == _art->Rarity()) {
            frame = entry.border;
            break;
        }
    ShowBorder(frame);
}

void CardStatusWidget::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("status", status);
    visitor.Field("widget", widget);
}

void CardStatusWidget::OnWake()
{
    // A status switched on before this wake is hidden again and must be sent anew.
    if (widget)
        widget->SetActive(false);
}

void CardStatusWidget::SetStatus(CardView::StatusEnum changed, bool active)
{
    // The face tells every marker of every change, so other kinds are filtered out here.
    if (changed == status && widget)
        widget->SetActive(active);
}

void CardStatusAnimator::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("status", status);
    visitor.Field("animator", animator);
    visitor.Field("parameter", parameter);
}

void CardStatusAnimator::OnWake()
{
    if (animator)
        animator->SetBool(parameter, false);
}

void CardStatusAnimator::SetStatus(CardView::StatusEnum changed, bool active)
{
    if (changed == status && animator)
        animator->SetBool(parameter, active);
}

} // namespace qel
