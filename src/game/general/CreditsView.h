#pragma once
// The credits strip of the menu backdrop: an orange band at the bottom of the screen with one
// line of text. On the home screen it rises and cycles its lines (hold, fade out, next, fade
// in); elsewhere it sinks out of view and stands still. The lines are the same in every
// language; the band is dark enough under them for white text.
#include <array>
#include <memory>
#include <string>

namespace qw {
class IDisplayLayer;
class QWSprite;
class QWTextField;
}  // namespace qw

namespace game {

class CreditsView {
public:
    static constexpr double SPEED = 2;          // alpha per second while fading
    static constexpr double HOLD_SECONDS = 2;   // a line stays at least this long
    static constexpr double STEP = 10;          // design units per frame while rising or sinking
    static constexpr double RISEN_BAND_Y = 380;   // below the screen height
    static constexpr double SUNK_BAND_Y = 600;
    static constexpr double START_BAND_Y = 480;
    static constexpr double TEXT_ABOVE_BAND = 445;
    static constexpr double TEXT_SIZE = 30;  // times the language's font scale
    static constexpr unsigned TEXT_COLOUR = 0xFFFFFF;
    static constexpr int LINE_COUNT = 16;
    static const std::array<const char*, LINE_COUNT> LINES;

    explicit CreditsView(qw::IDisplayLayer& layer);
    virtual ~CreditsView();
    CreditsView(const CreditsView&) = delete;
    CreditsView& operator=(const CreditsView&) = delete;

    virtual void update();
    virtual void destroy();
    virtual void resizeToScreen();
    // Brings the strip into view and runs the cycle (the name is the reverse of its effect).
    virtual void hide() { _hidden = true; }
    // Takes the strip out of view and freezes the cycle.
    virtual void show() { _hidden = false; }

    int currentLine() const { return _currentCreditsTextIndex; }
    // The text field of the line shown; null once destroyed.
    qw::QWTextField* textField() const { return _textField.get(); }
    double textAlpha() const;
    double bandY() const;
    double textY() const;

protected:
    virtual void fadeIn();
    virtual void fadeOut();
    virtual void showNext() { _timer = -1; }

private:
    std::unique_ptr<qw::QWSprite> _creditsBG;
    std::unique_ptr<qw::QWTextField> _textField;
    double _timer = 0;  // >= 0: seconds held; -1 fading out; -2 fading in
    int _currentCreditsTextIndex = 0;
    bool _hidden = false;
};

}  // namespace game
