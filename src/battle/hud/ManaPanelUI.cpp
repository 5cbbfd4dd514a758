/*
 * Shows a hero's mana with a forecast for the next turn, and hides the panel while there is no
 * hero or no round. Start, board attachment and board events all lead to ToggleAndRefresh, which
 * settles visibility and then refreshes; OnRefresh fills the labels from GetManaStats, which also
 * feeds the tooltip. The text of `current` doubles as the memory of the last mana shown, so the
 * change must be worked out before that label is rewritten.
 */
#include "battle/hud/ManaPanelUI.h"

#include "battle/board/BoardUIConfig.h"
#include "battle/view/IBoardUI.h"
#include "engine/text/ITextStyle.h"
#include "battle/view/PlayerUI.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/ITextComponent.h"
#include "foundation/core/Log.h"
#include "foundation/localization/CompositeFormat.h"
#include "rules/board/Board.h"
#include "rules/board/Hero.h"
#include "rules/board/ManaPoolData.h"
#include "rules/board/Turn.h"
#include "ui/facade/FloatingText.h"
#include "ui/facade/UIGameInfo.h"
#include "ui/progress/Tooltip.h"

#include <algorithm>
#include <charconv>

namespace qel {

namespace {

ITextComponent* TextOf(const Ref<SceneObject>& object)
{
    return object ? object->GetInChildren<ITextComponent>(true) : nullptr;
}

void SetText(const Ref<SceneObject>& object, const std::string& text)
{
    if (ITextComponent* label = TextOf(object))
        label->SetText(text);
}

} // namespace

void ManaPanelUI::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("current", current);
    visitor.Field("next", next);
    visitor.Field("nextMax", nextMax);
    visitor.Field("nextNormalColor", nextNormalColor);
    visitor.Field("nextOverflowColor", nextOverflowColor);
}

// A hero set explicitly wins. Otherwise the parent panel is asked on every call, so a hero
// attached there later is picked up without notice.
Hero* ManaPanelUI::GetHero() const
{
    if (_hero)
        return _hero;
    const PlayerUI* panel = GetParent<PlayerUI>();
    return panel ? panel->AttachedHero() : nullptr;
}

void ManaPanelUI::OnWake()
{
    Widget::OnWake();
    // The panel holds the only lasting shared reference, so once it is gone the board handlers
    // fail to lock their weak copies and do nothing.
    _token = std::make_shared<ManaPanelUI*>(this);
    Owner().SetActive(false);
    SetText(current, "");
    if (auto* tooltip = Owner().Get<ComponentWithTooltip>())
        tooltip->AssignTextProvider([this](const std::string& text) { return GetTooltip(text); });
}

void ManaPanelUI::OnStart()
{
    Widget::OnStart();
    ToggleAndRefresh();
}

void ManaPanelUI::OnEvent(const std::string& eventName)
{
    if (eventName != "BoardAttached")
        return;
    UI::IBoardUI* view = UI::BoardUI();
    if (Board* board = view ? view->AttachedBoard() : nullptr) {
        std::weak_ptr<ManaPanelUI*> token = _token;
        // The last number of the key tells this panel's two subscriptions apart: 0 for mana
        // changes, 1 for turn starts.
        board->Events.ManaChanged.Subscribe(BoardEvents::HandlerKey{this, nullptr, 0}, [token](Hero* const& hero) {
            if (auto t = token.lock(); t && *t)
                (*t)->OnManaChanged(hero);
        });
        // Round 1 begins with a turn start that changes only the first player's mana; the other
        // panel shows from that start too.
        board->Events.TurnStart.Subscribe(BoardEvents::HandlerKey{this, nullptr, 1}, [token](const std::vector<Card*>&) {
            if (auto t = token.lock(); t && *t)
                (*t)->ToggleAndRefresh();
        });
    }
    ToggleAndRefresh();
}

void ManaPanelUI::OnManaChanged(Hero* hero)
{
    // The event reports either hero's change, so the other side's is filtered out.
    if (hero == GetHero())
        ToggleAndRefresh();
}

