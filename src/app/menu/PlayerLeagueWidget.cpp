/*
 * Polls the player's rating and the rating tiers each frame and writes the result into the panel's
 * objects, so it needs no change events. With a goal ahead it shows the reward slots and a partial
 * bar; with none left it shows a full bar and the league title instead. Parts whose reference is
 * not set are skipped.
 */
#include "app/menu/PlayerLeagueWidget.h"

#include "app/menu/IMenuShell.h"
#include "app/menu/RatingTiersController.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/ITextComponent.h"
#include "engine/views/ISpriteView.h"
#include "foundation/data/GameItem.h"
#include "net/holder/Player.h"
#include "ui/controls/Button.h"
#include "ui/controls/IconCountItem_Canvas.h"
#include "ui/progress/ProgressBar.h"

namespace qel {

namespace {
void SetTextOf(SceneObject* object, const std::string& text)
{
    if (ITextComponent* label = object ? object->Get<ITextComponent>() : nullptr)
        label->SetText(text);
}

void SetShown(SceneObject* object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

void ShowRewards(SceneObject& canvas, const RatingTier& goal)
{
    Transform& transform = canvas.GetTransform();
    for (std::int32_t i = 0; i < transform.ChildCount(); ++i) {
        SceneObject& slot = transform.GetChild(i)->Owner();
        const auto index = static_cast<std::size_t>(i);
        // Slots are reused from one goal to the next: with three slots and two rewards the third
        // is hidden, and a later goal with three rewards shows it again. Rewards beyond the number
        // of slots are not shown.
        if (index >= goal.reward.size()) {
            slot.SetActive(false);
            continue;
        }
        slot.SetActive(true);
        const GameItemCount& reward = goal.reward[index];
        if (IconCountItem_Canvas* item = slot.Get<IconCountItem_Canvas>()) {
            item->SetCount(reward.Count());
            const GameItem* catalogue = reward.GetItem<GameItem>();
            if (SceneObject* icon = item->Icon().Get())
                if (ISpriteView* view = icon->Get<ISpriteView>())
                    view->ShowSprite(AssetPath{catalogue ? catalogue->Icon() : std::string()});
        }
    }
}
} // namespace

void PlayerLeagueWidget::OnWake()
{
    if (Button* claim = claimButton ? claimButton->Get<Button>() : nullptr)
        claim->ClickEvent = [] { IMenuShell::SetScreenMode(MenuMode::RatingRewards); };
}

void PlayerLeagueWidget::OnFrame()
{
    const int rating = Player::MyData().Rating();
    SetTextOf(ratingText.Get(), std::to_string(rating));
    SetShown(ratingText.Get(), rating >= 0);
    // Hidden first on each frame; only the branch without a goal shows it again, and only when
    // there is a league to name.
    SetShown(leagueText.Get(), false);

    RatingTiersController* tiers = RatingTiersController::Current();
    // Without a tiers controller the bar, rewards, icon and claim button keep the state they last
    // had.
    if (!tiers)
        return;
    const RatingTiersController::Progress progress = tiers->GetProgress();
    ProgressBar* bar = progressBar.Get();
    if (const RatingTier* goal = progress.currentGoal) {
        if (SceneObject* canvas = itemsCanvas.Get()) {
            ShowRewards(*canvas, *goal);
            canvas->SetActive(true);
        }
        if (bar) {
            // Value and maximum are both counted from the last goal reached: a rating of 130
            // between goals at 100 and 150 gives 30 out of 50.
            bar->SetValue(static_cast<float>(rating - progress.lastGetGoalRating));
            bar->SetMaximum(static_cast<float>(goal->rating - progress.lastGetGoalRating));
        }
    } else {
        if (bar) {
            // One out of one draws a full bar, and avoids a maximum of zero.
            bar->SetValue(1);
            bar->SetMaximum(1);
        }
        if (progress.currentLeague) {
            SetTextOf(leagueText.Get(), progress.currentLeague->Title());
            SetShown(leagueText.Get(), true);
        }
        SetShown(itemsCanvas.Get(), false);
    }
    // Applies with or without a goal; when there is no league the icon is left as it was.
    if (progress.currentLeague)
        if (ISpriteView* icon = leagueIcon ? leagueIcon->Get<ISpriteView>() : nullptr)
            icon->ShowSprite(AssetPath{progress.currentLeague->image});
    SetShown(claimButton.Get(), progress.availableRewardsCount > 0);
}

void PlayerLeagueWidget::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("ratingText", ratingText);
    visitor.Field("progressBar", progressBar);
    visitor.Field("itemsCanvas", itemsCanvas);
    visitor.Field("claimButton", claimButton);
    visitor.Field("leagueIcon", leagueIcon);
    visitor.Field("leagueText", leagueText);
}

} // namespace qel
