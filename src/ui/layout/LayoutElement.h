#pragma once

#include "ui/layout/DestinationComponent.h"

#include <cstdint>
#include <memory>

#include <boost/describe/enum.hpp>
#include <glm/vec2.hpp>

namespace qel {

class Transform;

// Sizes and places its own object so that its design box (the local box of `offset` and
// `size`, in the object's local space) fits the source box: a sizing step on the local scale,
// then the anchor step on the local position. The placement is exact under a parent with the
// identity transform.
class LayoutElement final : public DestinationComponent {
public:
    enum class Size : std::int32_t { NoResize = 0, Fill = 1, Fit = 2, Cover = 3 };
    BOOST_DESCRIBE_NESTED_ENUM(Size, NoResize, Fill, Fit, Cover)
    enum class Position : std::int32_t {
        TopLeft = 0, Top = 1, TopRight = 2, Left = 3, Center = 4, Right = 5,
        BottomLeft = 6, Bottom = 7, BottomRight = 8, Custom = 9
    };
    BOOST_DESCRIBE_NESTED_ENUM(Position, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom,
                               BottomRight, Custom)

    Size strategy = Size::NoResize;
    Position position = Position::Center;
    glm::vec2 customPosition{0.0f}; // anchor factors of Custom; not limited to [-1, 1]
    glm::vec2 offset{0.0f};         // centre of the design box, local units
    glm::vec2 size{1.0f, 1.0f};     // size of the design box, local units

    // The anchor factors (x: -1 left, +1 right; y: +1 top, -1 bottom); throws
    // std::invalid_argument "Unknown position" for a value outside the table.
    glm::vec2 GetPosition() const;
    std::unique_ptr<IDestination> GetDestination() override;

    // The anchor step around the sizing step. Throws as ScaleFor does.
    static std::unique_ptr<IDestination> DestinationFor(Size size, glm::vec2 position, const Bounds& localBounds,
                                                        Transform& transform);
    // Throws std::invalid_argument: "Unknown size" for a value outside the enum, and, for Fill,
    // Fit and Cover, "Local box of zero size" when the box has no width or no height (the
    // quotients would be infinite).
    static std::unique_ptr<IDestination> ScaleFor(Size size, const Bounds& localBounds, Transform& transform);

    // "strategy", "position", "customPosition", "offset", "size".
    void VisitFields(FieldVisitor& visitor) override;
};

} // namespace qel
