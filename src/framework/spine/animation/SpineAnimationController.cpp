/*
 * Plays one animation on a skeleton: each update advances a clock, poses the bones, switches slot
 * images and fires the events the clock has passed. Every timeline has a playback record at the
 * same index, holding pointers into the animation's keys, so the animation data must outlive its
 * use here. setAnimation and the constructor build these records through setupFirstFrame, and
 * resetToAnimationStart rewinds them for a new pass. Callbacks may switch the animation or destroy
 * the controller or skeleton, so the code checks liveness tokens after each one and a false result
 * means leave at once.
 */
#include "framework/spine/animation/SpineAnimationController.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "framework/spine/animation/SpineAnimationData.h"
#include "framework/spine/animation/SpineEaseCurve.h"
#include "framework/spine/skeleton/Skeleton.h"

namespace qw {

SpineAnimationController::SpineAnimationController(const SpineAnimationData* animation, Skeleton& skeleton,
                                                   bool looping_, CompleteCallback animationCompleteCallback,
                                                   double startTime, EventCallback animationEventCallback)
    : looping(looping_),
      _skeleton(&skeleton),
      _skeletonAlive(skeleton.aliveToken()),
      _spineAnimationData(animation),
      _animationElapsedTime(startTime),
      _animationCompleteCallback(std::move(animationCompleteCallback)),
      _animationEventCallback(std::move(animationEventCallback)) {
    // Must precede the first dereference of the animation, on the next line.
    if (animation == nullptr) throw std::invalid_argument("SpineAnimationController: no animation");
    _animationLength = animation->animationLength;
    setupFirstFrame();
}

SpineAnimationController::~SpineAnimationController() = default;

void SpineAnimationController::setAnimation(const SpineAnimationData* animation, bool looping_, double blendDuration,
                                            CompleteCallback animationCompleteCallback, double startTime) {
    if (_destroyed) return;
    if (animation == nullptr) throw std::invalid_argument("SpineAnimationController: no animation");
    // Tells a processEvents call further up the stack that its animation and event records have
    // been replaced.
    ++_generation;
    looping = looping_;
    _animationElapsedTime = startTime;
    _animationCompleteCallback = std::move(animationCompleteCallback);
    _spineAnimationData = animation;
    _animationLength = animation->animationLength;
    // setupFirstFrame appends the bone records, so old ones left here would shift every index, and
    // they would still point into the previous animation's keys.
    _boneCurrentTweens.clear();
    _slotCurrentTweens.clear();
    _currentEvents.clear();
    _blendDuration = blendDuration;
    setupFirstFrame();
}

// Creates one record per timeline in timeline order and rewinds them all. It expects the record
// lists to be empty and the clock to hold the wanted start time.
void SpineAnimationController::setupFirstFrame() {
    complete = false;
    const bool skeletonAlive = !_skeletonAlive.expired();
    for (const BoneAnimationData& timeline : _spineAnimationData->boneAnimationDatas) {
        CurrentTweenData& record = _boneCurrentTweens.emplace_back();
        if (_blendDuration > 0 && skeletonAlive) {
            // The bone is dereferenced unchecked, so every bone timeline must name a bone of the
            // skeleton.
            const Bone& bone = *_skeleton->getBoneByName(timeline.targetBoneName);
            // Position and rotation are kept as offsets from the setup pose, the form setTranslate
            // and setRotation receive, while scale is kept whole because scaleBonePosition
            // multiplies in the setup scale before it blends.
            record.blendX = bone.local.x - bone.startLocal.x;
            record.blendY = bone.local.y - bone.startLocal.y;
            record.blendRotation = bone.local.rotation - bone.startLocal.rotation;
            record.blendScaleX = bone.local.scaleX;
            record.blendScaleY = bone.local.scaleY;
        }
    }
    _slotCurrentTweens.resize(_spineAnimationData->slotAnimationDatas.size());
    _currentEvents.resize(_spineAnimationData->eventDatas.size());
    // The records start from the first keys; the clock then resumes at the start time.
    const double startTime = _animationElapsedTime;
    // At zero the reset neither wraps nor completes. With a start time of 1 left in place, a
    // non-looping animation would finish here and call its completion callback.
    _animationElapsedTime = 0;
    resetToAnimationStart();
    _animationElapsedTime = startTime;
    // Set after the reset, which clears the blend.
    _blendSecondsRemaining = _blendDuration;
}

// Ends a non-looping pass or rewinds the records for the next one. False means the completion
// callback left the controller or the skeleton gone, so the caller must not touch members;
// finishing normally still returns true, so the last pose gets applied.
bool SpineAnimationController::resetToAnimationStart() {
    // Cleared before the callback runs, so a blend that the callback starts through setAnimation
    // survives.
    _blendSecondsRemaining = 0;
    if (!looping && _animationElapsedTime > 0) {
        complete = true;
        if (_animationCompleteCallback) {
            const std::weak_ptr<const bool> self = _alive;
            CompleteCallback callback = _animationCompleteCallback;  // the callback may replace its own storage
            callback(*this);
            // The local token first: the callback may have deleted this controller.
            if (self.expired() || _skeletonAlive.expired()) return false;
        }
        return true;
    }
    if (looping && _animationElapsedTime > 0 && _animationLength > 0) {
        // The remainder, so a pass shorter than a frame step never lets the clock drift.
        _animationElapsedTime = std::fmod(_animationElapsedTime, _animationLength);
    }
    const SpineAnimationData& animation = *_spineAnimationData;
    for (std::size_t i = 0; i < animation.boneAnimationDatas.size(); ++i) {
        const BoneAnimationData& timeline = animation.boneAnimationDatas[i];
        CurrentTweenData& record = _boneCurrentTweens[i];
        record.targetTranslateIndex = 1;
        if (timeline.translateKeyFrameCount > 0) {
            record.currentTranslateKF = &timeline.translateKeyFrames[0];
            // With a single key the target stays null, which easedPercent turns into 0, so that
            // key's value is held.
            if (timeline.translateKeyFrameCount > 1) {
                record.targetTranslateKF = &timeline.translateKeyFrames[1];
                record.calculateTranslate();
            }
        }
        record.targetRotateIndex = 1;
        if (timeline.rotateKeyFrameCount > 0) {
            record.currentRotateKF = &timeline.rotateKeyFrames[0];
            if (timeline.rotateKeyFrameCount > 1) {
                record.targetRotateKF = &timeline.rotateKeyFrames[1];
                record.calculateRotate();
            }
        }
        record.targetScaleIndex = 1;
        if (timeline.scaleKeyFrameCount > 0) {
            record.currentScaleKF = &timeline.scaleKeyFrames[0];
            if (timeline.scaleKeyFrameCount > 1) {
                record.targetScaleKF = &timeline.scaleKeyFrames[1];
                record.calculateScale();
            }
        }
    }
    for (std::size_t i = 0; i < animation.slotAnimationDatas.size(); ++i) {
        const SlotAnimationData& timeline = animation.slotAnimationDatas[i];
        CurrentSlotTweenData& record = _slotCurrentTweens[i];
        record.targetSlotIndex = 1;
        if (timeline.slotKeyFrameCount > 0) {
            record.targetSlotKF = &timeline.slotKeyFrames[timeline.slotKeyFrameCount > 1 ? 1 : 0];
        }
    }
    // Lets the events fire again in the new pass. A finished non-looping animation has returned
    // above, so its fired events stay marked.
    for (CurrentEventData& event : _currentEvents) event.dispatched = false;
    return true;
}

// Advances playback by the given seconds. In the update that finishes a non-looping animation, the
// completion callback runs first, then the final pose is applied and the remaining events fire.
void SpineAnimationController::update(double seconds) {
    if (_destroyed || complete || _skeletonAlive.expired()) return;
    _animationElapsedTime += seconds;
    if (_animationElapsedTime > _animationLength) {
        // A zero-length loop has nothing to repeat: its events fire once per start.
        const bool zeroLengthLoop = looping && _animationLength <= 0;
        if (!zeroLengthLoop && !resetToAnimationStart()) return;
    }
    animateBones();
    animateSlots();
    // Events come after the posing because their callbacks may delete this controller; on false
    // not even the blend timer may be touched.
    if (!processEvents()) return;
    // Counted down after posing, so a blend starts from the old pose: a duration of 1 with steps
    // of 0.25 gives ratios 0, 0.25, 0.5 and 0.75, then the plain animation.
    if (_blendSecondsRemaining > 0) _blendSecondsRemaining -= seconds;
}

// Gives the share of the segment's change to apply now. With keys at 1 and 3 seconds and the clock
// at 1.5, the linear result is 0.25.
double SpineAnimationController::easedPercent(const SpineKeyframe* current, const SpineKeyframe* target,
                                              double duration) const {
    if (current == nullptr || target == nullptr) return 0;  // a lone key holds its value
    // Past the last key (the advance stops there): its value shows, whatever the curve.
    if (_animationElapsedTime > target->time) return 1;
    // A zero-length segment is already complete.
    double percent = duration > 0 ? (_animationElapsedTime - current->time) / duration : 1.0;
    // Before the first key of a timeline that starts late, the first key's value holds.
    percent = std::clamp(percent, 0.0, 1.0);
    // The curve belongs to the key that starts the segment. A stepped one holds that key's value
    // until the target's time has passed.
    if (current->curve == SpineEaseCurve::STEPPED) return 0;
    if (current->curve == SpineEaseCurve::LINEAR) return percent;
    return current->curve->getCurvePercent(percent);
}

void SpineAnimationController::animateBones() {
    // A positive remainder implies a positive duration, as it starts out equal to it, so the
    // division is sound. Outside a blend the ratio goes stale, but the bone methods then do not
    // read it.
    if (_blendSecondsRemaining > 0) _blendRatio = (_blendDuration - _blendSecondsRemaining) / _blendDuration;
    const SpineAnimationData& animation = *_spineAnimationData;
    for (std::size_t i = 0; i < animation.boneAnimationDatas.size(); ++i) {
        const BoneAnimationData& timeline = animation.boneAnimationDatas[i];
        CurrentTweenData& record = _boneCurrentTweens[i];
        Bone& bone = *_skeleton->getBoneByName(timeline.targetBoneName);

        if (timeline.translateKeyFrameCount > 0) {
            // Catch up over every key the clock has passed, not one per update.
            while (record.targetTranslateKF != nullptr && _animationElapsedTime > record.targetTranslateKF->time &&
                   record.targetTranslateIndex < timeline.translateKeyFrameCount - 1) {
                // The bound keeps the index at the last key or below, so the final segment stays
                // loaded once the clock has run beyond it.
                ++record.targetTranslateIndex;
                record.setNewTranslateTarget(&timeline.translateKeyFrames[record.targetTranslateIndex]);
            }
            // The loop has consumed every earlier key, so this is true only beyond the last one.
            const bool past = record.targetTranslateKF != nullptr && _animationElapsedTime > record.targetTranslateKF->time;
            translateBonePosition(bone, record, easedPercent(record.currentTranslateKF, record.targetTranslateKF, record.translateTime), past);
        }
        if (timeline.rotateKeyFrameCount > 0) {
            while (record.targetRotateKF != nullptr && _animationElapsedTime > record.targetRotateKF->time &&
                   record.targetRotateIndex < timeline.rotateKeyFrameCount - 1) {
                ++record.targetRotateIndex;
                record.setNewRotateTarget(&timeline.rotateKeyFrames[record.targetRotateIndex]);
            }
            const bool past = record.targetRotateKF != nullptr && _animationElapsedTime > record.targetRotateKF->time;
            rotateBonePosition(bone, record, easedPercent(record.currentRotateKF, record.targetRotateKF, record.rotateTime), past);
        }
        if (timeline.scaleKeyFrameCount > 0) {
            while (record.targetScaleKF != nullptr && _animationElapsedTime > record.targetScaleKF->time &&
                   record.targetScaleIndex < timeline.scaleKeyFrameCount - 1) {
                ++record.targetScaleIndex;
                record.setNewScaleTarget(&timeline.scaleKeyFrames[record.targetScaleIndex]);
            }
            const bool past = record.targetScaleKF != nullptr && _animationElapsedTime > record.targetScaleKF->time;
            scaleBonePosition(bone, record, easedPercent(record.currentScaleKF, record.targetScaleKF, record.scaleTime), past);
        }
    }
}

// Sets the bone's offset from its setup position. From x 10 to 30 at 0.25 the key value is 15;
// blending halfway from an offset of 5 then gives 10.
void SpineAnimationController::translateBonePosition(Bone& bone, CurrentTweenData& record, double percent,
                                                     bool pastLastKey) {
    const TranslateKeyframe& current = *record.currentTranslateKF;
    // A segment that starts at a setup key is not interpolated: the bone keeps its setup position
    // until the target's time has passed, and pastLastKey then lets the target's value through.
    if (current.useSkeletonDefault && !pastLastKey) {
        bone.setTranslate(0, 0);
        return;
    }
    double x = record.changeInX * percent + current.x;
    double y = record.changeInY * percent + current.y;
    if (_blendSecondsRemaining > 0) {
        x = record.blendX + (x - record.blendX) * _blendRatio;
        y = record.blendY + (y - record.blendY) * _blendRatio;
    }
    bone.setTranslate(x, y);
}

void SpineAnimationController::rotateBonePosition(Bone& bone, CurrentTweenData& record, double percent,
                                                  bool pastLastKey) {
    const RotateKeyframe& current = *record.currentRotateKF;
    double angle = current.useSkeletonDefault && !pastLastKey ? 0 : record.changeInRotation * percent + current.angle;
    if (_blendSecondsRemaining > 0) {
        // The blend also takes the short way round: from 2.5 to -2.5 radians the difference -5
        // becomes about 1.283, so halfway is about 3.142 and not 0.
        double d = angle - record.blendRotation;
        if (d > std::numbers::pi) {
            d -= 2 * std::numbers::pi;
        } else if (d < -std::numbers::pi) {
            d += 2 * std::numbers::pi;
        }
        angle = record.blendRotation + d * _blendRatio;
    }
    bone.setRotation(angle);
}

void SpineAnimationController::scaleBonePosition(Bone& bone, CurrentTweenData& record, double percent,
                                                 bool pastLastKey) {
    const ScaleKeyframe& current = *record.currentScaleKF;
    if (current.useSkeletonDefault && !pastLastKey) {
        bone.setScale(bone.startLocal.scaleX, bone.startLocal.scaleY);
        return;
    }
    // Key scales multiply the setup scale: a key value of 1.5 on a bone with setup scale 2 gives
    // 3.
    double sx = (record.changeInScaleX * percent + current.x) * bone.startLocal.scaleX;
    double sy = (record.changeInScaleY * percent + current.y) * bone.startLocal.scaleY;
    if (_blendSecondsRemaining > 0) {
        sx = record.blendScaleX + (sx - record.blendScaleX) * _blendRatio;
        sy = record.blendScaleY + (sy - record.blendScaleY) * _blendRatio;
    }
    bone.setScale(sx, sy);
}

// Passes every switch the clock has overtaken but applies at most one image per slot, the last one
// named. Nothing is set when no key was passed, so an image set elsewhere stays until the next
// switch.
void SpineAnimationController::animateSlots() {
    const SpineAnimationData& animation = *_spineAnimationData;
    for (std::size_t i = 0; i < animation.slotAnimationDatas.size(); ++i) {
        const SlotAnimationData& timeline = animation.slotAnimationDatas[i];
        CurrentSlotTweenData& record = _slotCurrentTweens[i];
        const std::string* shown = nullptr;
        while (record.targetSlotKF != nullptr && _animationElapsedTime > record.targetSlotKF->time &&
               record.targetSlotIndex < timeline.slotKeyFrameCount) {
            const int old = record.targetSlotIndex++;
            // The overtaken key becomes current and supplies the image. With three keys, passing
            // key 1 moves the index to 2; passing key 2 moves it to 3, one past the end, so key 2
            // is reused as target and the loop stops.
            record.setNewSlotTarget(&timeline.slotKeyFrames[record.targetSlotIndex == timeline.slotKeyFrameCount ? old : record.targetSlotIndex]);
            // A "none" key keeps an image found earlier in this same catch-up: passing "a" and
            // then "none" shows "a".
            if (record.currentSlotKF != nullptr && record.currentSlotKF->imageName != "none") {
                shown = &record.currentSlotKF->imageName;
            }
        }
        if (shown == nullptr) continue;
        // A slot the skeleton does not have is skipped.
        if (Slot* slot = _skeleton->getSlotByName(timeline.targetSlotName)) slot->setImageName(*shown);
    }
}

// Fires, in list order, each event whose time the clock has passed and that has not fired in this
// pass. With a start time of 2, events at 0.5 and 1 fire in the first update.
bool SpineAnimationController::processEvents() {
    const std::weak_ptr<const bool> self = _alive;
    const std::uint64_t generation = _generation;
    const std::vector<EventData>& events = _spineAnimationData->eventDatas;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const EventData& event = events[i];
        if (_currentEvents[i].dispatched || !(_animationElapsedTime > event.time)) continue;
        // Marked before the call, so an update made from inside the callback does not fire the
        // event again. Without a callback the event still counts as fired.
        _currentEvents[i].dispatched = true;
        if (!_animationEventCallback) continue;
        EventCallback callback = _animationEventCallback;  // the callback may replace its own storage
        callback(event.name.value_or(std::string()), event.string, event.int_, event.float_);
        // Tested through locals, because the members may no longer exist after the callback.
        if (self.expired() || _skeletonAlive.expired()) return false;
        // A callback that switched animation has started a new pass: its events wait for it.
        if (_generation != generation || _destroyed) return true;
    }
    return true;
}

// Shuts the controller down for good and drops its references; later calls to update and
// setAnimation do nothing.
void SpineAnimationController::destroy() {
    _destroyed = true;
    // Expires the token held by a callback site still on the stack, which then leaves as if the
    // controller had been deleted.
    _alive.reset();
    _skeleton = nullptr;
    _skeletonAlive.reset();
    _spineAnimationData = nullptr;
    // Clearing these from inside a running callback does not destroy it, since it is called
    // through a local copy.
    _animationCompleteCallback = nullptr;
    _animationEventCallback = nullptr;
    _boneCurrentTweens.clear();
    _slotCurrentTweens.clear();
    _currentEvents.clear();
}

}  // namespace qw
