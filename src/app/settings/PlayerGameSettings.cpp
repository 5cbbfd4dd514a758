/*
 * Holds one process-wide settings record, created by Load or lazily by GetSettings, and gives
 * access to its fields by name. Setters ignore unknown names and unchanged values, and otherwise
 * write the whole record to local storage. Sound changes also go straight to the volume controls,
 * while a language change is only stored. Load alone applies all volumes and the language, so a
 * record created lazily has no such effects.
 */
#include "app/settings/PlayerGameSettings.h"

#include "foundation/core/EngineLog.h"
#include "foundation/core/GameContext.h"
#include "foundation/json/JsonRecord.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/storage/LocalStorage.h"
#include "platform/device/IDeviceInfo.h"
#include "ui/facade/UIGameInfo.h"
#include "ui/sound/SoundBehaviour.h"
#include "ui/sound/SoundConfig.h"

#include <memory>

namespace qel {

namespace {

// A null pointer means no record has been made yet, which is also the state Reset returns to.
std::unique_ptr<PlayerGameSettings>& Current()
{
    static std::unique_ptr<PlayerGameSettings> settings;
    return settings;
}

std::optional<SoundConfig> CurrentSoundConfig()
{
    // Without a current UIGameInfo there is no engine to ask for the configuration, and the volume
    // getters then fall back to 1.
    UIGameInfo* info = UIGameInfo::current.Get();
    if (!info)
        return std::nullopt;
    return SoundConfig::Current(info->GetEngine());
}

void ApplyVolumes(const PlayerGameSettings& settings)
{
    // Switching sound off means volume 0; the configured volume is read again when it is switched
    // on, so it never has to be remembered.
    SoundBehaviour::SetVolume(settings.sound ? PlayerGameSettings::GetSoundVolume() : 0.0f);
    MusicBehaviour::SetVolume(settings.music ? PlayerGameSettings::GetMusicVolume() : 0.0f);
}

} // namespace

std::string PlayerGameSettings::SystemLanguageCode(const std::string& systemLanguage)
{
    // The comparison is exact, so only these three codes give "ru"; an empty string or a longer
    // code gives "en".
    if (systemLanguage == "uk" || systemLanguage == "be" || systemLanguage == "ru")
        return "ru";
    return "en";
}

PlayerGameSettings PlayerGameSettings::MakeDefault()
{
    PlayerGameSettings settings;
    const GameContext& context = GameContext::Instance();
    if (context.Has<IDeviceInfo>())
        if (const IDeviceInfo* device = context.Get<IDeviceInfo>())
            settings.lang = SystemLanguageCode(device->SystemLanguage());
    return settings;
}

PlayerGameSettings& PlayerGameSettings::GetSettings()
{
    auto& current = Current();
    if (!current)
        current = std::make_unique<PlayerGameSettings>(MakeDefault());
    return *current;
}

void PlayerGameSettings::Load()
{
    auto loaded = LocalStorage::LoadData<PlayerGameSettings>(FILE);
    // Replaces any record already in use, so references obtained from GetSettings earlier must not
    // be kept across Load or Reset.
    Current() = std::make_unique<PlayerGameSettings>(loaded ? *loaded : MakeDefault());
    const PlayerGameSettings& settings = *Current();
    EngineLog::Log("Current settings " + JsonRecord::SerializeIndented(settings));
    ApplyVolumes(settings);
    LocalizationService::Instance().SetLanguage(settings.lang);
}

void PlayerGameSettings::Save()
{
    // Goes through GetSettings, so saving with no record first creates the default one and writes
    // that.
    LocalStorage::SaveData(GetSettings(), FILE);
}

void PlayerGameSettings::Reset()
{
    Current().reset();
}

bool PlayerGameSettings::GetBool(const std::string& name)
{
    const PlayerGameSettings& settings = GetSettings();
    if (name == "sound")
        return settings.sound;
    if (name == "music")
        return settings.music;
    if (name == "autoTurnEnd")
        return settings.autoTurnEnd;
    if (name == "deckQuickEdit")
        return settings.deckQuickEdit;
    return false;
}

void PlayerGameSettings::SetBool(const std::string& name, bool value)
{
    PlayerGameSettings& settings = GetSettings();
    // Maps the name to the address of its field, so the comparison and the assignment below are
    // shared by all four names.
    bool* field = name == "sound"           ? &settings.sound
                  : name == "music"         ? &settings.music
                  : name == "autoTurnEnd"   ? &settings.autoTurnEnd
                  : name == "deckQuickEdit" ? &settings.deckQuickEdit
                                            : nullptr;
    // Turning "sound" from true to false passes, sets volume 0 and saves; repeating the call finds
    // false == false and stops here, which lets callers write every frame.
    if (!field || *field == value)
        return;
    *field = value;
    if (name == "sound")
        SoundBehaviour::SetVolume(value ? GetSoundVolume() : 0.0f);
    else if (name == "music")
        MusicBehaviour::SetVolume(value ? GetMusicVolume() : 0.0f);
    Save();
}

std::optional<std::string> PlayerGameSettings::GetString(const std::string& name)
{
    if (name == "lang")
        return GetSettings().lang;
    return std::nullopt;
}

void PlayerGameSettings::SetString(const std::string& name, const std::string& value)
{
    PlayerGameSettings& settings = GetSettings();
    // The language in use is not switched here; only the stored code changes.
    if (name != "lang" || settings.lang == value)
        return;
    settings.lang = value;
    Save();
}

float PlayerGameSettings::GetSoundVolume()
{
    auto config = CurrentSoundConfig();
    return config ? config->SoundVolume : 1.0f;
}

float PlayerGameSettings::GetMusicVolume()
{
    auto config = CurrentSoundConfig();
    return config ? config->MusicVolume : 1.0f;
}

} // namespace qel
