/*
 * Leads from a request to prepare a battle to its start. Bus messages arrive in OnPrepare or
 * OnCampaign, which hand Activate the actions for the screen's buttons; Activate fills the one
 * screen instance created in OnStart and shows it. When the player chooses a deck, the action runs
 * PrepareDeck, which validates it, saves it if it has no id and remembers it as the last deck.
 * Only then does a ranked, training or campaign battle start, through a hook if one is set and
 * otherwise through the game flow. Since saving suspends, the start code tests its Ref to the
 * context again afterwards.
 */
#include "app/menu/prep/BattleContext.h"

#include "app/flow/GameController.h"
#include "app/flow/MatchmakingController.h"
#include "app/menu/IMenuShell.h"
#include "app/menu/PlayerProfileUI.h"
#include "app/menu/prep/PrepareForBattleUI.h"
#include "app/state/IDefaultLooks.h"
#include "app/state/decks/DeckHelper.h"
#include "app/state/decks/IDeck.h"
#include "bots/AIBotConfig.h"
#include "engine/core/Engine.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "foundation/core/GameContext.h"
#include "foundation/data/DataObjectDatabase.h"
#include "foundation/data/GameItemExtended.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/messaging/IMessagingCenter.h"
#include "foundation/storage/LocalStorage.h"
#include "net/holder/Player.h"
#include "rules/board/PlayerData.h"
#include "rules/cards/CardDescription.h"
#include "rules/presentation/IPlayerActions.h"
#include "ui/facade/UI.h"

#include <algorithm>
#include <exception>
#include <functional>

namespace qel {

namespace {
using StartAction = std::function<void(bool, const std::shared_ptr<IDeck>&)>;

// Through the player-action gate when there is one.
void ThroughGate(PlayerUIActions action, const std::function<void()>& handler)
{
    // Without a gate the handler runs synchronously, before this call returns.
    if (const std::shared_ptr<IPlayerActions> gate = Player::PlayerActions())
        gate->HandleAction(action, handler);
    else
        handler();
}

// The deck's main card, or its dearest card (ties: the rarer, then the catalogue's order of the
// card's id) when it has none; none for an empty deck.
const CardDescription* MainCardOf(const IDeck& deck)
{
    if (const CardDescription* main = deck.MainCard())
        return main;
    const auto& cards = deck.Cards();
    if (cards.empty())
        return nullptr;
    // With costs 3, 7 and 7 the two cards at 7 remain, and the higher rarity decides between them.
    // The empty case has to return earlier, since max_element would then give end(), which must
    // not be dereferenced.
    return *std::max_element(cards.begin(), cards.end(), [](const CardDescription* a, const CardDescription* b) {
        if (a->ManaCost() != b->ManaCost())
            return a->ManaCost() < b->ManaCost();
        if (a->Rarity() != b->Rarity())
            return a->Rarity() < b->Rarity();
        return a->UniqueKind() < b->UniqueKind();
    });
}

const AIBotConfig& DefaultBotConfig()
{
    // Static because the training start keeps a reference to it beyond the coroutine that asked
    // for it.
    static const AIBotConfig defaults;
    return defaults;
}
} // namespace

void BattleContext::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("screenTemplate", screenTemplate);
    visitor.Field("botConfig", botConfig);
}

void BattleContext::SetHooks(Hooks hooks)
{
    _hooks = std::move(hooks);
}

void BattleContext::ShowError(const std::string& text) const
{
    if (_hooks.showError)
        _hooks.showError(text);
    else
        UI::ShowError(text);
}

void BattleContext::OnStart()
{
    GameContext& context = GameContext::Instance();
    // Without a messaging centre at this moment the context stays unsubscribed, and no request
    // reaches it through the bus.
    if (context.Has<IMessagingCenter>()) {
        IMessagingCenter& bus = *context.Get<IMessagingCenter>();
        bus.Subscribe<PrepareForBattle>(this, &BattleContext::OnPrepare);
        bus.Subscribe<PrepareForCampaign>(this, &BattleContext::OnCampaign);
        _subscribed = true;
    }
    // A record with an empty id is treated like no record, so _lastDeck stays unset.
    if (auto record = LocalStorage::LoadData<Data>(LocalStorageKey); record && !record->lastDeck.empty())
        _lastDeck = record->lastDeck;
    if (!screenTemplate.Empty())
        if (SceneObject* screen = GetEngine().Instantiate(screenTemplate.path, &GetTransform())) {
            // The instance is created once and kept hidden until Activate shows it; later openings
            // reuse it with new data.
            screen->SetActive(false);
            _screen = Ref<PrepareForBattleUI>(screen->Get<PrepareForBattleUI>());
        }
}

void BattleContext::OnDestroyed()
{
    GameContext& context = GameContext::Instance();
    // The centre is looked up again instead of being kept from OnStart, because it may have left
    // the registry before this component.
    if (_subscribed && context.Has<IMessagingCenter>()) {
        IMessagingCenter& bus = *context.Get<IMessagingCenter>();
        bus.Unsubscribe<PrepareForBattle>(this, &BattleContext::OnPrepare);
        bus.Unsubscribe<PrepareForCampaign>(this, &BattleContext::OnCampaign);
    }
}

