/*
 * Maps a linear fraction of time to an eased one. setCurve turns the two control points into step
 * sizes, so the bezier can be walked by addition alone. getCurvePercent repeats that walk on local
 * copies until x reaches the fraction, then interpolates y.
 */
#include "framework/spine/animation/SpineEaseCurve.h"

namespace qw {

namespace {
const SpineEaseCurve& steppedCurve() {
    static const SpineEaseCurve instance(0, 0, 0, 0);
    return instance;
}
const SpineEaseCurve& linearCurve() {
    static const SpineEaseCurve instance(0, 0, 1, 1);
    return instance;
}
}  // namespace

const SpineEaseCurve* const SpineEaseCurve::STEPPED = &steppedCurve();
const SpineEaseCurve* const SpineEaseCurve::LINEAR = &linearCurve();

SpineEaseCurve::SpineEaseCurve(double cx1, double cy1, double cx2, double cy2)
    : point1(cx1, cy1), point2(cx2, cy2) {
    setCurve(cx1, cy1, cx2, cy2);
}

void SpineEaseCurve::setCurve(double cx1, double cy1, double cx2, double cy2) {
    const double subdiv1 = 1.0 / BEZIER_SEGMENTS;
    const double subdiv2 = subdiv1 * subdiv1;
    const double subdiv3 = subdiv2 * subdiv1;
    const double pre1 = 3 * subdiv1;
    const double pre2 = 3 * subdiv2;
    const double pre4 = 6 * subdiv2;
    const double pre5 = 6 * subdiv3;
    // As a polynomial, x(t) = 3·cx1·t + 3·tmp1x·t² + tmp2x·t³. curve[0] is its first step, from t
    // = 0 to 0.1; the second and third differences let later steps be found by adding.
    const double tmp1x = -cx1 * 2 + cx2;
    const double tmp1y = -cy1 * 2 + cy2;
    const double tmp2x = (cx1 - cx2) * 3 + 1;
    const double tmp2y = (cy1 - cy2) * 3 + 1;
    if (curve.size() < 6) curve.resize(6);
    curve[0] = cx1 * pre1 + tmp1x * pre2 + tmp2x * subdiv3;
    curve[1] = cy1 * pre1 + tmp1y * pre2 + tmp2y * subdiv3;
    curve[2] = tmp1x * pre4 + tmp2x * pre5;
    curve[3] = tmp1y * pre4 + tmp2y * pre5;
    curve[4] = tmp2x * pre5;
    curve[5] = tmp2y * pre5;
}

double SpineEaseCurve::getCurvePercent(double percent) const {
    double dfx = curve[0], dfy = curve[1], ddfx = curve[2], ddfy = curve[3];
    const double dddfx = curve[4], dddfy = curve[5];
    double x = dfx, y = dfy;
    // x already stands at t = 0.1, so eight more steps reach t = 0.9. The tenth segment is handled
    // after the loop.
    int i = BEZIER_SEGMENTS - 2;
    while (true) {
        if (x >= percent) {
            // With control points (0.25, 0) and (0.75, 1) the first segment ends at (0.082,
            // 0.028), so 0.041 gives 0.014.
            const double lastX = x - dfx;
            const double lastY = y - dfy;
            if (x == lastX) return y;  // a flat segment: no division by zero
            return lastY + (y - lastY) * (percent - lastX) / (x - lastX);
        }
        if (i == 0) break;
        --i;
        dfx += ddfx;
        dfy += ddfy;
        ddfx += dddfx;
        ddfy += dddfy;
        x += dfx;
        y += dfy;
    }
    // The last segment ends at exactly (1, 1); when it is vertical, the division below would be by
    // zero.
    if (x == 1) return y;
    return y + (1 - y) * (percent - x) / (1 - x);
}

}  // namespace qw
