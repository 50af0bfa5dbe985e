#pragma once

namespace qw {

// Steps a detail level up while the frame count stays below a threshold and down while it stays
// above another, each only after the threshold has been crossed for changeTime seconds.
class PerformanceMonitor {
public:
    PerformanceMonitor(int lowFpsThreshold, int highFpsThreshold, double changeTime, int detailLevelCount);
    virtual ~PerformanceMonitor() = default;

    // Call once per frame.
    virtual void update();

    int currentDetailLevel = 0;

private:
    int _lowFpsThreshold;
    int _highFpsThreshold;
    int _detailLevelCount;
    double _secondsBelowLowThreshold = 0;
    double _secondsAboveHighThreshold = 0;
    double _changeTime;
};

}  // namespace qw
