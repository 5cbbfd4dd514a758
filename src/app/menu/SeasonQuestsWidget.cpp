/*
 * Polls the current season-quest service on each frame and rebuilds the panel from its answers,
 * keeping no quest state of its own. Each frame settles the claim button first, then the quest,
 * then the quest's awards, and stops at the first of these steps that has no data. The click
 * handler set on waking looks the service up again at the time of the click.
 */
#include "app/menu/SeasonQuestsWidget.h"

#include "app/menu/IMenuShell.h"
#include "app/menu/SeasonQuestsController.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/LocalizeTextComponent.h"
#include "engine/views/ISpriteView.h"
#include "foundation/data/GameItem.h"
#include "foundation/localization/LocalizationUtility.h"
#include "ui/controls/Button.h"
#include "ui/controls/IconCountItem_Canvas.h"
#include "ui/progress/ProgressBar.h"

namespace qel {

namespace {
void SetShown(SceneObject* object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

void ShowAward(IconCountItem_Canvas* item, const GameItemCount& award)
{
    if (!item)
        return;
    // The count is set even when the item has no catalogue entry; the icon then gets an empty
    // sprite path.
    item->SetCount(award.Count());
    const GameItem* catalogue = award.GetItem<GameItem>();
    if (SceneObject* icon = item->Icon().Get())
        if (ISpriteView* view = icon->Get<ISpriteView>())
            view->ShowSprite(AssetPath{catalogue ? catalogue->Icon() : std::string()});
}
} // namespace

void SeasonQuestsWidget::OnWake()
{
    if (Button* claim = claimButton ? claimButton->Get<Button>() : nullptr)
        claim->ClickEvent = [] {
            // The flag is raised before the mode switch, so it is already set when the season
            // screen opens.
            if (SeasonQuestsController* quests = SeasonQuestsController::Current())
                quests->UpdateScreenScroll = true;
            IMenuShell::SetScreenMode(MenuMode::SeasonQuests);
        };
}

void SeasonQuestsWidget::OnFrame()
{
    const SeasonQuestsController* quests = SeasonQuestsController::Current();
    if (!quests)
        return;
    // Settled before the quest is looked at, so rewards can be claimed even when there is no
    // current quest.
    const bool claimable = quests->RewardsCount() > 0;
    SetShown(claimButton.Get(), claimable);
    // Hidden by default; it comes back below only when both awards are found and nothing is
    // claimable.
    SetShown(rewardsCanvas.Get(), false);
    ProgressBar* bar = progressBar.Get();
    const std::optional<SeasonQuestsController::Quest> quest = quests->CurrentQuest();
    if (!quest) {
        // A value of 1 out of 1 draws a full bar when no quest is left to measure.
        if (bar) {
            bar->SetMaximum(1);
            bar->SetValue(1);
        }
        SetShown(seasonInfo.Get(), false);
        SetShown(loadingText.Get(), true);
        return;
    }
    const auto& awards = quests->Awards();
    const auto base = awards.find(quest->baseAwardId);
    const auto battlepass = awards.find(quest->battlepassAwardId);
    // Both lookups must succeed before either iterator is read below.
    if (base == awards.end() || battlepass == awards.end())
        return;
    if (!claimable) {
        ShowAward(baseAwardCanvas.Get(), base->second);
        ShowAward(battlepassAwardCanvas.Get(), battlepass->second);
        SetShown(rewardsCanvas.Get(), true);
    }
    if (bar) {
        bar->SetValue(static_cast<float>(quest->progress));
        bar->SetMaximum(static_cast<float>(quest->count));
    }
    if (LocalizeTextComponent* level = levelText.Get()) {
        // The day counts from 0 and is shown from 1: day 0 reads "1".
        const FormatArg args[] = {FormatArg(std::to_string(quest->day + 1))};
        level->Format(args);
    }
    if (LocalizeTextComponent* season = seasonNameText.Get()) {
        const FormatArg args[] = {FormatArg(LocalizationUtility::LocalizeKey(quests->SeasonDisplayName()))};
        season->Format(args);
    }
    // Undoes the switch to the loading text made by a frame that had no quest.
    SetShown(seasonInfo.Get(), true);
    SetShown(loadingText.Get(), false);
}

void SeasonQuestsWidget::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("progressBar", progressBar);
    visitor.Field("claimButton", claimButton);
    visitor.Field("baseAwardCanvas", baseAwardCanvas);
    visitor.Field("battlepassAwardCanvas", battlepassAwardCanvas);
    visitor.Field("levelText", levelText);
    visitor.Field("seasonNameText", seasonNameText);
    visitor.Field("loadingText", loadingText);
    visitor.Field("seasonInfo", seasonInfo);
    visitor.Field("rewardsCanvas", rewardsCanvas);
}

} // namespace qel
