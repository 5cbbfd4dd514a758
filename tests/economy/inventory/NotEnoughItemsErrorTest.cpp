// The text of the buy error that lists what is missing.

#include "economy/inventory/NotEnoughItemsError.h"

#include "economy/support/ClientBackendSession.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

class NotEnoughItemsErrorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterFoundationDataTypes();
        RegisterRulesDataTypes();
        RegisterEconomyDataTypes();
        test::LoadCatalogue(test::TestCatalogueFiles());
        test::AddTestTexts();
    }
    void TearDown() override { DataObjectDatabase::Setup({}); }
};

TEST_F(NotEnoughItemsErrorTest, TheHeadingIsFollowedByEachNamedItemWithItsCount)
{
    struct Case {
        std::vector<std::pair<std::string, int>> missing;
        std::string text;
    };
    const Case cases[] = {
        {{{"gold", 20}}, "Not enough: Gold (x20)"},
        {{{"gold", 20}, {"gems", 5}}, "Not enough: Gold (x20) Gems (x5)"},
        // A card is named by its card name.
        {{{"s03_firebolt", 1}}, "Not enough: Firebolt (x1)"},
        // Items that are neither catalogue items nor cards, and counts of 0, are left out.
        {{{"no_such_item", 3}, {"gold", 0}, {"gems", 2}}, "Not enough: Gems (x2)"},
        {{{"no_such_item", 3}}, "Not enough: "},
        {{}, "Not enough: "},
    };
    for (const Case& c : cases) {
        GameItemsCount missing;
        for (const auto& [id, count] : c.missing)
            missing.SetCount(id, count);
        const GameError error = GameError::Make<NotEnoughItemsError>(missing);
        missing.SetCount("gold", 999); // the error keeps its own copy
        EXPECT_EQ(error.ToUserMessage(), c.text);
        EXPECT_EQ(error.Code(), "NotEnoughItemsError");
    }
    EXPECT_FALSE(GameError::BuildError("NotEnoughItemsError").Is<NotEnoughItemsError>())
        << "not rebuilt from received codes";
}

} // namespace
} // namespace qel
