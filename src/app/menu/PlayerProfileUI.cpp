/*
 * Fetches another player's profile, switches the menu to the profile screen and fills that screen
 * in. RetrieveAndShow drives the sequence: it loads under a loading indicator, changes the mode,
 * finds this component on the new screen and gives it the back action and the profile.
 * AttachProfile keeps the profile and redraws at once, and the copy button later reads the same
 * kept profile. The copying itself is done by a function installed through SetDeckCopier and
 * shared by all instances.
 */
#include "app/menu/PlayerProfileUI.h"

#include "app/menu/IMenuShell.h"
#include "app/menu/RatingTiersController.h"
#include "app/state/PlayerDataController.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/ITextComponent.h"
#include "engine/text/LocalizeTextComponent.h"
#include "engine/views/ISpriteView.h"
#include "foundation/data/DataObjectDatabase.h"
#include "foundation/data/GameItemExtended.h"
#include "foundation/localization/LocalizationUtility.h"
#include "rules/cards/CardDescription.h"
#include "ui/controls/Button.h"
#include "ui/loading/Loading.h"

#include <cstdint>
#include <exception>

namespace qel {

namespace {

PlayerProfileUI::DeckCopier& Copier()
{
    // Empty until SetDeckCopier is called; until then CopyDeck does nothing.
    static PlayerProfileUI::DeckCopier copier;
    return copier;
}

void SetTextOf(SceneObject* object, const std::string& text)
{
    if (ITextComponent* label = object ? object->Get<ITextComponent>() : nullptr)
        label->SetText(text);
}

void ShowSprite(SceneObject* object, const std::string& sprite)
{
    if (ISpriteView* view = object ? object->Get<ISpriteView>() : nullptr)
        view->ShowSprite(AssetPath{sprite});
}

void FormatNumber(LocalizeTextComponent* text, int value)
{
    if (!text)
        return;
    const FormatArg args[] = {FormatArg(std::to_string(value))};
    text->Format(args);
}

} // namespace

void PlayerProfileUI::SetDeckCopier(DeckCopier copier)
{
    Copier() = std::move(copier);
}

Task<void> PlayerProfileUI::RetrieveAndShow(const void* loadingOwner, std::string userId, int place)
{
    Loading::Show(loadingOwner, "Loading");
    // The failure is kept and rethrown at the end, so the loading indicator is hidden on both
    // paths and the awaiting caller still gets the exception.
    std::exception_ptr failure;
    try {
        auto fetch = PlayerDataController::GetPlayerProfile(std::move(userId));
        std::shared_ptr<PlayerProfile> profile = co_await std::move(fetch);
        // The rank comes from the caller's `place`, and must be set before AttachProfile, which
        // draws it.
        profile->UpdateRank(place);
        if (IMenuShell* shell = IMenuShell::Current()) {
            // Taken before SetMode: the action restores the screen current at the time it is made,
            // which afterwards would be the profile itself.
            std::function<void()> back = shell->GetGoBackToCurrentScreenAction();
            shell->SetMode(MenuMode::PlayerProfile);
            // The mode switch may leave another shell current or none, so the pointer is checked
            // against Current before it is used again. Without a matching screen the profile is
            // dropped.
            SceneObject* screen = IMenuShell::Current() == shell ? shell->Screen() : nullptr;
            if (PlayerProfileUI* ui = screen ? screen->Get<PlayerProfileUI>() : nullptr) {
                ui->SetBackAction(std::move(back));
                ui->AttachProfile(std::move(profile));
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    Loading::Hide(loadingOwner);
    if (failure)
        std::rethrow_exception(failure);
}

void PlayerProfileUI::OnWake()
{
    if (Button* copy = copyDeckButton.Get())
        copy->ClickEvent = [this] { CopyDeck(); };
}

void PlayerProfileUI::SetBackAction(std::function<void()> action)
{
    if (Button* back = backButton.Get())
        back->ClickEvent = std::move(action);
}

void PlayerProfileUI::AttachProfile(std::shared_ptr<PlayerProfile> profile)
{
    // Stored before drawing, because UpdateUIFromProfile reads the member and not an argument.
    _attachedProfile = std::move(profile);
    UpdateUIFromProfile();
}

std::string PlayerProfileUI::AverageManaCost(const std::optional<std::vector<const CardDescription*>>& deck)
{
    if (!deck || deck->empty())
        return "?";
    // Tenths of the mean, halves rounded up as a person rounds (2.25 reads "2.3"); "%.1f" of the
    // double would round an exact half to even.
    std::uint64_t total = 0;
    for (const CardDescription* card : *deck)
        total += card ? card->ManaCost() : 0;
    const std::uint64_t count = deck->size();
    // Integer form of ten times the mean plus one half, rounded down. Costs 2, 2, 2 and 3 give a
    // total of 9 over 4 cards: (180 + 4) / 8 is 23, which reads "2.3".
    const std::uint64_t tenths = (total * 20 + count) / (2 * count);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

void PlayerProfileUI::UpdateUIFromProfile()
{
    const PlayerProfile* profile = _attachedProfile.get();
    if (!profile)
        return;
    const auto* avatarItem = DataObjectDatabase::GetItem<AvatarItem>(profile->AvatarId());
    // An avatar id that the database does not know still reaches ShowSprite, with an empty path,
    // so the avatar of a profile shown earlier is not kept.
    ShowSprite(avatar.Get(), avatarItem ? avatarItem->Icon() : std::string());
    SetTextOf(playerName.Get(), PlayerData::ExtractNameWithoutServerData(profile->Data().Name()));
    FormatNumber(playerWins.Get(), profile->WinCount());
    FormatNumber(playerTopRating.Get(), profile->MaxRating());
    FormatNumber(playerCurrentRating.Get(), profile->Data().Rating());
    FormatNumber(playerCardCount.Get(), profile->CollectedCards());
    FormatNumber(playerRank.Get(), profile->Rank());
    // A profile without a best deck sets an empty list, which clears the cards of the one shown
    // before; its average then reads "?".
    if (auto* deck = bestDeck.Get())
        deck->SetData(profile->BestDeck().value_or(std::vector<const CardDescription*>{}));
    SetTextOf(bestDeckAvgManaCost.Get(), AverageManaCost(profile->BestDeck()));

    // Below every bound: the first league; no leagues at all: no name and no icon.
    const RatingTier* league = nullptr;
    if (const RatingTiersController* tiers = RatingTiersController::Current()) {
        league = tiers->GetLeagueFromRating(profile->Data().Rating());
        if (!league && !tiers->GetLeagues().empty())
            league = tiers->GetLeagues().front();
    }
    SetTextOf(leagueName.Get(), league ? league->Title() : std::string());
    if (SceneObject* icon = leagueIcon.Get()) {
        // Set both ways on each redraw, since the same screen may show a profile with a league
        // after one without.
        icon->SetActive(league != nullptr);
        if (league)
            ShowSprite(icon, league->image);
    }
}

void PlayerProfileUI::CopyDeck()
{
    const PlayerProfile* profile = _attachedProfile.get();
    // Needs both an attached profile and an installed copier, so a click before either is there
    // has no effect.
    if (!profile || !Copier())
        return;
    // The deck's name is built from the owner's name as displayed, without the server data that
    // the raw name can carry.
    const std::string owner = PlayerData::ExtractNameWithoutServerData(profile->Data().Name());
    Copier()(profile->BestDeck().value_or(std::vector<const CardDescription*>{}),
             LocalizationUtility::LocalizeKey(PlayerDeckName, owner));
}

void PlayerProfileUI::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("avatar", avatar);
    visitor.Field("playerName", playerName);
    visitor.Field("playerWins", playerWins);
    visitor.Field("playerTopRating", playerTopRating);
    visitor.Field("playerRank", playerRank);
    visitor.Field("playerCurrentRating", playerCurrentRating);
    visitor.Field("playerCardCount", playerCardCount);
    visitor.Field("leagueName", leagueName);
    visitor.Field("bestDeckAvgManaCost", bestDeckAvgManaCost);
    visitor.Field("leagueIcon", leagueIcon);
    visitor.Field("bestDeck", bestDeck);
    visitor.Field("copyDeckButton", copyDeckButton);
    visitor.Field("backButton", backButton);
}

} // namespace qel
