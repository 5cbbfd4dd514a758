#pragma once

#include "engine/core/Ref.h"
#include "engine/maths/Colour.h"
#include "engine/scene/Component.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

namespace qel {

class Engine;

// A short-lived text that pops up at a world position with one of four motions, lingers,
// shrinks away and destroys its own object. Placed on a floating-text template beside the
// text's renderer (an ITextComponent, optionally an ITextStyle for colour and size);
// `background` is an optional plate behind the text. Main thread only.
//
// Life by effect, counted from its first frame: none: `lingerDuration`, then destroyed; punch:
// a 1 s scale punch; punch_soft: a 0.45 s scale punch; moveUp_stop_moveUp: up to local y 0 in
// 0.5 s, 1.5 s still, up to 15 in 0.5 s. The last three then linger `lingerDuration`, shrink to
// nothing in 0.2 s and are destroyed.
class FloatingText final : public Component {
public:
    enum class Effect : std::int32_t { none = 0, punch = 1, punch_soft = 2, moveUp_stop_moveUp = 3 };
    BOOST_DESCRIBE_NESTED_ENUM(Effect, none, punch, punch_soft, moveUp_stop_moveUp)

    static constexpr std::string_view LayerFloatingText = "FloatingText";
    static constexpr std::string_view LayerAboveBoard = "AboveBoard";

    // Instantiates the template at `templatePath` (a prefab resource) and sets its text up.
    // Null, with an engine error, when the template cannot be made or has no FloatingText (the
    // copy is then removed again).
    static FloatingText* Launch(Engine& engine, std::string_view templatePath, const std::string& text, Colour color,
                                glm::vec3 position, Effect effect, std::string_view layerName, bool showBackground,
                                float lingerDuration);
    // The same with the game-info object's `floatingText` template; null, with an engine
    // error, without a current game-info object.
    static FloatingText* Launch(const std::string& text, Colour color, glm::vec3 position, Effect effect,
                                std::string_view layerName, bool showBackground, float lingerDuration);
    // A battle number: the `floatingNumbersText` template, effect punch, layer "AboveBoard", no
    // background.
    static FloatingText* LaunchBattleStat(const std::string& text, Colour color, glm::vec3 position,
                                          float lingerDuration);

    void Setup(const std::string& text, Colour color, glm::vec3 position, Effect effect, std::string_view layerName,
               bool showBackground, float lingerDuration);

    Effect GetEffect() const { return _effect; }
    float LingerDuration() const { return _lingerDuration; }

    void VisitFields(FieldVisitor& visitor) override;

    Ref<SceneObject> background; // carries a Renderer; its local scale becomes the text's size

protected:
    void OnStart() override;

private:
    void RunEndSequence();

    Effect _effect = Effect::none;
    float _lingerDuration = 0;
};

} // namespace qel
