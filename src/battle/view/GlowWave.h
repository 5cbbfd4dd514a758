#pragma once

#include "engine/scene/Component.h"
#include "engine/tweens/Tweens.h"
#include "rules/board/CardLocation.h"

namespace qel {

class ISpriteColour;

// A decorative glow of the battle scene that runs while the current hero is on its side: it
// fades in over 1 s, then pulses (alpha 0.5, 0.25, 1, 0.65, 2.5 s each) while drifting to world
// x 5.4 over 10 s, both endlessly; when the turn passes it fades out over 1 s and its sprite is
// switched off. A start asked for while it fades out waits for the fade to end (the next frame
// asks again). The tweens are its object's. Main thread only.
class GlowWave final : public Component {
public:
    static constexpr float TARGET_X = 5.4f;

    bool IsPlaying() const { return _isPlaying; }
    bool IsStopping() const { return _isStopping; }
    CardSide Side() const { return side; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnWake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    void Play();
    void Stop();
    void SetAlpha(float alpha);
    float Alpha() const;

    CardSide side = CardSide::Player1;
    ISpriteColour* _sprite = nullptr;  // a component of this object
    Component* _spriteRenderer = nullptr; // the same component, to switch it on and off
    Tween _startSequence;
    Tween _stopSequence;
    Tween _moveLoop;
    Tween _fadeLoop;
    bool _isPlaying = false;
    bool _isStopping = false;
};

} // namespace qel
