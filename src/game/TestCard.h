#pragma once
// A stand-in for the start-up sequence: it brings up the save document, input, music and the
// localisation, then shows a test card drawn with the tile framework (the pieces sheet, animated
// sprites and bitmap-font digits) and a text field in the chosen language's font, laid out in
// design units inside the content band, so the frame loop, the scaling and the black bars show.
#include <memory>
#include <vector>

#include "framework/application/QWAppBase.h"
#include "platform/Sprite.h"
#include "platform/TextField.h"

namespace qw {
class QWTilesheet;
class DrawTilesLayer;
class TileSheetAnimationLibrary;
class QWContainer;
class QWAnimatedSprite;
class QWBitmapFont;
class QWBitmapTextField;
class QWUserData;
class QWUserInput;
class SoundFormat;
class SoundSystem;
class QWFontLibrary;
}  // namespace qw

namespace game {

class ContentOffset;
class ViewMask;
class Localisation;

class TestCard : public qw::QWAppBase {
public:
    TestCard();
    ~TestCard() override;

    void update() override;

private:
    // The long-lived services, brought up in the order the full start-up will use.
    void startServices();
    void layout();

    std::unique_ptr<qw::QWUserData> _userData;
    std::unique_ptr<qw::QWUserInput> _userInput;
    std::unique_ptr<qw::SoundFormat> _soundFormat;
    std::unique_ptr<qw::SoundSystem> _soundSystem;
    std::unique_ptr<Localisation> _localisation;
    std::unique_ptr<qw::QWFontLibrary> _fontLibrary;

    std::unique_ptr<platform::Sprite> _host;
    std::unique_ptr<qw::QWTilesheet> _piecesSheet;
    std::unique_ptr<qw::QWTilesheet> _fontSheet;
    std::unique_ptr<qw::DrawTilesLayer> _piecesLayer;
    std::unique_ptr<qw::DrawTilesLayer> _fontLayer;
    std::unique_ptr<qw::TileSheetAnimationLibrary> _animations;
    std::unique_ptr<qw::QWBitmapFont> _font;
    std::unique_ptr<qw::QWContainer> _row;
    std::vector<std::unique_ptr<qw::QWAnimatedSprite>> _pieces;
    std::unique_ptr<qw::QWBitmapTextField> _fpsText;
    std::unique_ptr<platform::TextField> _label;
    std::unique_ptr<ContentOffset> _contentOffset;
    std::unique_ptr<ViewMask> _viewMask;
    double _angle = 0;  // radians, of the spinning arrow
};

}  // namespace game
