/*
 * Moves a bone's translate, scale and rotate windows along their keys and caches the change and
 * duration of each segment, so that a frame only has to multiply by a percentage. Each setter
 * shifts the old target to current first and then recalculates, because the differences depend on
 * both keys.
 */
#include "framework/spine/animation/CurrentTweenData.h"

#include <numbers>

#include "framework/spine/animation/RotateKeyframe.h"
#include "framework/spine/animation/ScaleKeyframe.h"
#include "framework/spine/animation/TranslateKeyframe.h"

namespace qw {

void CurrentTweenData::setNewTranslateTarget(const TranslateKeyframe* key) {
    currentTranslateKF = targetTranslateKF;
    targetTranslateKF = key;
    calculateTranslate();
}

void CurrentTweenData::calculateTranslate() {
    // With either key missing, the cached values stay as they were.
    if (targetTranslateKF == nullptr || currentTranslateKF == nullptr) return;
    changeInX = targetTranslateKF->x - currentTranslateKF->x;
    changeInY = targetTranslateKF->y - currentTranslateKF->y;
    translateTime = targetTranslateKF->time - currentTranslateKF->time;
}

void CurrentTweenData::setNewScaleTarget(const ScaleKeyframe* key) {
    currentScaleKF = targetScaleKF;
    targetScaleKF = key;
    calculateScale();
}

void CurrentTweenData::calculateScale() {
    if (targetScaleKF == nullptr || currentScaleKF == nullptr) return;
    changeInScaleX = targetScaleKF->x - currentScaleKF->x;
    changeInScaleY = targetScaleKF->y - currentScaleKF->y;
    scaleTime = targetScaleKF->time - currentScaleKF->time;
}

void CurrentTweenData::setNewRotateTarget(const RotateKeyframe* key) {
    currentRotateKF = targetRotateKF;
    targetRotateKF = key;
    calculateRotate();
}

void CurrentTweenData::calculateRotate() {
    if (targetRotateKF == nullptr || currentRotateKF == nullptr) return;
    changeInRotation = targetRotateKF->angle - currentRotateKF->angle;
    // Going from 3 to -3 radians gives -6, which becomes about 0.283: a small turn across the half
    // circle instead of nearly a full one back.
    if (changeInRotation > std::numbers::pi) {
        changeInRotation -= 2 * std::numbers::pi;
    } else if (changeInRotation < -std::numbers::pi) {
        changeInRotation += 2 * std::numbers::pi;
    }
    rotateTime = targetRotateKF->time - currentRotateKF->time;
}

}  // namespace qw
