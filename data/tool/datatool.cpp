// datatool pack <data dir> <out dir>: validates the authored game data and writes the bundles
// and "ver.json".
#include "DataPacker.h"

#include "foundation/data/FoundationDataTypes.h"

#ifdef QEL_DATATOOL_RULES
#include "rules/cards/CardDescription.h"
#include "rules/cards/CardSetChecks.h"
#include "rules/RulesDataTypes.h"
#endif
#ifdef QEL_DATATOOL_SERVER
#include "server/match/ServerDataTypes.h"
#endif

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>
#include <string_view>

int main(int argc, char** argv)
{
    if (argc != 4 || std::string_view(argv[1]) != "pack") {
        std::cerr << "usage: datatool pack <data dir> <out dir>\n";
        return 2;
    }
    qel::RegisterFoundationDataTypes();
    std::vector<qel::datatool::DataPacker::PackCheck> checks;
    qel::datatool::DataPacker::TextKeys textKeys;
#ifdef QEL_DATATOOL_RULES
    qel::RegisterRulesDataTypes();
    checks.emplace_back(&qel::CardSetChecks::FindSlotsFiredWithoutTarget);
    // A card's pictures are sprites of the client's resources: <data>/resources/<name>.png.
    const std::filesystem::path resources = std::filesystem::path(argv[2]) / "resources";
    checks.emplace_back([resources](const std::vector<const qel::DataObject*>& objects) {
        return qel::CardSetChecks::FindMissingPictures(objects, [&](std::string_view picture) {
            // A name climbing out of the resources (absolute, "..") has no image there.
            const std::filesystem::path relative{std::string(picture)};
            if (relative.is_absolute() || relative.has_root_name())
                return false;
            for (const auto& part : relative)
                if (part == "..")
                    return false;
            std::error_code ec;
            return std::filesystem::is_regular_file(resources / (std::string(picture) + ".png"), ec);
        });
    });
    // A card shows its name, and its text when it has one, in every language.
    textKeys = [](const qel::DataObject& object) {
        std::vector<std::pair<std::string, std::string>> keys;
        if (const auto* card = dynamic_cast<const qel::CardDescription*>(&object)) {
            keys.emplace_back("cardName", card->cardName);
            if (!card->description.empty())
                keys.emplace_back("description", card->description);
        }
        return keys;
    };
#endif
#ifdef QEL_DATATOOL_SERVER
    qel::RegisterServerDataTypes();
#endif
    const auto result = qel::datatool::DataPacker::Pack(argv[2], argv[3], checks, textKeys);
    for (const std::string& error : result.errors)
        std::cerr << error << "\n";
    if (!result.ok) {
        std::cerr << "datatool: nothing written (" << result.errors.size() << " error(s))\n";
        return 1;
    }
    return 0;
}
