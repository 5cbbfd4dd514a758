#include "battle/view/CardUI.h"

#include "engine/scene/Transform.h"
#include "rules/cards/Card.h"

namespace qel {

Card* CardUI::AttachedCard() const
{
    return EntityAs<Card>(GameEntity());
}

void CardUI::SetLocalPosition(glm::vec3 position, glm::vec3 rotation, glm::vec3 scale)
{
    Transform& transform = GetTransform();
    transform.SetLocalPosition(position);
    transform.SetLocalEulerAngles(rotation);
    transform.SetLocalScale(scale);
}

std::string CardUI::ToString() const
{
    const std::string base = GameEntityUI::ToString();
    return base.substr(0, base.size() - 1) + " CardState=" + std::to_string(static_cast<int>(_cardState)) + ")";
}

} // namespace qel
