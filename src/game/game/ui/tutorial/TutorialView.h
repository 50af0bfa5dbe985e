#pragma once
// The tutorial bubble: nine pieces stretched around the step's text, a tail, the prompt of the
// device in use, and on two level-specific steps a large arrow over the play field.
#include <memory>
#include <string>
#include <vector>

#include "framework/display/QWContainer.h"
#include "platform/Signal.h"

namespace platform {
class Bitmap;
}
namespace qw {
class DrawTilesLayer;
class QWSprite;
}  // namespace qw

namespace game {

class TutorialData;
class TutorialTextField;

class TutorialView : public qw::QWContainer {
public:
    static constexpr int CENTRE_WIDTH = 958;   // design size of the centre image at scale 1
    static constexpr int CENTRE_HEIGHT = 186;
    static constexpr int LARGE_ICON_ADJUST_X = -50;
    static constexpr double SQUARE_SIZE = 1050;  // the square fixed bubble places are measured in
    static constexpr double CENTRE_X = 150, CENTRE_Y = -300;
    static constexpr double EDGE_OFFSET = 24;   // edges sit this far outside the centre
    static constexpr double TAIL_OFFSET = 52;
    static constexpr double TEXT_SIZE = 50;     // times the language's font scale
    static constexpr int ARROW_LEVEL_PLACE = 0, ARROW_STEP_PLACE = 3;  // the placing arrow
    static constexpr int ARROW_LEVEL_WAIT = 8, ARROW_STEP_WAIT = 1;    // the arrow at fast forward
    static constexpr const char* ARROW_IMAGE = "spritesheets/tut_action_level1Arrow.png";

    TutorialView(qw::DrawTilesLayer& layer, TutorialData& tutorialData);
    ~TutorialView() override;

    // gridStartX/Y: the screen position of the grid's top-left corner in design units; a bubble
    // that follows the character is placed from it.
    virtual void update(double gridStartX, double gridStartY);
    virtual void show();
    virtual void hide();
    // Shows the first step of the (possibly other) level now loaded.
    virtual void restart();
    void destroy() override;

    virtual void onLastInputChange(int inputType);

    const std::string& promptImage() const { return _promptImage; }
    const std::string& shownText() const { return _shownText; }
    bool hidden() const { return _hidden; }
    qw::QWSprite* centre() const { return _bubbleCentre.get(); }
    qw::QWSprite* tail() const { return _bubbleTail.get(); }
    qw::QWSprite* prompt() const { return _buttonPrompt.get(); }
    // Every tile the bubble draws: the nine pieces, the tail and the prompt.
    std::vector<qw::QWSprite*> pieces() const;
    TutorialTextField* textField() const { return _textfield.get(); }
    platform::Bitmap* arrow() const { return _arrow.get(); }

private:
    void addEventHandling();
    void removeEventHandling();
    void makeBubble();
    void showNextStep();
    void setArrowRotation();
    std::unique_ptr<qw::QWSprite> piece(const std::string& image, int depth);

    qw::DrawTilesLayer* _drawTilesLayer;
    std::unique_ptr<qw::QWSprite> _bubbleCentre;
    std::unique_ptr<TutorialTextField> _textfield;
    TutorialData* _tutorialData;
    int _currentDisplayedStepIndex = 0;
    std::unique_ptr<qw::QWSprite> _bubbleTop, _bubbleBottom, _bubbleLeft, _bubbleRight;
    std::unique_ptr<qw::QWSprite> _bubbleTopLeft, _bubbleTopRight, _bubbleBottomLeft, _bubbleBottomRight;
    std::unique_ptr<qw::QWSprite> _bubbleTail;
    std::unique_ptr<qw::QWSprite> _buttonPrompt;
    std::unique_ptr<platform::Bitmap> _arrow;
    double _arrowAlpha = 0;
    int _buttonPromptAdjustX = 0;
    bool _hidden = false;
    std::string _promptImage = "button_a";
    std::string _shownText;
    platform::ListenerId _inputListener = 0;
    bool _destroyed = false;
};

}  // namespace game
