#pragma once

#include "ui/layout/SourceComponent.h"

#include <cstdint>

#include <boost/describe/enum.hpp>

namespace qel {

class Screen;

// The full box of its ancestors, or its safe area (the part of the screen free of notches and
// rounded corners). Throws std::invalid_argument "Unknown zone" for a value outside the enum.
class LayoutZone final : public SourceComponent {
public:
    enum class Zone : std::int32_t { FullScreen = 0, SafeViewable = 1, SafeTouchable = 2 };
    BOOST_DESCRIBE_NESTED_ENUM(Zone, FullScreen, SafeViewable, SafeTouchable)

    Zone zone = Zone::FullScreen;

    std::unique_ptr<ISource> GetSource() const override;
    // A margin around `source` with the screen's safe insets as shares of the screen, read now
    // and applied as shares of the source's live box at each call.
    static std::unique_ptr<ISource> ScreenSafeArea(const Screen& screen, std::unique_ptr<ISource> source);
    // "zone".
    void VisitFields(FieldVisitor& visitor) override;
};

} // namespace qel
