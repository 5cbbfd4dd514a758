/*
 * Creates short-lived texts from a template and runs them to their own destruction. The Launch
 * calls end in one that makes the copy and calls Setup, which fills in the look and stores the
 * effect and linger time. OnStart reads those two values, so Setup has to come before it. The
 * animated effects then pass through RunEndSequence, while the plain one only waits.
 */
#include "ui/facade/FloatingText.h"

#include "engine/core/Engine.h"
#include "engine/core/ObjectLog.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/ITextComponent.h"
#include "foundation/core/EngineLog.h"
#include "engine/text/ITextStyle.h"
#include "ui/facade/UIGameInfo.h"

namespace qel {
namespace {

// The coroutine holds a reference, not a copy, so the object must still exist when the wait ends.
Routine DestroyAfter(SceneObject& object, float seconds)
{
    co_await WaitSeconds{seconds};
    object.Destroy();
}

} // namespace

FloatingText* FloatingText::Launch(Engine& engine, std::string_view templatePath, const std::string& text, Colour color,
                                   glm::vec3 position, Effect effect, std::string_view layerName, bool showBackground,
                                   float lingerDuration)
{
    // An empty path skips the instantiation and ends in the same error as a template that could
    // not be made.
    SceneObject* copy = templatePath.empty() ? nullptr : engine.Instantiate(templatePath);
    if (!copy) {
        EngineLog::LogError("FloatingText: no template at '" + std::string(templatePath) + "'");
        return nullptr;
    }
    FloatingText* floating = copy->Get<FloatingText>();
    if (!floating) {
        ObjectLog::Error("FloatingText: the template has no FloatingText component", copy);
        // The copy is already in existence at this point, so it has to be removed before giving
        // up.
        copy->Destroy();
        return nullptr;
    }
    floating->Setup(text, color, position, effect, layerName, showBackground, lingerDuration);
    return floating;
}

FloatingText* FloatingText::Launch(const std::string& text, Colour color, glm::vec3 position, Effect effect,
                                   std::string_view layerName, bool showBackground, float lingerDuration)
{
    UIGameInfo* info = UIGameInfo::current.Get();
    if (!info) {
        EngineLog::LogError("FloatingText: no game-info object (UIGameInfo) for the message: " + text);
        return nullptr;
    }
    // The engine comes from the game-info object too, so callers need no engine of their own.
    return Launch(info->GetEngine(), info->floatingText.path, text, color, position, effect, layerName,
                  showBackground, lingerDuration);
}

FloatingText* FloatingText::LaunchBattleStat(const std::string& text, Colour color, glm::vec3 position,
                                             float lingerDuration)
{
    UIGameInfo* info = UIGameInfo::current.Get();
    if (!info) {
        EngineLog::LogError("FloatingText: no game-info object (UIGameInfo) for the number: " + text);
        return nullptr;
    }
    return Launch(info->GetEngine(), info->floatingNumbersText.path, text, color, position, Effect::punch,
                  LayerAboveBoard, false, lingerDuration);
}

void FloatingText::Setup(const std::string& text, Colour color, glm::vec3 position, Effect effect,
                         std::string_view layerName, bool showBackground, float lingerDuration)
{
    Renderer* renderer = Get<Renderer>();
    if (renderer)
        renderer->SetSortingLayerName(std::string(layerName));
    // The text is set before the plate is sized below, because the preferred size depends on it.
    if (auto* label = Get<ITextComponent>())
        label->SetText(text);
    ITextStyle* style = Get<ITextStyle>();
    if (style)
        style->SetTextColour(color);
    GetTransform().SetPosition(position);

    if (SceneObject* plate = background.Get()) {
        if (showBackground) {
            plate->SetActive(true);
            // The size is used directly as a scale, so a text of 2.4 by 0.6 gives (2.4, 0.6, 1).
            // Without a style the size is zero and the plate has no extent.
            const glm::vec2 size = style ? style->PreferredTextSize() : glm::vec2(0.0f);
            plate->GetTransform().SetLocalScale({size.x, size.y, 1});
            if (Renderer* back = plate->Get<Renderer>()) {
                back->SetSortingLayerName(std::string(layerName));
                // One step below the text in the same layer, so the plate is drawn behind it: a
                // text at order 5 puts its plate at 4.
                back->SetSortingOrder((renderer ? renderer->SortingOrder() : 0) - 1);
            }
        } else {
            plate->SetActive(false);
        }
    }
    // Only stored here; the motion begins in OnStart.
    _lingerDuration = lingerDuration;
    _effect = effect;
}

void FloatingText::OnStart()
{
    Tweens& tweens = GetEngine().GetTweens();
    Transform& transform = GetTransform();
    switch (_effect) {
    case Effect::none:
        // This effect skips the shrinking and disappears at once when the time is up.
        StartRoutine(DestroyAfter(Owner(), _lingerDuration));
        break;
    case Effect::punch:
        tweens.PunchScale(transform, {1.5f, 1.5f, 0}, 1.0f, 5, 1.0f).OnComplete([this] { RunEndSequence(); });
        break;
    case Effect::punch_soft:
        tweens.PunchScale(transform, {1.1f, 1.1f, 0}, 0.45f, 3, 1.0f).OnComplete([this] { RunEndSequence(); });
        break;
    case Effect::moveUp_stop_moveUp:
        // The steps run one after another. With a linger time of 1 s the whole life is 0.5 + 1.5 +
        // 0.5 + 1 + 0.2 = 3.7 s. Both heights are local y values, so the start height given to
        // Setup decides how far the first move travels.
        tweens.Sequence(Owner())
            .Append(tweens.LocalMoveY(transform, 0, 0.5f))
            .AppendInterval(1.5f)
            .Append(tweens.LocalMoveY(transform, 15, 0.5f))
            .OnComplete([this] { RunEndSequence(); });
        break;
    }
}

// Shared ending of the three animated effects, called when their motion completes, so the linger
// time is added to the motion and does not include it.
void FloatingText::RunEndSequence()
{
    Tweens& tweens = GetEngine().GetTweens();
    SceneObject& object = Owner();
    tweens.Sequence(object)
        .AppendInterval(_lingerDuration)
        .Append(tweens.ScaleTo(GetTransform(), {0, 0, 0}, 0.2f))
        .OnComplete([&object] { object.Destroy(); });
}

void FloatingText::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("background", background);
}

} // namespace qel
