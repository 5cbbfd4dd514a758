/*
 * Reads the text of the JSON asset that the current game-info object names and parses it afresh on
 * each call, so a caller that needs it often keeps the result.
 */
#include "ui/sound/SoundConfig.h"

#include "engine/core/Engine.h"
#include "engine/core/ObjectLog.h"
#include "foundation/json/JsonRecord.h"
#include "ui/facade/UIGameInfo.h"

namespace qel {

std::optional<SoundConfig> SoundConfig::Current(const Engine& engine)
{
    const UIGameInfo* info = UIGameInfo::current.Get();
    // Having no asset to read is an ordinary state and stays silent; the failures further down log
    // a warning.
    if (!info || info->soundConfig.Empty())
        return std::nullopt;
    const auto text = engine.AssetBackend().ReadText(info->soundConfig.path);
    if (!text) {
        ObjectLog::Warning("Sound config " + info->soundConfig.path + " not found", info);
        return std::nullopt;
    }
    std::string error;
    auto config = JsonRecord::Parse<SoundConfig>(*text, &error);
    if (!config)
        ObjectLog::Warning("Sound config " + info->soundConfig.path + ": " + error, info);
    return config;
}

} // namespace qel
