/*
 * Builds a fixed list of image names from a sheet and hands them out by index, with one duration
 * for the whole list. The names are copied, so the sheet is not read again after populateFrames.
 * No play position is kept here, which lets several controllers share one animation.
 */
#include "framework/display/animation/TileSheetAnimation.h"

#include <algorithm>
#include <stdexcept>

#include "framework/display/drawtiles/QWTilesheet.h"
#include "framework/utils/QWArraySort.h"

namespace qw {

TileSheetAnimation::TileSheetAnimation(const QWTilesheet& sheet, const std::string& name, bool looping,
                                       int framesPerSecond)
    : _timePerFrame(0), _looping(looping) {
    if (framesPerSecond <= 0) {
        throw std::invalid_argument("TileSheetAnimation \"" + name + "\": frames per second must be positive");
    }
    populateFrames(sheet, name);
    _timePerFrame = 1.0 / framesPerSecond;
}

void TileSheetAnimation::populateFrames(const QWTilesheet& sheet, const std::string& name) {
    _frames.clear();
    if (name.find(',') != std::string::npos) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t comma = name.find(',', start);
            // Without a further comma the count is still larger than what is left, so substr takes
            // the rest. "a,b," gives "a", "b" and an empty name; spaces are kept.
            _frames.push_back(name.substr(start, comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        return;
    }
    // Every image name begins with the empty string, so without this an empty name would play the
    // whole sheet.
    if (name.empty()) return;
    for (const std::string& image : sheet.imageNames) {
        if (image.starts_with(name)) _frames.push_back(image);
    }
    std::stable_sort(_frames.begin(), _frames.end(),
                     [](const std::string& a, const std::string& b) { return QWArraySort::strings(a, b) < 0; });
}

const std::string* TileSheetAnimation::getFrame(int index) const {
    if (index < 0 || index >= get_length()) return nullptr;
    return &_frames[static_cast<std::size_t>(index)];
}

void TileSheetAnimation::setTimePerFrame(double seconds) {
    // Written as a negation so that NaN is refused too.
    if (!(seconds > 0)) throw std::invalid_argument("TileSheetAnimation: the time per frame must be positive");
    _timePerFrame = seconds;
}

}  // namespace qw