void BattleContext::OnPrepare(const PrepareForBattle&)
{
    // The screen keeps these actions after this method has returned, so they carry a Ref and test
    // it at each press.
    const Ref<BattleContext> self(this);
    Activate(
        [self](bool useCustomization, const std::shared_ptr<IDeck>& deck) {
            if (self)
                self->OnBattle(useCustomization, deck);
        },
        [self](bool useCustomization, const std::shared_ptr<IDeck>& deck) {
            if (self)
                self->OnTraining(useCustomization, deck);
        });
}

void BattleContext::OnCampaign(const PrepareForCampaign& message)
{
    const Ref<BattleContext> self(this);
    // The mission is copied, because the message is only borrowed for this call while the battle
    // starts after the player has chosen a deck.
    const std::any mission = message.Mission;
    // The campaign passes an empty training action as the second argument, which also clears the
    // one left by an earlier ordinary opening.
    Activate(
        [self, mission](bool useCustomization, const std::shared_ptr<IDeck>& deck) {
            if (!self)
                return;
            // The coroutine lambda captures nothing and takes everything as parameters: parameters
            // are copied into the coroutine's frame, whereas captures would die with the temporary
            // lambda at its first suspension.
            Spawn(MainThread(), [](Ref<BattleContext> self, std::any mission, bool useCustomization,
                                   std::shared_ptr<IDeck> deck) -> Task<void> {
                const bool ready = co_await self->PrepareDeck(deck);
                // The context may have been destroyed while the deck was being saved, so self is
                // tested before its customization and hooks are used.
                if (!ready || !self)
                    co_return;
                const BattleCustomization look = self->GetCustomization(useCustomization, *deck);
                if (self->_hooks.startCampaignBattle)
                    self->_hooks.startCampaignBattle(deck->Cards(), look, mission);
                else if (GameController* flow = GameController::Instance())
                    flow->StartCampaignBattle(deck->Cards(), look, mission);
            }(self, mission, useCustomization, deck));
        },
        {});
}

// Opens the preparation screen with the given actions. With no decks it reports an error and
// returns before touching the screen, so the previous actions and data stay in place.
void BattleContext::Activate(StartAction onBattle, StartAction onTraining)
{
    std::vector<std::shared_ptr<IDeck>> decks = DeckHelper::GetList();
    if (decks.empty()) {
        ShowError(LocalizationService::Instance().GetValue(NoDecksMessage));
        return;
    }
    PrepareForBattleUI* screen = _screen.Get();
    if (!screen)
        return;
    IMenuShell* shell = IMenuShell::Current();
    screen->battle = std::move(onBattle);
    screen->training = std::move(onTraining);
    // Taken before SetMode below, while the screen to return to is still the current one. Without
    // a shell the back action is empty.
    screen->back = shell ? shell->GetGoBackToCurrentScreenAction() : std::function<void()>{};
    // Installed only if nothing is set yet, so callbacks supplied earlier are kept. Both look the
    // flow up at each call and therefore hold no pointer to it.
    if (!screen->hasServerNotification) {
        screen->hasServerNotification = [] {
            const GameController* flow = GameController::Instance();
            return flow && flow->Matchmaking() && flow->Matchmaking()->HasServerNotification();
        };
        screen->serverNotification = [] {
            const GameController* flow = GameController::Instance();
            return flow && flow->Matchmaking() ? flow->Matchmaking()->GetCurrentServerNotification().value_or("")
                                               : std::string();
        };
    }

    // Every opening shows the list as it is now.
    std::vector<PrepareForBattleUI::Data> records;
    records.reserve(decks.size());
    std::int32_t selected = 0;
    for (std::size_t i = 0; i < decks.size(); ++i) {
        const IDeck& deck = *decks[i];
        // Finds the position of the last used deck: if its id is that of the third deck, selected
        // becomes 2. If the deck has since been deleted, or none is remembered, selected stays 0
        // and the first deck is chosen.
        if (_lastDeck && selected == 0 && !_lastDeck->empty() && deck.Id() == *_lastDeck)
            selected = static_cast<std::int32_t>(i);
        // Invalid decks are listed too; the last value marks them, and PrepareDeck refuses them if
        // one is chosen.
        records.push_back({decks[i], deck.Name(), MainCardOf(deck), PlayerProfileUI::AverageManaCost(deck.Cards()),
                           !deck.IsValid()});
    }
    // The data goes in before the index, which is a position in this new list.
    screen->SetData(std::move(records));
    screen->SetSelectedIndex(selected);
    // The shell switches modes with this object as the screen; without a shell the object is
    // simply activated.
    if (shell)
        shell->SetMode(MenuMode::PrepareForBattle, &screen->Owner());
    else
        screen->Owner().SetActive(true);
}

