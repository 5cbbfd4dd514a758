/*
 * Turns a user message into a short-lived emote bubble. The message's id is resolved to a picture
 * path, a bubble is instantiated from the template, placed, scaled and given the picture, and a
 * tween sequence then runs its whole life. Nothing is kept about a running bubble, so muting
 * affects later messages only.
 */
#include "battle/emotes/EmoteComponent.h"

#include "battle/emotes/EmoteCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/tweens/Tweens.h"
#include "engine/views/ISpriteView.h"
#include "foundation/data/GameItemExtended.h"
#include "net/holder/MatchInfoData.h"

#include <algorithm>

namespace qel {

void EmoteComponent::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("spawnPoint", spawnPoint);
    visitor.Field("emoteTemplate", emoteTemplate);
    visitor.Field("exhibitSeconds", exhibitSeconds);
    visitor.Field("randomX", randomX);
    visitor.Field("randomY", randomY);
    visitor.Field("appearScale", appearScale);
    visitor.Field("appearPunchScale", appearPunchScale);
    visitor.Field("appearDuration", appearDuration);
    visitor.Field("appearVibrato", appearVibrato);
    visitor.Field("appearElasticity", appearElasticity);
    visitor.Field("hideDuration", hideDuration);
}

void EmoteComponent::OnWake()
{
    _mute = false;
    _random.seed(std::random_device{}());
}

void EmoteComponent::Show(const UserMessage& message)
{
    const EmoteItem* item = EmoteCatalogue::Find(message.emote);
    if (!_mute && item != nullptr)
        ShowEmote(AssetPath{item->animation});
}

void EmoteComponent::ShowEmote(const AssetPath& sprite)
{
    if (emoteTemplate.Empty())
        return;
    Transform* parent = spawnPoint ? &spawnPoint->GetTransform() : &GetTransform();
    SceneObject* bubble = GetEngine().Instantiate(emoteTemplate.path, parent);
    if (bubble == nullptr)
        return;
    // A zero or negative range gives no offset; the check also keeps the distribution's lower
    // bound from exceeding its upper one, which the standard requires.
    auto scatter = [this](float range) {
        return range > 0 ? std::uniform_real_distribution<float>(-range, range)(_random) : 0.0f;
    };
    Transform& transform = bubble->GetTransform();
    const float x = scatter(randomX);
    const float y = scatter(randomY);
    transform.SetLocalPosition({x, y, 0.0f});
    transform.SetLocalScale(glm::vec3(appearScale));
    // Searches the subtrees of the direct children in order and fills only the first sprite view
    // found; a view on the bubble's root is not considered.
    for (std::int32_t i = 0; i < transform.ChildCount(); ++i)
        if (auto* picture = transform.GetChild(i)->Owner().GetInChildren<ISpriteView>(true)) {
            picture->ShowSprite(sprite);
            break;
        }
    // The rest between punch and shrink is what the two leave of the total: with 2.0 s shown, 0.6
    // s punch and 0.4 s shrink it is 1.0 s, and with the default 1.0 s it is none. A total shorter
    // than punch plus shrink is clamped to no rest, so the bubble then lives for the sum of those
    // two.
    Tweens& tweens = GetEngine().GetTweens();
    tweens.Sequence(*bubble)
        .Append(tweens.PunchScale(transform, glm::vec3(appearPunchScale), appearDuration, appearVibrato,
                                  appearElasticity))
        .AppendInterval(std::max(0.0f, exhibitSeconds - appearDuration - hideDuration))
        .Append(tweens.ScaleTo(transform, glm::vec3(0.0f), hideDuration))
        .OnComplete([bubble] { bubble->Destroy(); });
}

} // namespace qel
