/*
 * Maps a cursor style to a texture and hotspot and passes the pair to the platform. Waking fills
 * the pairs and looks up the platform, and starting shows the first cursor, so waking has to come
 * first. The idle style is only remembered here; it is shown on request or in place of an invalid
 * style.
 */
#include "ui/input/CursorManager.h"

#include "foundation/core/GameContext.h"
#include "ui/input/ICursorPlatform.h"

namespace qel {

namespace {

// The range test relies on the enumerators running from 0 to 4 without gaps: -1 and 5 are
// rejected. A style added after Cant needs the upper bound moved.
bool IsStyle(CursorStyle style)
{
    const auto value = static_cast<std::int32_t>(style);
    return value >= static_cast<std::int32_t>(CursorStyle::Default) && value <= static_cast<std::int32_t>(CursorStyle::Cant);
}

} // namespace

void CursorManager::OnWake()
{
    const GameContext& context = GameContext::Instance();
    if (context.Has<ICursorPlatform>())
        _platform = context.GetShared<ICursorPlatform>();
    _defaultTexture = {"UI/cursor_default"};
    _defaultHotspot = {2, 2};
    _takeTexture = {"UI/cursor_take"};
    _takeHotspot = {100, 100};
    _targetTexture = {"UI/cursor_target"};
    _targetHotspot = {100, 100};
    _targetFriendTexture = {"UI/cursor_target_friend"};
    _targetFriendHotspot = {100, 100};
    _cantTexture = {"UI/cursor_cant"};
    _cantHotspot = {100, 100};
    current = this;
}

void CursorManager::OnStart()
{
    SetMode(CursorStyle::Default);
}

// Only stores the style. The cursor on screen stays as it is until the next SetIdleCursor or
// SetMode.
void CursorManager::SetCurrentIdleStyle(CursorStyle style)
{
    if (IsStyle(style))
        _currentIdleStyle = style;
}

void CursorManager::SetMode(CursorStyle style)
{
    // Replaced before the switch, which therefore needs no default case: with Pickup as idle
    // style, a value of 7 shows the take cursor.
    if (!IsStyle(style))
        style = _currentIdleStyle;
    if (!_platform)
        return;
    switch (style) {
    case CursorStyle::Default:
        _platform->SetCursor(_defaultTexture, _defaultHotspot);
        break;
    case CursorStyle::Pickup:
        _platform->SetCursor(_takeTexture, _takeHotspot);
        break;
    case CursorStyle::TargetPositive:
        _platform->SetCursor(_targetFriendTexture, _targetFriendHotspot);
        break;
    case CursorStyle::TargetNegative:
        _platform->SetCursor(_targetTexture, _targetHotspot);
        break;
    case CursorStyle::Cant:
        _platform->SetCursor(_cantTexture, _cantHotspot);
        break;
    }
}

} // namespace qel
