/*
 * Turns the frame count into a detail level with two timers, one per threshold, each set back to
 * zero by a frame that does not cross its threshold. The comparisons are strict, so a count equal
 * to a threshold has not crossed it.
 */
#include "framework/preformance/PerformanceMonitor.h"

#include "framework/debug/QWFPS.h"
#include "framework/time/UpdateTime.h"

namespace qw {

PerformanceMonitor::PerformanceMonitor(int lowFpsThreshold, int highFpsThreshold, double changeTime,
                                       int detailLevelCount)
    : _lowFpsThreshold(lowFpsThreshold),
      _highFpsThreshold(highFpsThreshold),
      _detailLevelCount(detailLevelCount),
      _changeTime(changeTime) {}

void PerformanceMonitor::update() {
    if (QWFPS::count() < _lowFpsThreshold) {
        _secondsBelowLowThreshold += UpdateTime::seconds();
        // The level can reach _detailLevelCount itself. A step restarts the timer, so with a
        // changeTime of 2 the next one needs more than 2 further seconds.
        if (currentDetailLevel < _detailLevelCount && _secondsBelowLowThreshold > _changeTime) {
            _secondsBelowLowThreshold = 0;
            ++currentDetailLevel;
        }
    } else {
        _secondsBelowLowThreshold = 0;
    }
    if (QWFPS::count() > _highFpsThreshold) {
        _secondsAboveHighThreshold += UpdateTime::seconds();
        if (currentDetailLevel > 0 && _secondsAboveHighThreshold > _changeTime) {
            _secondsAboveHighThreshold = 0;
            --currentDetailLevel;
        }
    } else {
        _secondsAboveHighThreshold = 0;
    }
}

}  // namespace qw
