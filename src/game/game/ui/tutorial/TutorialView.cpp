/*
 * Draws the current tutorial step as a bubble that fits its text, with a prompt for the input
 * device last used and, on two particular steps, an arrow. The view polls TutorialData: when
 * stepIndex differs from the index on display, update() calls showNextStep(), which swaps the
 * images and has onLastInputChange() choose text and prompt. The text field's size then drives the
 * layout of all the pieces, so the text must be settled before they are placed. A change of input
 * device reaches onLastInputChange() directly through a signal.
 */
#include "game/game/ui/tutorial/TutorialView.h"

#include <cmath>

#include "framework/device/screen/QWScreenInfo.h"
#include "framework/display/QWSprite.h"
#include "framework/display/RootLayers.h"
#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "framework/input/QWUserInput.h"
#include "framework/text/QWFontLibrary.h"
#include "framework/time/UpdateTime.h"
#include "game/Localisation.h"
#include "game/game/level/CurrentLevel.h"
#include "game/game/ui/tutorial/TutorialData.h"
#include "game/game/ui/tutorial/TutorialTextField.h"
#include "platform/Bitmap.h"
#include "platform/BitmapData.h"

namespace game {

namespace {
constexpr int BUBBLE_DEPTH = 5;
constexpr double ARROW_SCALE = 0.8;
constexpr double ARROW_PULSE_SPEED = 4;  // radians per second

// Without screen info, this and the two helpers below fall back to a 2048 by 1536 screen at ratio
// 1, so the layout can still be computed.
double screenWidth() {
    const qw::QWScreenInfo* s = qw::QWScreenInfo::access();
    return s != nullptr ? s->localScreenRect.width : 2048;
}
double screenHeight() {
    const qw::QWScreenInfo* s = qw::QWScreenInfo::access();
    return s != nullptr ? s->localScreenRect.height : 1536;
}
double scaleRatio() {
    const qw::QWScreenInfo* s = qw::QWScreenInfo::access();
    return s != nullptr ? s->scaleRatio : 1;
}
}  // namespace

TutorialView::TutorialView(qw::DrawTilesLayer& layer, TutorialData& tutorialData)
    : qw::QWContainer(true), _drawTilesLayer(&layer), _tutorialData(&tutorialData) {
    // The pieces and the text field must exist before showNextStep() below, which sets their
    // images and text without checking the pointers.
    makeBubble();

    platform::TextFormat format;
    // With no font library or no first font, the format keeps its default font.
    if (qw::QWFontLibrary::access != nullptr) {
        if (auto font = qw::QWFontLibrary::access->getFont(0)) format.font = *font;
    }
    format.size = TEXT_SIZE * Localisation::fontScale;
    format.color = 0xFFFFFF;
    format.bold = true;
    format.leading = 0;
    format.align = "center";  // the lines of a bubble stand centred under one another
    _textfield = std::make_unique<TutorialTextField>(format);
    _textfield->setPosition(CENTRE_X, CENTRE_Y);

    _arrow = std::make_unique<platform::Bitmap>(platform::BitmapData::fromAsset(ARROW_IMAGE), false);
    _arrow->visible = false;
    // The arrow goes on a root layer and is not a child of this container. The container's alpha
    // and position therefore don't carry over to it, and update(), hide() and destroy() each
    // handle it separately.
    qw::RootLayers::add(*_arrow, qw::RootSlot::TutorialArrow);
    setArrowRotation();

    showNextStep();
    addChild(*_textfield);
    addEventHandling();
}

TutorialView::~TutorialView() { destroy(); }

// The caller owns the sprite through the returned pointer; addChild() is given only a reference,
// so the sprite has to be destroyed before the pointer is dropped.
std::unique_ptr<qw::QWSprite> TutorialView::piece(const std::string& image, int depth) {
    auto sprite = std::make_unique<qw::QWSprite>(image, *_drawTilesLayer, depth);
    addChild(*sprite);
    return sprite;
}

// The pointers are null once destroy() has run.
std::vector<qw::QWSprite*> TutorialView::pieces() const {
    return {_bubbleCentre.get(),     _bubbleTop.get(),         _bubbleBottom.get(),   _bubbleRight.get(),
            _bubbleLeft.get(),       _bubbleTopLeft.get(),     _bubbleTopRight.get(), _bubbleBottomLeft.get(),
            _bubbleBottomRight.get(), _bubbleTail.get(),       _buttonPrompt.get()};
}

void TutorialView::makeBubble() {
    // Only the centre gets a fixed place here. update() places the other pieces around it, since
    // their positions depend on the size of the text.
    _bubbleCentre = piece("tut_bubble_centre", BUBBLE_DEPTH);
    _bubbleCentre->local().x = CENTRE_X;
    _bubbleCentre->local().y = CENTRE_Y;
    _bubbleTop = piece("tut_bubble_top-bottom", BUBBLE_DEPTH);
    _bubbleBottom = piece("tut_bubble_top-bottom", BUBBLE_DEPTH);
    _bubbleRight = piece("tut_bubble_left-right", BUBBLE_DEPTH);
    _bubbleLeft = piece("tut_bubble_left-right", BUBBLE_DEPTH);
    _bubbleTopLeft = piece("tut_bubble_top_left", BUBBLE_DEPTH);
    _bubbleTopRight = piece("tut_bubble_top_right", BUBBLE_DEPTH);
    _bubbleBottomLeft = piece("tut_bubble_bottom_left", BUBBLE_DEPTH);
    _bubbleBottomRight = piece("tut_bubble_bottom_right", BUBBLE_DEPTH);
    _bubbleTail = piece("tut_tail", BUBBLE_DEPTH);
    _buttonPrompt = piece("button_a", -1);
}

void TutorialView::addEventHandling() {
    _inputListener = qw::QWUserInput::getLastInputTypeChangedSignal().add([this](int type) { onLastInputChange(type); });
}

void TutorialView::removeEventHandling() {
    // An id of 0 means no listener is registered, so calling this twice does no harm.
    if (_inputListener != 0) qw::QWUserInput::getLastInputTypeChangedSignal().remove(_inputListener);
    _inputListener = 0;
}

void TutorialView::setArrowRotation() {
    // The picture is drawn so that both turns point it right: at the placing cell of the first
    // lesson, and left along the foot of the screen at the fast-forward button.
    if (_arrow) _arrow->rotation = CurrentLevel::get_index() == ARROW_LEVEL_PLACE ? 45 : -90;
}

void TutorialView::showNextStep() {
    const TutorialStepInfo* step = _tutorialData->currentStep;
    if (step == nullptr) return;
    // The kind is the middle part of each image name: an action step uses "tut_action_centre"
    // where a plain one uses "tut_bubble_centre". Both sets need the same suffixes.
    const std::string kind = step->useActionBubble ? "action" : "bubble";
    _bubbleTop->setImageName("tut_" + kind + "_top-bottom");
    _bubbleBottom->setImageName("tut_" + kind + "_top-bottom");
    _bubbleRight->setImageName("tut_" + kind + "_left-right");
    _bubbleLeft->setImageName("tut_" + kind + "_left-right");
    _bubbleBottomRight->setImageName("tut_" + kind + "_bottom_right");
    _bubbleBottomLeft->setImageName("tut_" + kind + "_bottom_left");
    _bubbleTopLeft->setImageName("tut_" + kind + "_top_left");
    _bubbleTopRight->setImageName("tut_" + kind + "_top_right");
    _bubbleCentre->setImageName("tut_" + kind + "_centre");
    // Action bubbles have no tail; it is made transparent rather than removed, so a later plain
    // step can show it again.
    _bubbleTail->local().alpha = step->useActionBubble ? 0 : 1;
    _currentDisplayedStepIndex = _tutorialData->stepIndex;
    // No device change need happen between steps, so the handler is called by hand to load the new
    // step's text and prompt.
    onLastInputChange(qw::QWUserInput::getLastInputType());
}

void TutorialView::onLastInputChange(int inputType) {
    const TutorialStepInfo* step = _tutorialData->currentStep;
    if (step == nullptr || _destroyed) return;
    // The text starts from the step's own wording each time, so going from keyboard back to mouse
    // drops the keyboard wording. Image and shift start from the values on display, so an action
    // that matches no branch below keeps the previous prompt.
    std::string text = step->text;
    std::string image = _promptImage;
    int shift = _buttonPromptAdjustX;
    // A step without wording for the device keeps its general text.
    auto alt = [&text](const std::optional<std::string>& other) {
        if (other) text = *other;
    };
    const std::string action = step->completeAction.value_or("");
    const bool waitHook = CurrentLevel::get_index() == ARROW_LEVEL_WAIT && _tutorialData->stepIndex == ARROW_STEP_WAIT;
    // In these branches the commas join several assignments into the single statement governed by
    // each if or else. Splitting them with semicolons would need braces.
    if (action == "DEFAULT" || action == "CLICK_GRID") {
        if (inputType == qw::QWUserInput::KEYBOARD) image = "key_space", shift = LARGE_ICON_ADJUST_X, alt(step->altKeyboard);
        else if (inputType == qw::QWUserInput::JOYPAD) image = "button_a", shift = 0, alt(step->altJoypad);
        else image = "mouse_left_click", shift = 0;
    } else if (action == "TILE_PLACE") {
        shift = LARGE_ICON_ADJUST_X;
        if (inputType == qw::QWUserInput::KEYBOARD) image = "key_drag", alt(step->altKeyboard);
        else if (inputType == qw::QWUserInput::JOYPAD) image = "dpad_drag", alt(step->altJoypad);
        else image = "mouse_drag";
    } else if ((action == "REACHED_SQUARE" || action == "TIMER_ACTIVATE") && waitHook) {
        // The waiting step of the fast-forward lesson shows the fast-forward control.
        if (inputType == qw::QWUserInput::KEYBOARD) image = "key_z", shift = LARGE_ICON_ADJUST_X, alt(step->altKeyboard);
        else if (inputType == qw::QWUserInput::JOYPAD) image = "button_b", shift = 0, alt(step->altJoypad);
        else image = "mouse_right_click", shift = 0, alt(step->altDesktop);
    } else if (action == "REACHED_SQUARE" || action == "TIMER_ACTIVATE") {
        // There is nothing to press while waiting, so the prompt and text are the same for every
        // device.
        image = "wait", shift = 0;
    }
    _shownText = text;
    _textfield->setText(text);
    _promptImage = image;
    _buttonPrompt->setImageName(image);
    _buttonPromptAdjustX = shift;
}

void TutorialView::update(double gridStartX, double gridStartY) {
    if (_destroyed || _tutorialData->currentStep == nullptr) return;
    // Must come before the measuring below, because it changes the text whose size sets the
    // scales.
    if (_currentDisplayedStepIndex != _tutorialData->stepIndex) showNextStep();
    const TutorialStepInfo& step = *_tutorialData->currentStep;
    const double W = screenWidth(), H = screenHeight();

    local().alpha = step.active && !_hidden ? 1 : 0;
    // The centre image is stretched to the size of the text: a field 479 wide and 93 high gives
    // 479 / 958 = 0.5 and 93 / 186 = 0.5.
    const double scaleX = _textfield->getWidth() / CENTRE_WIDTH;
    const double scaleY = _textfield->getHeight() / CENTRE_HEIGHT;
    _bubbleCentre->local().scaleX = scaleX;
    _bubbleCentre->local().scaleY = scaleY;

    // A bubble that follows the character is placed from the grid's real origin; a fixed one
    // from the square centred on the screen.
    const double originX = step.targetPlayer ? gridStartX : (W - SQUARE_SIZE) * 0.5;
    const double originY = step.targetPlayer ? gridStartY : (H - SQUARE_SIZE) * 0.5;
    local().x = originX + _tutorialData->bubbleX;
    // A shorter bubble is moved down: scaleY 1 adds nothing, while 0.5 adds 169.25.
    local().y = (1 - scaleY) * 338.5 + originY + _tutorialData->bubbleY;

    // Half the stretched centre's size, measured from its middle. At scaleX 0.5, hw is 239.5,
    // which puts the right edge piece at 150 + 239.5 + 24 = 413.5.
    const double hw = scaleX * CENTRE_WIDTH * 0.5;
    const double hh = scaleY * CENTRE_HEIGHT * 0.5;
    const double cx = CENTRE_X, cy = CENTRE_Y;
    _bubbleTop->local().x = cx, _bubbleTop->local().y = cy - hh - EDGE_OFFSET;
    // Top and bottom stretch only in width and the sides only in height, so the border keeps its
    // thickness whatever the text size.
    _bubbleTop->local().scaleX = scaleX;
    _bubbleBottom->local().x = cx, _bubbleBottom->local().y = cy + hh + EDGE_OFFSET;
    _bubbleBottom->local().scaleX = scaleX;
    _bubbleRight->local().x = cx + hw + EDGE_OFFSET, _bubbleRight->local().y = cy;
    _bubbleRight->local().scaleY = scaleY;
    _bubbleLeft->local().x = cx - hw - EDGE_OFFSET, _bubbleLeft->local().y = cy;
    _bubbleLeft->local().scaleY = scaleY;
    // Each corner borrows x from a side piece and y from the top or bottom piece, so those four
    // must be placed first.
    _bubbleTopLeft->local().x = _bubbleLeft->local().x, _bubbleTopLeft->local().y = _bubbleTop->local().y;
    _bubbleTopRight->local().x = _bubbleRight->local().x, _bubbleTopRight->local().y = _bubbleTop->local().y;
    _bubbleBottomLeft->local().x = _bubbleLeft->local().x, _bubbleBottomLeft->local().y = _bubbleBottom->local().y;
    _bubbleBottomRight->local().x = _bubbleRight->local().x, _bubbleBottomRight->local().y = _bubbleBottom->local().y;
    _bubbleTail->local().x = cx, _bubbleTail->local().y = cy + hh + TAIL_OFFSET;
    // The prompt sits by the lower right corner. With hw 239.5 and the large icon shift of -50, x
    // is 150 + 239.5 - 25 - 50 = 314.5.
    _buttonPrompt->local().x = cx + hw - 25 + _buttonPromptAdjustX;
    _buttonPrompt->local().y = cy + hh + 45;

    // The arrow.
    const int level = CurrentLevel::get_index();
    const double ratio = scaleRatio();
    const bool placeArrow = level == ARROW_LEVEL_PLACE && _tutorialData->stepIndex == ARROW_STEP_PLACE;
    const bool waitArrow = level == ARROW_LEVEL_WAIT && _tutorialData->stepIndex == ARROW_STEP_WAIT;
    // Hidden afresh on each update, so the arrow goes away by itself once its step has passed.
    _arrow->visible = false;
    if (!_hidden && (placeArrow || waitArrow)) {
        // Being outside the container, the arrow needs its size and place multiplied by the
        // screen's scale ratio here.
        _arrow->scaleX = _arrow->scaleY = ARROW_SCALE * ratio;
        if (placeArrow) {
            _arrow->visible = true;
            // On a screen 2048 wide at ratio 0.5, x is (1024 + 270) * 0.5 = 647.
            _arrow->x = (W * 0.5 + 270) * ratio;
            _arrow->y = (H * 0.5 - 20) * ratio;
            _arrowAlpha += qw::UpdateTime::seconds() * ARROW_PULSE_SPEED;
            // _arrowAlpha is the phase of the pulse, not the alpha itself. The absolute sine keeps
            // the alpha between 0.5 and 1, and at 4 radians per second one pulse takes about 0.79
            // seconds.
            _arrow->alpha = std::abs(std::sin(_arrowAlpha)) * 0.5 + 0.5;
        } else if (step.active) {
            _arrow->visible = true;
            _arrow->x = (W * 0.5 - 700) * ratio;
            _arrow->y = (H - 80) * ratio;
            _arrow->alpha = 1;
        }
    }

    // Taller texts move down so the bubble keeps clear of what it points at.
    const int lines = static_cast<int>(std::floor(_textfield->getHeight() / 50));
    // One line is counted per 50 units of height, so a field 104 high counts as two and moves down
    // by 20. The offset doesn't build up, because y is set afresh earlier in each update.
    local().y += lines == 3 ? 100 : lines == 2 ? 20 : -15;

    qw::QWObject::updatePosition();
    for (qw::QWSprite* s : {_bubbleCentre.get(), _bubbleTop.get(), _bubbleBottom.get(), _bubbleRight.get(),
                            _bubbleLeft.get(), _bubbleTopLeft.get(), _bubbleBottomLeft.get(), _bubbleTopRight.get(),
                            _bubbleBottomRight.get(), _bubbleTail.get()})
        s->updatePosition();
    // The text field centres itself by its current size here, so a text changed earlier in this
    // update is already centred when it is shown.
    _textfield->updatePosition();
    _buttonPrompt->updatePosition();
}

// The alpha set here lasts until the next update(), which lowers it to 0 again if the step isn't
// active. The arrow also waits for that update.
void TutorialView::show() {
    _hidden = false;
    local().alpha = 1;
    if (_textfield) _textfield->show();
}

void TutorialView::hide() {
    // The flag is what keeps the bubble away: update() recomputes the alpha and the arrow's
    // visibility each time, and would otherwise bring them back.
    _hidden = true;
    local().alpha = 0;
    if (_textfield) _textfield->hide();
    if (_arrow) _arrow->visible = false;
}

void TutorialView::restart() {
    show();
    // The new level's first step, even when the old one also showed its first step.
    _currentDisplayedStepIndex = -1;
    // The angle depends on the current level's index, so the new level must be set before
    // restart() is called.
    setArrowRotation();
}

void TutorialView::destroy() {
    // The destructor calls this too, so an explicit destroy() beforehand must make the second call
    // do nothing.
    if (_destroyed) return;
    _destroyed = true;
    // The listener captures this view, so it is removed before the parts it uses are released.
    removeEventHandling();
    if (_textfield) _textfield->destroy();
    // The layer was given a reference to the bitmap, so it must let go of it before the pointer is
    // reset below.
    if (_arrow) qw::RootLayers::remove(*_arrow);
    for (auto* s : {&_bubbleCentre, &_bubbleTop, &_bubbleBottom, &_bubbleLeft, &_bubbleRight, &_bubbleTopLeft,
                    &_bubbleBottomLeft, &_bubbleTopRight, &_bubbleBottomRight, &_bubbleTail, &_buttonPrompt}) {
        // Each sprite is destroyed before its memory is freed. Resetting the pointer also makes
        // the accessors return null afterwards.
        if (*s) (*s)->destroy();
        s->reset();
    }
    _textfield.reset();
    _arrow.reset();
    _drawTilesLayer = nullptr;
    qw::QWObject::destroy();
}

}  // namespace game
