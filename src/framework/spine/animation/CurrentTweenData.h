#pragma once

namespace qw {

class TranslateKeyframe;
class RotateKeyframe;
class ScaleKeyframe;

// Playback state of one bone timeline: for translate, rotate and scale each, the segment being
// played (from the current key to the target key).
class CurrentTweenData {
public:
    virtual ~CurrentTweenData() = default;

    virtual void setNewTranslateTarget(const TranslateKeyframe* key);
    virtual void calculateTranslate();
    virtual void setNewScaleTarget(const ScaleKeyframe* key);
    virtual void calculateScale();
    virtual void setNewRotateTarget(const RotateKeyframe* key);
    // The turn takes the short way round (wrapped once into [-pi, pi]; exactly pi is kept).
    virtual void calculateRotate();

    const TranslateKeyframe* targetTranslateKF = nullptr;
    const TranslateKeyframe* currentTranslateKF = nullptr;
    double changeInX = 0;
    double changeInY = 0;
    double translateTime = 0;
    int targetTranslateIndex = 1;

    const ScaleKeyframe* targetScaleKF = nullptr;
    const ScaleKeyframe* currentScaleKF = nullptr;
    double changeInScaleX = 0;
    double changeInScaleY = 0;
    double scaleTime = 0;
    int targetScaleIndex = 1;

    const RotateKeyframe* targetRotateKF = nullptr;
    const RotateKeyframe* currentRotateKF = nullptr;
    double changeInRotation = 0;
    double rotateTime = 0;
    int targetRotateIndex = 1;

    double blendX = 0;
    double blendY = 0;
    double blendRotation = 0;
    double blendScaleX = 0;
    double blendScaleY = 0;
};

}  // namespace qw
