#pragma once

namespace qw {

// Which ratio fits the design space to the window.
struct ScreenScalePriority {
    static constexpr int NONE = 0;        // the smaller of the width and height ratios
    static constexpr int HORIZONTAL = 1;  // the width ratio
    static constexpr int VERTICAL = 2;    // the height ratio
};

}  // namespace qw
