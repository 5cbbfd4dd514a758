#pragma once

// The names of the events the client sends through Statistics, with their arguments in order
// ("big" is the big text of a SendBig). Booleans are "True"/"False", enumerations by name.
namespace qel::TelemetryEvents {

// Client boot and data loading.
inline constexpr const char* LoadStateStart = "LoadStateStart";   // state name
inline constexpr const char* LoadStateEnd = "LoadStateEnd";       // state name, success, error text
inline constexpr const char* BundleLoadStart = "BundleLoadStart"; // "local"/"remote", bundle, size in bytes
inline constexpr const char* BundleLoadEnd = "BundleLoadEnd";     // "local"/"remote", bundle
inline constexpr const char* BundleLoadFailed = "BundleLoadFailed"; // "local"/"remote", bundle
// Log lines and errors.
inline constexpr const char* Fatal = "Fatal";         // big: the log message | text, product id
inline constexpr const char* Warning = "Warning";     // big: message, line break, stack | text, product id
inline constexpr const char* GameError = "GameError"; // error code
inline constexpr const char* Debug = "Debug";         // "GameEndNoBoard"
// Player and flow.
inline constexpr const char* PlayerInfo = "PlayerInfo";             // nickname, rating, avatar, battleground
inline constexpr const char* PlayerNameChange = "PlayerNameChange"; // new name, old name
inline constexpr const char* UserGroup = "UserGroup";               // the new A/B group
// Periodic, device and input statistics.
inline constexpr const char* FpsInfo = "FpsInfo"; // avg "0.#", median "0.#", frames, <30, <15, longest ms "0."
inline constexpr const char* DeviceBatteryStatus = "DeviceBatteryStatus"; // level x 100, truncated
inline constexpr const char* MainServerStatus = "MainServerStatus";     // reachability, average ms "0.", long count
inline constexpr const char* BattleServerStatus = "BattleServerStatus"; // reachability, state, queue ms, total ms
inline constexpr const char* AppStatus = "AppStatus";                   // "Minimized" or "Active"
inline constexpr const char* Click = "Click";                           // big: control path
inline constexpr const char* TapEnd = "TapEnd";                         // inDrag, tap seconds; big: control path

} // namespace qel::TelemetryEvents
