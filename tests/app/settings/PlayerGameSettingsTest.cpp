// The player's settings: the local record "settings", reading and writing by name, one save
// per change, the volumes and the language taken from the device.

#include "app/settings/PlayerGameSettings.h"
#include "app/settings/PlayerSettingsToggle.h"

#include "platform/fakes/FakeDeviceInfo.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "foundation/core/GameContext.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/storage/DictionaryStorage.h"
#include "ui/controls/ToggleButton.h"
#include "ui/sound/SoundBehaviour.h"

#include <boost/json/serialize.hpp>

#include <gtest/gtest.h>

namespace qel {
namespace {

// Runs the static player settings against an in-memory record store and a fake device. The fixture
// registers both in a fresh game context, and each test then calls Load itself, after choosing the
// device language or the stored record it needs. Setters write through the context's storage,
// where a counter per key shows how many saves a change cost. Reset drops the loaded state, so a
// second Load within one test acts as a new start of the client.
std::shared_ptr<FakeDeviceInfo> MakeDevice(std::string language)
{
    auto device = std::make_shared<FakeDeviceInfo>();
    device->systemLanguage = std::move(language);
    return device;
}

// Records in memory, counting the saves of each key.
class CountingStorage final : public ILocalStorage {
public:
    // Counts the attempt before passing it on, so a save that fails is counted too.
    bool Save(std::string_view key, const boost::json::value* data) override
    {
        ++saves[std::string(key)];
        return inner.Save(key, data);
    }
    std::optional<boost::json::value> Load(std::string_view key) override { return inner.Load(key); }
    bool Remove(std::string_view key) override { return inner.Remove(key); }

    // Has to be declared before the storage that is built over it, because members are initialised
    // in declaration order. Tests read the saved text from here directly.
    DictionaryStorage::Map records;
    DictionaryStorage inner{records};
    std::map<std::string, int> saves;
};

class PlayerGameSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto context = std::make_unique<GameContext>();
        context->Add<ILocalStorage>(storage);
        context->Add<IDeviceInfo>(device);
        GameContext::SetInstance(std::move(context));
        // The settings are static, so values loaded by an earlier test are dropped before this one
        // starts.
        PlayerGameSettings::Reset();
    }
    void TearDown() override
    {
        PlayerGameSettings::Reset();
        GameContext::SetInstance(nullptr);
    }
    // A key that was never saved reads as 0, because the map's index operator inserts a zero
    // count.
    int Saves() { return storage->saves["settings"]; }

    std::shared_ptr<CountingStorage> storage = std::make_shared<CountingStorage>();
    std::shared_ptr<FakeDeviceInfo> device = MakeDevice("en");
};

TEST_F(PlayerGameSettingsTest, TheFirstStartTakesTheDevicesLanguageAndSavesNothingUntilAChange)
{
    // Ukrainian, Belarusian and Russian devices start in Russian; the others here, including an
    // unknown or empty language, fall back to English.
    const std::pair<const char*, const char*> languages[] = {
        {"uk", "ru"}, {"be", "ru"}, {"ru", "ru"}, {"de", "en"}, {"en", "en"}, {"n/a", "en"}, {"", "en"}};
    for (const auto& [system, code] : languages) {
        SCOPED_TRACE(system);
        // Without this the values from the previous row would still be loaded. No record exists
        // either, so the device alone decides.
        PlayerGameSettings::Reset();
        device->systemLanguage = system;
        PlayerGameSettings::Load();
        EXPECT_EQ(PlayerGameSettings::GetString("lang"), code);
        EXPECT_EQ(LocalizationService::Instance().Language(), code);
    }
    EXPECT_EQ(Saves(), 0);
    EXPECT_TRUE(storage->records.empty());
}

