#pragma once
#include <optional>

#include "platform/Geometry.h"

namespace qw {

// The placement of one display node: local values edited by its owner, or the global values
// composed from them and the parent's global record.
class PositionInfo {
public:
    explicit PositionInfo(bool useMatrix = false);

    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    // Present only when the record was made with a matrix; never gained or lost later.
    std::optional<platform::Matrix> matrix;
    double rotation = 0;  // radians, clockwise on screen
    double alpha = 1;
    bool visible = true;
    double colourR = 1;
    double colourG = 1;
    double colourB = 1;

    bool hasMatrix() const { return matrix.has_value(); }

    // Copies the plain values; the matrix only when both records own one.
    void copyFrom(const PositionInfo& other);
    void resetMatrix();
    // Scale, then rotation, then translation.
    void calculateMatrix();
    // Composes this record (holding local values) with the parent's global record.
    void calculateGlobal(const PositionInfo& parent);
};

}  // namespace qw
