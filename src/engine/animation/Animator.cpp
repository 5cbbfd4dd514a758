/*
 * Keeps named parameters as floats and turns them into a sprite and a tint. The setters store a
 * value and mark the animator dirty; OnFrame then runs ApplyRules once, however many values
 * changed since the last frame. OnWake must come first, since it records the tint that ApplyRules
 * falls back to.
 */
#include "engine/animation/Animator.h"

#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/views/ISpriteColour.h"
#include "engine/views/ISpriteView.h"

namespace qel {

void AnimatorRule::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("parameter", parameter);
    visitor.Field("minimum", minimum);
    visitor.Field("maximum", maximum);
    visitor.Field("sprite", sprite);
    visitor.Field("useTint", useTint);
    visitor.Field("tint", tint);
}

void Animator::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("target", _target);
    visitor.Field("sprite", _sprite);
    visitor.Field("rules", _rules);
}

void Animator::SetBool(std::string_view name, bool value)
{
    SetFloat(name, value ? 1.0f : 0.0f);
}

bool Animator::GetBool(std::string_view name) const
{
    return GetFloat(name) != 0.0f;
}

void Animator::SetFloat(std::string_view name, float value)
{
    auto it = _values.find(name);
    // A first set marks the state dirty even for 0, while repeating an equal value costs no rule
    // pass.
    if (it == _values.end())
        _values.emplace(std::string(name), value);
    else if (it->second == value)
        return;
    else
        it->second = value;
    _dirty = true;
}

float Animator::GetFloat(std::string_view name) const
{
    const auto it = _values.find(name);
    return it == _values.end() ? 0.0f : it->second;
}

bool Animator::HasParameter(std::string_view name) const
{
    return _values.find(name) != _values.end();
}

std::vector<std::string> Animator::ParameterNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, value] : _values)
        names.push_back(name);
    return names;
}

SceneObject* Animator::TargetObject() const
{
    return _target ? _target.Get() : &Owner();
}

void Animator::OnWake()
{
    if (SceneObject* object = TargetObject())
        if (const ISpriteColour* colour = object->Get<ISpriteColour>())
            _restTint = colour->SpriteColour();
    // The resting picture counts as already shown, so the first pass does not show it again.
    _shown = _sprite.path;
    _dirty = true;
}

void Animator::OnFrame()
{
    if (_dirty)
        ApplyRules();
}

void Animator::ApplyRules()
{
    _dirty = false;
    if (_rules.empty())
        return;
    SceneObject* object = TargetObject();
    if (!object)
        return;
    std::optional<AssetPath> sprite;
    if (!_sprite.path.empty())
        sprite = _sprite;
    // Sprite and tint are chosen separately: if rule 1 matches with a sprite and rule 2 with only
    // a tint, the result is the sprite of rule 1 in the tint of rule 2.
    std::optional<Colour> tint = _restTint;
    for (const AnimatorRule& rule : _rules) {
        // An unset parameter reads 0, which the default minimum of 0.5 rejects but a range of 0 to
        // 0 accepts.
        const float value = GetFloat(rule.parameter);
        if (value < rule.minimum || value > rule.maximum)
            continue;
        if (!rule.sprite.path.empty())
            sprite = rule.sprite;
        if (rule.useTint)
            tint = rule.tint;
    }
    // Only a changed path reaches the view; with no resting sprite and no matching sprite rule,
    // the picture is left as it is.
    if (ISpriteView* view = object->Get<ISpriteView>(); view && sprite && sprite->path != _shown) {
        view->ShowSprite(*sprite);
        _shown = sprite->path;
    }
    if (ISpriteColour* colour = object->Get<ISpriteColour>(); colour && tint)
        colour->SetSpriteColour(*tint);
}

} // namespace qel
