/*
 * Carries a picked emote from the panel to the battle server and to the hero's bubble, and fills
 * that panel from a player's customization. The subscription to the panel's press event lasts from
 * wake to destruction, with the panel handle and the token kept in between. In the other
 * direction, emote ids are resolved through the catalogue and become the panel's element data.
 */
#include "battle/emotes/BattleEmoteUI.h"

#include "battle/emotes/EmoteCatalogue.h"
#include "battle/emotes/EmotePanelUI.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "foundation/data/GameItemExtended.h"
#include "foundation/json/JsonRecord.h"
#include "net/holder/MatchInfoData.h"
#include "net/holder/Player.h"
#include "rules/protocol/IBattleServerInterface.h"

namespace qel {

BattleEmoteUI::~BattleEmoteUI() = default;

void BattleEmoteUI::VisitFields(FieldVisitor& visitor) { visitor.Field("hero", hero); }

void BattleEmoteUI::OnWake()
{
    if (auto* panel = Owner().Get<EmotePanelUI>()) {
        _panel = Ref<EmotePanelUI>(panel);
        _subscription = panel->OnPress.Subscribe([this](const std::string& id) { OnEmoteSelect(id); });
    }
}

void BattleEmoteUI::OnDestroyed()
{
    // The panel may have been destroyed earlier; its handle then tests false and no token is
    // handed back.
    if (_panel && _subscription != 0)
        _panel->OnPress.Unsubscribe(_subscription);
    _subscription = 0;
}

void BattleEmoteUI::OnEmoteSelect(const std::string& id)
{
    UserMessage message;
    message.emote = id;
    if (auto server = Player::BattleServer())
        server->SendUserMessage(JsonRecord::Serialize(message), nullptr);
    if (hero)
        hero->ShowUserMessage(message);
}

void EmoteCustomization::VisitFields(FieldVisitor& visitor) { visitor.Field("emote", emote); }

void EmoteCustomization::Apply(const BattleCustomization& customization)
{
    if (!emote)
        return;
    std::vector<EmoteElementData> elements;
    for (const std::string& id : customization.emotes)
        if (const EmoteItem* item = EmoteCatalogue::Find(id))
            elements.push_back({id, AssetPath{item->animation}});
    // Ids without a catalogue item were dropped above, so a look holding only such ids hides the
    // panel too.
    emote->Owner().SetActive(!elements.empty());
    emote->SetData(std::move(elements));
}

} // namespace qel
