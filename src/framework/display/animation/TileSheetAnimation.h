#pragma once
#include <string>
#include <vector>

#include "framework/display/animation/IAnimation.h"

namespace qw {

class QWTilesheet;

// A flip-book over a sheet's images. The name is either a comma-separated list of frame names,
// taken as written, or a prefix: then every image beginning with it, sorted case-insensitively.
class TileSheetAnimation : public IAnimation {
public:
    static constexpr int DEFAULT_FRAMES_PER_SECOND = 30;

    // framesPerSecond must be positive (std::invalid_argument otherwise).
    TileSheetAnimation(const QWTilesheet& sheet, const std::string& name, bool looping = true,
                       int framesPerSecond = DEFAULT_FRAMES_PER_SECOND);

    virtual void populateFrames(const QWTilesheet& sheet, const std::string& name);
    const std::string* getFrame(int index) const override;
    int get_length() const override { return static_cast<int>(_frames.size()); }
    virtual void setLooping(bool looping) { _looping = looping; }
    // A time of zero or less would never let a frame go by: refused (std::invalid_argument).
    virtual void setTimePerFrame(double seconds);
    virtual void destroy() {}

    double timePerFrame() const override { return _timePerFrame; }
    bool looping() const override { return _looping; }
    const std::vector<std::string>& frames() const { return _frames; }

private:
    double _timePerFrame;
    bool _looping;
    std::vector<std::string> _frames;
};

}  // namespace qw
