/*
 * Turns a node's local placement into its global one, in place. The order is copyFrom the local
 * record, calculateMatrix, then calculateGlobal with the parent's finished record. Each pass must
 * start from a fresh copy, because calculateGlobal overwrites its own input and a second call
 * would apply the parent twice.
 */
#include "framework/display/PositionInfo.h"

#include <cmath>

#include "framework/maths/MathsUtils.h"

namespace qw {

PositionInfo::PositionInfo(bool useMatrix) {
    if (useMatrix) matrix.emplace();
}

void PositionInfo::copyFrom(const PositionInfo& other) {
    x = other.x;
    y = other.y;
    scaleX = other.scaleX;
    scaleY = other.scaleY;
    rotation = other.rotation;
    alpha = other.alpha;
    visible = other.visible;
    colourR = other.colourR;
    colourG = other.colourG;
    colourB = other.colourB;
    if (matrix && other.matrix) *matrix = *other.matrix;
}

void PositionInfo::resetMatrix() {
    if (matrix) matrix->identity();
}

void PositionInfo::calculateMatrix() {
    if (!matrix) return;
    matrix->identity();
    matrix->scale(scaleX, scaleY);
    matrix->rotate(rotation);
    matrix->translate(x, y);
}

void PositionInfo::calculateGlobal(const PositionInfo& parent) {
    if (matrix) {
        if (parent.matrix) {
            matrix->concat(*parent.matrix);
        } else {
            // A parent without a matrix: compose with the matrix its plain values describe.
            platform::Matrix m;
            m.scale(parent.scaleX, parent.scaleY);
            m.rotate(parent.rotation);
            m.translate(parent.x, parent.y);
            matrix->concat(m);
        }
        // The matrix already includes the parent, so the plain position is read back from it to
        // keep the two in step.
        x = matrix->tx;
        y = matrix->ty;
    } else if (parent.rotation != 0) {
        const platform::Point p = MathsUtils::rotatePoint(platform::Point(x, y), parent.rotation);
        x = p.x * parent.scaleX + parent.x;
        y = p.y * parent.scaleY + parent.y;
    } else {
        // A child at x 10 under a parent at x 100 with scale 2 lands at 10 * 2 + 100 = 120.
        x = x * parent.scaleX + parent.x;
        y = y * parent.scaleY + parent.y;
    }
    rotation = parent.rotation + rotation;
    scaleX *= parent.scaleX;
    scaleY *= parent.scaleY;
    alpha *= parent.alpha;
    // Hiding passes down, showing does not: a visible parent leaves a hidden node hidden.
    if (!parent.visible) visible = false;
    // Colour multipliers stay the node's own.
}

}  // namespace qw
