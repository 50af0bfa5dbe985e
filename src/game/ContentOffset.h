#pragma once
// The horizontal band, in design units, in which the screens lay out their content: the visible
// design width, centred and cut to at most maxViewWidth.
namespace qw {
class QWScreenInfo;
}

namespace game {

class ContentOffset {
public:
    static constexpr double MAX_VIEW_WIDTH = 2950;  // design units

    ContentOffset();
    virtual ~ContentOffset();
    ContentOffset(const ContentOffset&) = delete;
    ContentOffset& operator=(const ContentOffset&) = delete;

    static ContentOffset* access() { return _access; }

    double offsetX = 0;       // left edge of the band
    double contentWidth = 0;  // width of the band
    double maxViewWidth = MAX_VIEW_WIDTH;

    virtual void onResize();

protected:
    virtual void addEventHandling();

private:
    qw::QWScreenInfo* _screenInfo = nullptr;
    static ContentOffset* _access;
};

}  // namespace game
