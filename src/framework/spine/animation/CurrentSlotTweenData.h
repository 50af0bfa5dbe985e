/*
 * Holds a two-key window on a slot timeline. The key pointers are borrowed, so the timeline must
 * outlive this record.
 */
#pragma once

namespace qw {

class SlotKeyFrame;

// Playback state of one slot timeline.
class CurrentSlotTweenData {
public:
    virtual ~CurrentSlotTweenData() = default;

    // The old target becomes current before it is overwritten.
    virtual void setNewSlotTarget(const SlotKeyFrame* key) {
        currentSlotKF = targetSlotKF;
        targetSlotKF = key;
    }

    const SlotKeyFrame* targetSlotKF = nullptr;
    const SlotKeyFrame* currentSlotKF = nullptr;
    int targetSlotIndex = 1;
};

}  // namespace qw
