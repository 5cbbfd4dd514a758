/*
 * Gives the layout tests a source with a box they choose, components that record the size a layout
 * sets, and comparisons of vectors and boxes within a tolerance.
 */
#pragma once

#include "engine/views/ISpriteView.h"
#include "ui/layout/IUiRectangle.h"
#include "ui/layout/RootSources.h"
#include "ui/layout/SourceComponent.h"

#include <gtest/gtest.h>

#include <memory>

namespace qel::test {

// A source component offering a fixed world box.
class FixedSource final : public SourceComponent {
public:
    Bounds box;
    // Builds a new source from the current box at each call and hands its ownership to the caller.
    std::unique_ptr<ISource> GetSource() const override { return std::make_unique<BoundsSource>(box); }
};

class ProbeRect final : public Component, public IUiRectangle {
public:
    glm::vec2 size{1, 1};
    glm::vec2 RectSize() const override { return size; }
    void SetRectSize(glm::vec2 s) override { size = s; }
};

class ProbeSpriteView final : public Component, public ISpriteView {
public:
    glm::vec2 drawSize{0, 0};
    void ShowSprite(const AssetPath&) override {}
    void SetDrawSize(glm::vec2 s) override { drawSize = s; }
};

inline void ExpectVec(glm::vec3 actual, glm::vec3 expected, float eps = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// Sizes are compared with their sign, so a mirrored or overshrunk box does not pass for a normal
// one of the same extent.
inline void ExpectBox(const Bounds& actual, glm::vec3 center, glm::vec3 size, float eps = 1e-4f)
{
    ExpectVec(actual.center, center, eps);
    ExpectVec(actual.Size(), size, eps);
}

} // namespace qel::test
