/*
 * Loads the packed card set and keeps it installed as the game's data for as long as an
 * AuthoredCardSet lives. The constructor registers the data types, reads the cards bundle, fills
 * DataObjectDatabase, then finds the mana table and wakes `info`; the destructor clears the
 * current GameInfo and the database. LocalizationTable reads a separate bundle and uses none of
 * that state. Failures are thrown as runtime_error.
 */
#include "CardSetTestSupport.h"

#include "foundation/AssetBundle.h"
#include "foundation/DataObjectDatabase.h"
#include "foundation/FoundationDataTypes.h"
#include "foundation/TextLocalizationReader.h"
#include "rules/ManaPoolData.h"
#include "rules/RulesDataTypes.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace qel::test {
namespace {

std::unique_ptr<AssetBundle> OpenPacked(const std::string& name)
{
    std::ifstream in("Bundles/" + name, std::ios::binary);
    if (!in)
        throw std::runtime_error("the build packs data/ into ./Bundles/; missing " + name);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto bundle = AssetBundle::Open(name, bytes, error);
    if (!bundle)
        throw std::runtime_error(name + ": " + error);
    return bundle;
}

} // namespace

AuthoredCardSet::AuthoredCardSet()
{
    RegisterFoundationDataTypes();
    RegisterRulesDataTypes();
    const auto bundle = OpenPacked("game_data/cards_main");
    std::string error;
    const auto& objects = bundle->LoadAllDataObjects(error);
    if (!error.empty())
        throw std::runtime_error(error);
    DataObjectDatabase::Map map;
    for (const auto& object : objects)
        map.emplace_back(object->uniqueKind, object);
    DataObjectDatabase::Setup(std::move(map));
    // GetShared searches the database, so the lookup has to follow Setup.
    info.manaPoolData = DataObjectDatabase::GetShared<ManaPoolData>("mana_pool");
    if (!info.manaPoolData)
        throw std::runtime_error("the cards bundle holds no mana table");
    info.Awake();
}

AuthoredCardSet::~AuthoredCardSet()
{
    GameInfo::SetCurrent(nullptr);
    DataObjectDatabase::Setup({});
}

// Returns the first table whose language equals `lang` exactly; if a key occurs twice in it, the
// later value wins.
std::map<std::string, std::string> AuthoredCardSet::LocalizationTable(const std::string& lang)
{
    const auto bundle = OpenPacked("game_data/localization");
    for (const auto& [name, text] : bundle->LoadAllTexts()) {
        TextLocalizationReader reader(text);
        if (reader.Lang() != lang)
            continue;
        std::map<std::string, std::string> table;
        for (const auto& entry : reader.ReadAll())
            table[entry.Key] = entry.Value;
        return table;
    }
    throw std::runtime_error("no localization table for " + lang);
}

} // namespace qel::test
