// Localization tables arrive in bundles, as texts in the line format or as table records: reading
// any bytes either way must refuse or succeed, never crash, and costs time linear in the input.
#include "foundation/json/JsonRecord.h"
#include "foundation/localization/LocalizationObject.h"
#include "foundation/localization/TextLocalizationReader.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace {

void ReadText(std::string_view text)
{
    try {
        qel::TextLocalizationReader reader(text);
        std::size_t bytes = 0;
        while (auto entry = reader.Read()) {
            // Keys and texts are pieces of the input, so together they never outgrow it.
            if (entry->Key.empty() || entry->Key.find('"') != std::string::npos) std::abort();
            bytes += entry->Key.size() + entry->Value.size();
            if (bytes > text.size()) std::abort();
        }
    } catch (const qel::TextLocalizationReader::FormatError&) {
    }
}

template <class Table>
void ReadRecord(std::string_view text)
{
    Table table;
    if (!qel::JsonRecord::Parse(text, table)) return;
    try {
        table.Bake();
    } catch (const std::invalid_argument&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadText(text);
    ReadRecord<qel::LocalizationObject>(text);
    ReadRecord<qel::JsonLocalization>(text);
    return 0;
}
