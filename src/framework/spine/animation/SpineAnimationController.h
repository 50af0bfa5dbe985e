#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/spine/animation/CurrentEventData.h"
#include "framework/spine/animation/CurrentSlotTweenData.h"
#include "framework/spine/animation/CurrentTweenData.h"

namespace qw {

class Skeleton;
class Bone;
class SpineAnimationData;
class SpineKeyframe;

// Plays one animation on one skeleton: each update advances the clock, loops or completes the
// animation, writes the keyed bone poses and slot images, and fires the events passed.
//
// Callbacks run inside update. A callback may set another animation (it plays from that same
// update on), destroy this controller or the skeleton (update then returns at once), or delete
// them outright.
class SpineAnimationController {
public:
    using CompleteCallback = std::function<void(SpineAnimationController&)>;
    // name (empty when the event has none), string, int, float.
    using EventCallback = std::function<void(const std::string&, const std::string&, std::int32_t, double)>;

    // animation must not be null (std::invalid_argument).
    SpineAnimationController(const SpineAnimationData* animation, Skeleton& skeleton, bool looping = true,
                             CompleteCallback animationCompleteCallback = nullptr, double startTime = 0,
                             EventCallback animationEventCallback = nullptr);
    virtual ~SpineAnimationController();
    SpineAnimationController(const SpineAnimationController&) = delete;
    SpineAnimationController& operator=(const SpineAnimationController&) = delete;

    // Switches animation; the completion callback is replaced (none when absent), the event
    // callback stays. A positive blend moves the keyed bones from their current pose into the
    // new animation over that many seconds. A start time begins the pass part-way.
    virtual void setAnimation(const SpineAnimationData* animation, bool looping = true, double blendDuration = 0,
                              CompleteCallback animationCompleteCallback = nullptr, double startTime = 0);
    virtual void update(double seconds);
    // Drops the skeleton, the animation and the callbacks; later calls do nothing.
    virtual void destroy();

    bool complete = false;
    bool looping = true;

    double elapsedTime() const { return _animationElapsedTime; }
    const SpineAnimationData* animation() const { return _spineAnimationData; }
    bool destroyed() const { return _destroyed; }

protected:
    virtual void setupFirstFrame();
    virtual void rotateBonePosition(Bone& bone, CurrentTweenData& record, double percent, bool pastLastKey);
    virtual void translateBonePosition(Bone& bone, CurrentTweenData& record, double percent, bool pastLastKey);
    virtual void scaleBonePosition(Bone& bone, CurrentTweenData& record, double percent, bool pastLastKey);
    // Each returns false when a callback destroyed the controller or its skeleton.
    virtual bool processEvents();
    virtual void animateBones();
    virtual void animateSlots();
    virtual bool resetToAnimationStart();

private:
    // The eased fraction of a segment, 1 once the clock is past its last key.
    double easedPercent(const SpineKeyframe* current, const SpineKeyframe* target, double duration) const;

    Skeleton* _skeleton = nullptr;
    std::weak_ptr<const bool> _skeletonAlive;
    const SpineAnimationData* _spineAnimationData = nullptr;
    double _animationElapsedTime = 0;
    double _animationLength = 0;
    CompleteCallback _animationCompleteCallback;
    std::vector<CurrentTweenData> _boneCurrentTweens;
    std::vector<CurrentSlotTweenData> _slotCurrentTweens;
    std::vector<CurrentEventData> _currentEvents;
    double _blendSecondsRemaining = 0;
    double _blendRatio = 0;
    double _blendDuration = 0;
    EventCallback _animationEventCallback;
    bool _destroyed = false;
    std::uint64_t _generation = 0;  // counts setAnimation calls, so a callback's switch is noticed
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

}  // namespace qw
