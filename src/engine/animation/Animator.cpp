#include "engine/animation/Animator.h"

#include "engine/prefabs/FieldVisitor.h"
#include "engine/render/IAppearance.h"
#include "engine/scene/SceneObject.h"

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

IAppearance* Animator::Target() const
{
    SceneObject* object = _target ? _target.Get() : &Owner();
    return object ? object->Get<IAppearance>() : nullptr;
}

void Animator::OnWake()
{
    if (const IAppearance* target = Target()) {
        _restSprite = target->ShownPicture();
        _restTint = target->Tint();
    }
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
    IAppearance* target = Target();
    if (!target)
        return;
    std::optional<AssetPath> sprite = _restSprite;
    std::optional<Colour> tint = _restTint;
    for (const AnimatorRule& rule : _rules) {
        const float value = GetFloat(rule.parameter);
        if (value < rule.minimum || value > rule.maximum)
            continue;
        if (!rule.sprite.path.empty())
            sprite = rule.sprite;
        if (rule.useTint)
            tint = rule.tint;
    }
    if (sprite && target->ShownPicture().path != sprite->path)
        target->ShowPicture(*sprite);
    if (tint)
        target->SetTint(*tint);
}

} // namespace qel
