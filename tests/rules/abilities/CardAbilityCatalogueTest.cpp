// A slot authored by its ability's kind name answers from the catalogue of the moment, the
// ability's starting bonuses included, however it was resolved or copied.

#include "foundation/data/DataObjectDatabase.h"
#include "rules/abilities/CardAbility.h"
#include "rules/abilities/IStartingBonusesAbility.h"
#include "rules/abilities/kinds/HeavyArmor.h"
#include "rules/cards/CombatHardening.h"

#include <gtest/gtest.h>

#include <memory>

namespace qel::test {
namespace {

template <class T>
std::shared_ptr<T> Kind(const char* uniqueKind)
{
    auto kind = std::make_shared<T>();
    kind->uniqueKind = uniqueKind;
    return kind;
}

TEST(CardAbilityCatalogueTest, StartingBonusesFollowTheCurrentCatalogue)
{
    auto hardening = Kind<CombatHardening>("grows");
    auto armour = Kind<HeavyArmor>("grows");
    const IStartingBonusesAbility* hardeningBonuses = hardening.get();

    CardAbility resolved;
    resolved.Ability = "grows";
    CardAbility unresolved = resolved;
    DataObjectDatabase::Setup({{"grows", hardening}});
    resolved.ResolveReferences();
    CardAbility copied = resolved;
    EXPECT_EQ(resolved.GetAbility(), hardening.get());
    EXPECT_EQ(resolved.StartingBonuses(), hardeningBonuses);
    EXPECT_EQ(copied.StartingBonuses(), hardeningBonuses);
    EXPECT_EQ(unresolved.StartingBonuses(), hardeningBonuses);

    // The same name for a kind without bonuses: nothing kept from the catalogue before.
    DataObjectDatabase::Setup({{"grows", armour}});
    for (const CardAbility* slot : {&resolved, &copied, &unresolved}) {
        EXPECT_EQ(slot->GetAbility(), armour.get());
        EXPECT_EQ(slot->StartingBonuses(), nullptr);
    }
    // And back, without resolving again.
    DataObjectDatabase::Setup({{"grows", hardening}});
    for (const CardAbility* slot : {&resolved, &copied, &unresolved})
        EXPECT_EQ(slot->StartingBonuses(), hardeningBonuses);

    // An object given in code wins over the catalogue.
    CardAbility given = resolved;
    given.SetAbility(armour);
    EXPECT_EQ(given.StartingBonuses(), nullptr);
    DataObjectDatabase::Setup({});
    EXPECT_EQ(resolved.StartingBonuses(), nullptr);
    given.SetAbility(hardening);
    EXPECT_EQ(given.StartingBonuses(), hardeningBonuses);
}

} // namespace
} // namespace qel::test
