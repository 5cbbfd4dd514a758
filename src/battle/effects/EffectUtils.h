#pragma once

#include "battle/view/IBoardUI.h"
#include "engine/core/Ref.h"
#include "engine/maths/Colour.h"
#include "engine/prefabs/AssetPath.h"

#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace qel {

class Engine;
class GameEntity;
class IAnimationManager;
class SceneObject;
struct SoundConfig;

// What the battle effects share: the engine their objects are made in, the configured sounds,
// the floating battle numbers and the full redraw of a view. Main thread only.
namespace EffectUtils {

inline constexpr const char* LAYER_ABOVE_BOARD = "AboveBoard";

// The engine of the current board view, else the current game-info object's; null without
// either (a board without a view shows nothing).
Engine* CurrentEngine();
// The clip the sound configuration names in `clip`; empty without a configuration.
AssetPath ConfiguredSound(std::string SoundConfig::*clip);
// The localized text of `key`; the key itself when no table has a text for it, so a missing
// text is seen rather than an empty message.
std::string Localized(const std::string& key);
// One battle number (the game-info object's number template, punch, no linger).
void ShowBattleNumber(const std::string& text, Colour colour, glm::vec3 position);
// The world position of a part of the entity's view; none without a view.
bool ElementPosition(const GameEntity* entity, UI::Elements element, glm::vec3& position);
// A full redraw of the entity's view and its children (nothing without a view).
void RefreshView(const GameEntity* entity);
// Destroys every effect copy of `copies` still alive and empties the list.
void DestroyAll(std::vector<Ref<SceneObject>>& copies);
// The runner of the entity's board (the one that plays nothing without a board).
IAnimationManager& RunnerOf(const GameEntity* entity);

inline constexpr Colour Green() { return {0, 1, 0, 1}; }
inline constexpr Colour Blue() { return {0, 0, 1, 1}; }

} // namespace EffectUtils
} // namespace qel
