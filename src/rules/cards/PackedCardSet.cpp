/*
 * Turns packed bundle files into process-wide state. The constructor registers the data types,
 * parses the cards bundle's records into the catalogue and then publishes the mana table through
 * `info`; the destructor takes both back. The localization functions are static, need no set alive
 * and open their own bundle on each call. Every file goes through OpenPacked, which throws rather
 * than return a bundle that failed to open.
 */
#include "rules/cards/PackedCardSet.h"

#include "foundation/bundles/AssetBundle.h"
#include "foundation/data/DataObjectDatabase.h"
#include "foundation/data/DataObjectTypes.h"
#include "foundation/data/FoundationDataTypes.h"
#include "foundation/localization/Database.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/localization/TextLocalizationReader.h"
#include "rules/board/ManaPoolData.h"
#include "rules/RulesDataTypes.h"

#include <boost/json.hpp>

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace qel {
namespace {

// Never returns null: a file that cannot be opened and bytes that do not parse both end in
// std::runtime_error. The two strings are joined as they are, so `bundles` has to end with its
// slash.
std::unique_ptr<AssetBundle> OpenPacked(const std::string& bundles, const std::string& name)
{
    std::ifstream in(bundles + name, std::ios::binary);
    if (!in)
        throw std::runtime_error("the build packs data/ into its Bundles/; missing " + bundles + name);
    // The extra parentheses keep this from being read as a function declaration. Stream buffer
    // iterators copy raw bytes, whitespace included.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto bundle = AssetBundle::Open(name, bytes, error);
    if (!bundle)
        throw std::runtime_error(name + ": " + error);
    return bundle;
}

} // namespace

const std::vector<std::string>& PackedCardSet::AbilityKindNames()
{
    // Built at the first call and kept for the life of the process, so the returned reference
    // stays valid. The constructor loads records in this order, so a kind missing here is not
    // loaded.
    static const std::vector<std::string> names = {
        "Attack", "AbilityAttack", "Heal", "Equality", "Execution", "Rage", "HeavyArmor",
        "Windfury", "UpdateAttack", "UpdateMaxHealth", "WeakenAttack", "WeakenMaxHealth",
        "CombatHardening", "DivineShield", "Tount", "Enrage", "Initiative", "Silence",
        "MagicImmune", "CantAttackMinion", "CantAttackPlayer", "BonusAttackAura",
        "BonusHealthAura", "ReduceManaCostAura", "DelayedAttacksAura", "Summon", "Invoke", "Hex",
        "SwapLineAbility", "DrawXCards"};
    return names;
}

PackedCardSet::PackedCardSet(std::string bundles) : _bundles(std::move(bundles))
{
    // Registration has to precede the Read calls below, which make objects from a type's name.
    RegisterFoundationDataTypes();
    RegisterRulesDataTypes();
    // The bundle also carries objects of later subsystems (bot assets), which the rules read
    // none of: only the records of the types the rules use are taken, in archive order per type.
    const auto bundle = OpenPacked(_bundles, "game_data/cards_main");
    std::vector<std::string> types = AbilityKindNames();
    for (const char* other : {"CardDescription", "ManaPoolData", "EmoteItem", "GameItem",
                              "CardsInQuarterAbilityCondition", "AttackAbilityCondition",
                              "HealthAbilityCondition"})
        types.emplace_back(other);
    DataObjectDatabase::Map map;
    for (const std::string& type : types) {
        for (const std::string& text : bundle->LoadRecords(type)) {
            std::string error;
            auto object = DataObjectTypes::Read(boost::json::parse(text), type, error);
            if (!object)
                throw std::runtime_error(type + ": " + error);
            // The key is read through the pointer in the same call that gives it away; std::move
            // is only a cast, so the object is still held while the arguments are evaluated, in
            // either order.
            map.emplace_back(object->uniqueKind, std::move(object));
        }
    }
    DataObjectDatabase::Setup(std::move(map));
    // Looked up in the catalogue installed just above, so Setup has to come first.
    info.manaPoolData = DataObjectDatabase::GetShared<ManaPoolData>("mana_pool");
    if (!info.manaPoolData)
        throw std::runtime_error("the cards bundle holds no mana table");
    info.Awake();
}

PackedCardSet::~PackedCardSet()
{
    // The body runs before `info` is destroyed, so the current configuration never points at a
    // dead object.
    GameInfo::SetCurrent(nullptr);
    DataObjectDatabase::Setup({});
}

// Returns the first text whose language matches; further texts of that language are not merged. A
// text that states no language never matches, and a repeated key keeps its last value.
std::map<std::string, std::string> PackedCardSet::LocalizationTable(const std::string& lang,
                                                                 const std::string& bundles)
{
    const auto bundle = OpenPacked(bundles, "game_data/localization");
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

void PackedCardSet::InstallLocalization(const std::string& bundles)
{
    const auto bundle = OpenPacked(bundles, "game_data/localization");
    Database::Table tables;
    for (const auto& [name, text] : bundle->LoadAllTexts()) {
        TextLocalizationReader reader(text);
        if (!reader.Lang())
            continue;
        // Texts of one language share one table, unlike in LocalizationTable: with two "en" texts
        // the keys are joined and the later text wins a clash.
        auto& table = tables[*reader.Lang()];
        for (const auto& entry : reader.ReadAll())
            table[entry.Key] = entry.Value;
    }
    LocalizationService::Instance().Add(std::make_unique<Database>(std::move(tables)));
}

} // namespace qel
