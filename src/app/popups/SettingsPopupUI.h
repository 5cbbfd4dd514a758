#pragma once

#include "engine/core/Ref.h"
#include "ui/windows/SimpleWindow.h"

#include <functional>
#include <string>

namespace qel {

class Button;
class CheckBox;
class ISupportNotification;

// The settings popup of the menu and of the battle's settings button: music, sound and automatic
// turn end check boxes that write their settings back each frame, the language, surrender,
// tutorial, support and Google Play buttons. What it shows is decided once per opening: in a
// battle outside the tutorial it offers surrender, hides support and disables the tutorial
// button; in the menu surrender is hidden. Google Play is disabled where its sign-in does not
// exist (everywhere but Android). Main thread only.
class SettingsPopupUI final : public SimpleWindow {
public:
    static constexpr const char* LOC_STRING_SKIP_TUTORIAL = "SettingsPopupUI::Button::SkipTutorial";
    static constexpr const char* LOC_STRING_RESTART_TUTORIAL = "SettingsPopupUI::Button::PlayTutorial";
    static constexpr const char* LOC_STRING_CONNECT = "SettingsPopupUI::Button::Connect";
    static constexpr const char* LOC_STRING_DISCONNECT = "SettingsPopupUI::Button::Disconnect";

    // Whether a battle is on screen; default: a battle board view exists. Tests and hosts
    // without a battle view replace it (empty: the default again).
    static void SetInBattleQuery(std::function<bool()> query);
    // The name the language button shows for a "lang" code ("Unknown" for any other code).
    static std::string LanguageName(const std::string& code);

    void VisitFields(FieldVisitor& visitor) override;

    Ref<Button> surrenderButton;
    Ref<Button> languageButton;
    Ref<Button> tutorialButton;
    Ref<Button> supportButton;
    Ref<Button> googlePlayButton;
    Ref<CheckBox> soundEffectsCheckbox;
    Ref<CheckBox> musicCheckbox;
    Ref<CheckBox> autoTurnEndCheckbox;

protected:
    void OnWake() override;
    void OnStart() override;
    void OnEnabled() override;
    void OnFrame() override;

private:
    void Surrender();
    void TutorialPressed();
    void SupportPressed();
    void GooglePlayPressed();

    ISupportNotification* _supportNotification = nullptr; // the registry's, taken on start
};

} // namespace qel
