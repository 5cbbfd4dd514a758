/*
 * Wires the popup's controls to the player settings, the battle server, the tutorial, support and
 * Google Play. OnWake binds the clicks and picks which buttons are offered, OnEnabled copies
 * stored settings into the controls, and OnFrame copies the check boxes back, so OnEnabled has to
 * come before the first OnFrame. The tutorial and the message bus are looked up at the moment of
 * use, while the support notification is kept from OnStart. A control or service that is absent
 * just makes its step do nothing.
 */
#include "app/popups/SettingsPopupUI.h"

#include "app/settings/PlayerGameSettings.h"
#include "app/state/ISupportNotification.h"
#include "app/state/ITutorialControl.h"
#include "battle/view/IBoardUI.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "foundation/core/GameContext.h"
#include "foundation/localization/LocalizationUtility.h"
#include "foundation/messaging/IMessagingCenter.h"
#include "net/auth/AuthenticationProvider.h"
#include "net/holder/Player.h"
#include "platform/signin/GooglePlayPlatform.h"
#include "rules/protocol/IBattleServerInterface.h"
#include "ui/controls/Button.h"
#include "ui/controls/ToggleButton.h"
#include "ui/windows/WindowsUI.h"

namespace qel {

namespace {

// The query lives in a function-local static, so it is constructed on first use and can be set
// from another file's static initialisation.
std::function<bool()>& InBattleQuery()
{
    static std::function<bool()> query;
    return query;
}

bool InBattle()
{
    // An empty std::function tests false, which is how a cleared query falls back to looking for
    // the board view.
    return InBattleQuery() ? InBattleQuery()() : UI::BoardUI() != nullptr;
}

template <class T>
T* Registered()
{
    // Has is asked first, so an unregistered service comes back as null and callers need only one
    // null test.
    GameContext& context = GameContext::Instance();
    return context.Has<T>() ? context.Get<T>() : nullptr;
}

bool TutorialRunning()
{
    const ITutorialControl* tutorial = Registered<ITutorialControl>();
    return tutorial && tutorial->IsRunning();
}

void Show(Button* button, bool shown)
{
    if (button)
        button->Owner().SetActive(shown);
}

void Bind(Button* button, std::function<void()> action)
{
    if (button)
        button->ClickEvent = std::move(action);
}

// Runs each frame, which stays cheap because PlayerGameSettings::SetBool returns early when the
// value is unchanged; only a real change reaches the volume and the disk.
void FollowSetting(CheckBox* box, const char* name)
{
    if (box)
        PlayerGameSettings::SetBool(name, box->IsChecked());
}

void ShowSetting(CheckBox* box, const char* name)
{
    if (box)
        box->SetIsChecked(PlayerGameSettings::GetBool(name));
}

} // namespace

void SettingsPopupUI::SetInBattleQuery(std::function<bool()> query)
{
    InBattleQuery() = std::move(query);
}

std::string SettingsPopupUI::LanguageName(const std::string& code)
{
    if (code == "ru")
        return "Русский";
    if (code == "en")
        return "English";
    return "Unknown";
}

// The battle and tutorial states are sampled here once, so a battle that starts or ends later does
// not alter the buttons of this instance.
void SettingsPopupUI::OnWake()
{
    Bind(languageButton.Get(), [] { WindowsUI::ShowSelectLang(); });
    Bind(surrenderButton.Get(), [this] { Surrender(); });
    Bind(tutorialButton.Get(), [this] { TutorialPressed(); });
    Bind(supportButton.Get(), [this] { SupportPressed(); });
    Bind(googlePlayButton.Get(), [this] { GooglePlayPressed(); });
    Owner().SetActive(false);

    const bool inBattle = InBattle();
    const bool tutorial = TutorialRunning();
    Show(surrenderButton.Get(), inBattle && !tutorial);
    if (Button* button = tutorialButton.Get()) {
        // During a tutorial battle the button stays usable and reads as skip; in a normal battle
        // it is disabled but still carries the restart text; in the menu it is enabled and
        // restarts.
        button->SetState(inBattle && !tutorial ? Button::ButtonStates::Disabled : Button::ButtonStates::Normal);
        button->SetText(LocalizationUtility::LocalizeKey(tutorial ? LOC_STRING_SKIP_TUTORIAL : LOC_STRING_RESTART_TUTORIAL));
    }
    if (Button* button = googlePlayButton.Get(); button && !GooglePlayPlatform::IsSupported())
        button->SetState(Button::ButtonStates::Disabled);
    // Only the battle state counts here, so support is hidden in a tutorial battle too.
    Show(supportButton.Get(), !inBattle);
}

void SettingsPopupUI::OnStart()
{
    _supportNotification = Registered<ISupportNotification>();
}

void SettingsPopupUI::OnEnabled()
{
    // Without this copy the next OnFrame would read whatever state the check boxes happened to
    // have and save it over the player's settings.
    ShowSetting(musicCheckbox.Get(), "music");
    ShowSetting(soundEffectsCheckbox.Get(), "sound");
    ShowSetting(autoTurnEndCheckbox.Get(), "autoTurnEnd");
    if (Button* button = languageButton.Get())
        button->SetText(LanguageName(PlayerGameSettings::GetString("lang").value_or("")));
}

void SettingsPopupUI::OnFrame()
{
    FollowSetting(musicCheckbox.Get(), "music");
    FollowSetting(soundEffectsCheckbox.Get(), "sound");
    FollowSetting(autoTurnEndCheckbox.Get(), "autoTurnEnd");
    // Polled each frame, so an answer that arrives while the popup is open shows its badge without
    // any event.
    if (Button* button = supportButton.Get())
        button->SetShowNotification(_supportNotification && _supportNotification->HasUnreadAnswer());
    // The label follows the sign-in state by polling as well, so it changes once a sign-in or
    // sign-out has taken effect, with no callback from either.
    if (Button* button = googlePlayButton.Get())
        button->SetText(LocalizationUtility::LocalizeKey(GooglePlayPlatform::IsSignedIn() ? LOC_STRING_DISCONNECT
                                                                                           : LOC_STRING_CONNECT));
}

void SettingsPopupUI::Surrender()
{
    Hide();
    // The shared_ptr keeps the battle interface alive through the call; without a battle the popup
    // has still been closed.
    if (const std::shared_ptr<IBattleServerInterface> battle = Player::BattleServer())
        battle->Surrender(nullptr);
}

void SettingsPopupUI::TutorialPressed()
{
    Hide();
    ITutorialControl* tutorial = Registered<ITutorialControl>();
    if (!tutorial)
        return;
    // The state is read again at the click instead of relying on the label chosen in OnWake, so
    // the action fits the tutorial as it is now.
    if (tutorial->IsRunning())
        tutorial->Skip();
    else
        tutorial->Restart();
}

void SettingsPopupUI::SupportPressed()
{
    Hide();
    if (IMessagingCenter* bus = Registered<IMessagingCenter>())
        bus->Send(SupportShow{});
}

void SettingsPopupUI::GooglePlayPressed()
{
    // Signing in starts at once, whereas signing out goes through a popup that receives the
    // SignOut call as its callback. Neither path hides the settings popup.
    if (!GooglePlayPlatform::IsSignedIn()) {
        AuthenticationProvider::Instance().RequestGooglePlayAuth();
        return;
    }
    WindowsUI::ShowDisconnectCloudSavePopup("Google Play", [] { GooglePlayPlatform::SignOut(); });
}

// The strings are the names under which the visitor sees the fields, so renaming one must be
// matched in the data that uses it.
void SettingsPopupUI::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("surrenderButton", surrenderButton);
    visitor.Field("languageButton", languageButton);
    visitor.Field("tutorialButton", tutorialButton);
    visitor.Field("supportButton", supportButton);
    visitor.Field("googlePlayButton", googlePlayButton);
    visitor.Field("soundEffectsCheckbox", soundEffectsCheckbox);
    visitor.Field("musicCheckbox", musicCheckbox);
    visitor.Field("autoTurnEndCheckbox", autoTurnEndCheckbox);
}

} // namespace qel
