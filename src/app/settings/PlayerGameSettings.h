#pragma once

#include <boost/describe/class.hpp>

#include <optional>
#include <string>

namespace qel {

// The player's device settings, kept in the local record "settings" and read by name from
// everywhere. Every change is saved at once; a record made at load is saved only once
// something changes. The system language comes from the registry's IDeviceInfo ("en" without
// one). Main thread only.
struct PlayerGameSettings {
    static constexpr const char* FILE = "settings";

    bool sound = true;
    bool music = true;
    std::string lang = "en";
    bool autoTurnEnd = true;
    bool deckQuickEdit = false;

    // The current record; on first use without one loaded, a default record with the system
    // language.
    static PlayerGameSettings& GetSettings();
    static PlayerGameSettings& GetCurrent() { return GetSettings(); }
    // Reads the record (or makes the default one), logs it, sets the sound and music volumes
    // and the localization language.
    static void Load();
    static void Save();
    // Forgets the current record (tests and a game reload).
    static void Reset();

    // "sound", "music", "autoTurnEnd", "deckQuickEdit"; false for any other name.
    static bool GetBool(const std::string& name);
    // For the same names and a changed value only: stores, applies the volume, saves.
    static void SetBool(const std::string& name, bool value);
    // "lang"; none for any other name.
    static std::optional<std::string> GetString(const std::string& name);
    // "lang" and a changed value only: stores and saves (the caller switches the language).
    static void SetString(const std::string& name, const std::string& value);

    // The full volumes of the sound configuration (1 without one).
    static float GetSoundVolume();
    static float GetMusicVolume();

    // "ru" for a device set to Belarusian, Russian or Ukrainian; "en" for every other language.
    static std::string SystemLanguageCode(const std::string& systemLanguage);
    // The default record, with the device's language.
    static PlayerGameSettings MakeDefault();
};

BOOST_DESCRIBE_STRUCT(PlayerGameSettings, (), (sound, music, lang, autoTurnEnd, deckQuickEdit))

} // namespace qel