// Gives true only for a valid deck that has an id, and by then it is stored as the last deck. A
// null or invalid deck shows an error; a failed save gives false without a message from here.
Task<bool> BattleContext::PrepareDeck(std::shared_ptr<IDeck> deck)
{
    if (!deck) {
        ShowError("Something went really wrong - deck is null!");
        co_return false;
    }
    if (!deck->IsValid()) {
        ShowError(LocalizationService::Instance().GetValue(InvalidDeckMessage));
        co_return false;
    }
    if (deck->Id().empty()) {
        bool saved = true;
        try {
            // Writing back the deck's own cards changes nothing in it and serves to have it saved,
            // which should give it an id.
            co_await deck->SetCards(deck->Cards());
        } catch (const std::exception&) {
            saved = false;
        }
        if (!saved)
            co_return false;
    }
    // A save that did not throw is not enough: without an id there is nothing to search with or to
    // remember.
    if (deck->Id().empty())
        co_return false;
    // Done before the gate is asked, so the choice is remembered even if the battle does not
    // start.
    SaveLastDeck(deck->Id());
    co_return true;
}

void BattleContext::SaveLastDeck(const std::string& deckId)
{
    // The copy in memory serves the next Activate, since storage is read only in OnStart.
    _lastDeck = deckId;
    LocalStorage::SaveData(Data{deckId}, LocalStorageKey);
}

// Each part falls back on its own: a deck with just an avatar gives that avatar together with the
// default battleground and emotes. With useDeckCustomization false the deck's looks are ignored. A
// part with neither source stays empty.
BattleCustomization BattleContext::GetCustomization(bool useDeckCustomization, const IDeck& deck) const
{
    BattleCustomization look;
    look.name = Player::MyData().GetNameOnly();
    GameContext& context = GameContext::Instance();
    const IDefaultLooks* defaults = context.Has<IDefaultLooks>() ? context.Get<IDefaultLooks>() : nullptr;
    if (useDeckCustomization && deck.Avatar())
        look.avatar = deck.Avatar()->UniqueKind();
    else if (defaults)
        look.avatar = defaults->AvatarId();
    if (useDeckCustomization && deck.BattlegroundSkin())
        look.battlegroundSkin = deck.BattlegroundSkin()->UniqueKind();
    else if (defaults)
        look.battlegroundSkin = defaults->BattlegroundSkinId();
    // A list that is present but empty counts as the deck's choice, so the look then has no emotes
    // instead of the defaults.
    if (useDeckCustomization && deck.Emotes()) {
        for (const EmoteItem* emote : *deck.Emotes())
            look.emotes.push_back(emote->UniqueKind());
    } else if (defaults) {
        look.emotes = defaults->EmoteIds().value_or(std::vector<std::string>{});
    }
    return look;
}

void BattleContext::OnBattle(bool useCustomization, std::shared_ptr<IDeck> deck)
{
    Spawn(MainThread(), [](Ref<BattleContext> self, bool useCustomization, std::shared_ptr<IDeck> deck) -> Task<void> {
        // The first test covers a context already gone at the start, the last one a context
        // destroyed while PrepareDeck was waiting.
        if (!self || !co_await self->PrepareDeck(deck) || !self)
            co_return;
        // The search takes only the id, so the gate's handler holds a copy of that rather than the
        // deck; it is read now because saving may just have assigned it.
        const std::string id = deck->Id();
        ThroughGate(PlayerUIActions::BattleButton, [self, useCustomization, id] {
            if (!self)
                return;
            if (self->_hooks.findMatch)
                self->_hooks.findMatch(useCustomization, id);
            else if (GameController* flow = GameController::Instance(); flow && flow->Matchmaking())
                flow->Matchmaking()->FindMatch(useCustomization, id);
        });
    }(Ref<BattleContext>(this), useCustomization, std::move(deck)));
}

void BattleContext::OnTraining(bool useCustomization, std::shared_ptr<IDeck> deck)
{
    Spawn(MainThread(), [](Ref<BattleContext> self, bool useCustomization, std::shared_ptr<IDeck> deck) -> Task<void> {
        if (!self || !co_await self->PrepareDeck(deck) || !self)
            co_return;
        // An empty name skips the lookup; a name that finds no entry ends at the same default
        // configuration.
        const AIBotConfig* config = self->botConfig.empty() ? nullptr
                                                             : DataObjectDatabase::GetItem<AIBotConfig>(self->botConfig);
        const AIBotConfig& bot = config ? *config : DefaultBotConfig();
        // Unlike the ranked start, this handler keeps the deck itself, because a bot battle is
        // started with its cards and not with an id.
        ThroughGate(PlayerUIActions::BotBattleButton, [self, useCustomization, deck, &bot] {
            if (!self)
                return;
            // The look is taken when the start runs.
            const BattleCustomization look = self->GetCustomization(useCustomization, *deck);
            if (self->_hooks.startBotBattle)
                self->_hooks.startBotBattle(deck->Cards(), look, bot);
            else if (GameController* flow = GameController::Instance())
                flow->StartBotBattle(deck->Cards(), look, bot);
        });
    }(Ref<BattleContext>(this), useCustomization, std::move(deck)));
}

} // namespace qel