TEST_F(PlayerGameSettingsTest, TheRecordKeepsItsFieldOrderAndComesBackAsSaved)
{
    PlayerGameSettings::Load();
    // The setters run in another order than the record's fields: "lang" is set last but is written
    // third. The untouched "sound" and "autoTurnEnd" are written with their default, true.
    PlayerGameSettings::SetBool("music", false);
    PlayerGameSettings::SetBool("deckQuickEdit", true);
    PlayerGameSettings::SetString("lang", "ru");
    ASSERT_EQ(storage->records.count("settings"), 1u);
    EXPECT_EQ(storage->records.at("settings"),
              R"({"sound":true,"music":false,"lang":"ru","autoTurnEnd":true,"deckQuickEdit":true})");

    PlayerGameSettings::Reset();
    // A German device would give "en" on a first start, so reading "ru" below shows that the
    // stored language wins over the device.
    device->systemLanguage = "de";
    PlayerGameSettings::Load();
    EXPECT_TRUE(PlayerGameSettings::GetBool("sound"));
    EXPECT_FALSE(PlayerGameSettings::GetBool("music"));
    EXPECT_TRUE(PlayerGameSettings::GetBool("autoTurnEnd"));
    EXPECT_TRUE(PlayerGameSettings::GetBool("deckQuickEdit"));
    EXPECT_EQ(PlayerGameSettings::GetString("lang"), "ru");
    // A music setting that is off reads as volume zero.
    EXPECT_EQ(MusicBehaviour::StoredVolume(), 0.0f);
}

TEST_F(PlayerGameSettingsTest, ASetterSavesOncePerChangeAndOnlyForItsOwnNames)
{
    PlayerGameSettings::Load();
    PlayerGameSettings::SetBool("sound", false);
    // Repeating the current value is no change, so the count stays at 1.
    PlayerGameSettings::SetBool("sound", false);
    EXPECT_EQ(Saves(), 1);
    EXPECT_FALSE(PlayerGameSettings::GetBool("sound"));
    PlayerGameSettings::SetBool("sound", true);
    EXPECT_EQ(Saves(), 2);

    // Names outside each list: nothing read, nothing stored, nothing saved.
    PlayerGameSettings::SetBool("lang", true);
    PlayerGameSettings::SetBool("volume", true);
    PlayerGameSettings::SetString("sound", "x");
    // The right name for a string, but with the value it already holds, so this saves nothing
    // either.
    PlayerGameSettings::SetString("lang", PlayerGameSettings::GetSettings().lang);
    EXPECT_EQ(Saves(), 2);
    EXPECT_FALSE(PlayerGameSettings::GetBool("lang"));
    EXPECT_FALSE(PlayerGameSettings::GetBool("volume"));
    EXPECT_EQ(PlayerGameSettings::GetString("sound"), std::nullopt);
}

// A settings toggle shows its setting each time it is enabled and stores the player's flips,
// one save per flip; a setting changed elsewhere while it was off shows when it comes back.
TEST_F(PlayerGameSettingsTest, ASettingsToggleShowsItsSettingAndStoresEachFlip)
{
    PlayerGameSettings::Load();
    Engine engine{EngineBackends{}};
    SceneObject& object = engine.CreateObject("MusicToggle");
    auto& button = object.Add<ToggleButton>();
    auto& binding = object.Add<PlayerSettingsToggle>();
    binding.toggle = button;
    binding.setting = "music";
    // The binding's fields are filled in after Add, so the object is switched off and on to have
    // it enabled with its toggle and setting in place.
    object.SetActive(false);
    object.SetActive(true);
    engine.Step(1.0f / 60);
    EXPECT_TRUE(button.IsChecked());
    EXPECT_EQ(Saves(), 0);

    button.SetIsChecked(false);
    engine.Step(1.0f / 60);
    // A second frame after the flip shows that the same state is not stored again.
    engine.Step(1.0f / 60);
    EXPECT_FALSE(PlayerGameSettings::GetBool("music"));
    EXPECT_EQ(Saves(), 1);

    object.SetActive(false);
    PlayerGameSettings::SetBool("music", true);
    object.SetActive(true);
    engine.Step(1.0f / 60);
    EXPECT_TRUE(button.IsChecked());
    // One save from the flip and one from the SetBool above; showing the new value on the button
    // adds none.
    EXPECT_EQ(Saves(), 2);
}

} // namespace
} // namespace qel