void ManaPanelUI::ToggleAndRefresh()
{
    Hero* hero = GetHero();
    if (hero == nullptr) {
        Log::Info(Owner().Name() + " ManaPanalUI.ToggleAndRefresh Hide");
        Owner().SetActive(false);
        return;
    }
    Board* board = hero->PlayerBoard();
    bool visible = board->GetTurn().CurrentRound() > 0;
    if (hero == board->Player2Hero()) {
        UI::IBoardUI* view = UI::BoardUI();
        if (view && !view->Config().ShowPlayer2Mana)
            visible = false;
    }
    Log::Info(Owner().Name() + " ManaPanalUI.ToggleAndRefresh " + hero->ToString() + " " + (visible ? "True" : "False"));
    // Activation has to come before Refresh, because OnRefresh returns early while the object is
    // inactive.
    Owner().SetActive(visible);
    if (visible)
        Refresh(false, REFRESH_FLAG_ALL);
}

void ManaPanelUI::OnRefresh()
{
    Hero* hero = GetHero();
    if (hero == nullptr || !Owner().ActiveInHierarchy())
        return;
    const int mana = hero->GetManaPool().CurrentMana();
    AnimateChange(mana);
    SetText(current, std::to_string(mana));
    const ManaStats stats = GetManaStats();
    SetText(next, std::to_string(stats.nextTurnMana));
    SetText(nextMax, std::to_string(stats.nextTurnMaxMana));
    if (auto* label = dynamic_cast<ITextStyle*>(TextOf(next)))
        label->SetTextColour(stats.nextTurnMaxMana < stats.nextTurnMana ? nextOverflowColor : nextNormalColor);
}

void ManaPanelUI::AnimateChange(int mana)
{
    ITextComponent* label = TextOf(current);
    if (label == nullptr)
        return;
    const std::string& shown = label->Text();
    int old = mana;
    // The whole text must parse as a number. Otherwise, even after a partial parse such as "5/",
    // old is set back to mana and no change is floated.
    const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), old);
    if (error != std::errc() || end != shown.data() + shown.size())
        old = mana;
    if (old == mana)
        return;
    // With 5 shown and 3 now the change is -2, and to_string supplies the minus; only gains need a
    // sign added.
    const int change = mana - old;
    const std::string text = change > 0 ? "+" + std::to_string(change) : std::to_string(change);
    // A board shown without the game-info object (a headless check) floats nothing.
    if (UIGameInfo::current)
        FloatingText::LaunchBattleStat(text, Colour{0, 0, 1, 1}, GetTransform().Position(), 0.0f);
}

ManaPanelUI::ManaStats ManaPanelUI::GetManaStats() const
{
    ManaStats stats;
    Hero* hero = GetHero();
    if (hero == nullptr)
        return stats;
    const Turn& turn = hero->PlayerBoard()->GetTurn();
    const bool first = hero == turn.FirstHero();
    // The round whose gains the hero receives next. In round 3 the first hero looks to round 4 at
    // all times; the second looks to round 3 while waiting for its turn and to round 4 once that
    // turn is running.
    const int round = turn.CurrentRound() + (turn.IsCurrentTurnFor(hero) || first ? 1 : 0);
    const ManaPool& pool = hero->GetManaPool();
    int gain = 0;
    int maxGain = 0;
    if (const ManaPoolData* data = pool.Data()) {
        const ManaGainRound& gains = data->GetGainsForRound(round);
        gain = gains.mana + (first ? 0 : gains.secondPlayerBonusMana);
        maxGain = gains.maxMana + (first ? 0 : gains.secondPlayerBonusMaxMana);
    }
    stats.manaGain = gain;
    // Left uncapped so that the overflow can be seen. With 6 of 7 mana, a gain of 3 and a maximum
    // gain of 1 this is 9 against 8: the label shows 9 in the overflow colour, while the tooltip
    // caps it at 8.
    stats.nextTurnMana = pool.CurrentMana() + gain;
    stats.nextTurnMaxMana = pool.MaximumMana() + maxGain;
    return stats;
}

std::string ManaPanelUI::GetTooltip(const std::string& text) const
{
    const ManaStats stats = GetManaStats();
    const Hero* hero = GetHero();
    const int mana = hero ? hero->GetManaPool().CurrentMana() : 0;
    // A text that cannot be formatted is logged and shown unfilled, so the exception does not
    // reach the tooltip's caller.
    try {
        return Format(text, mana, std::min(stats.nextTurnMana, stats.nextTurnMaxMana), stats.nextTurnMaxMana, stats.manaGain);
    } catch (const std::exception& error) {
        Log::Warning(std::string("ManaPanelUI tooltip: ") + error.what());
        return text;
    }
}

} // namespace qel
