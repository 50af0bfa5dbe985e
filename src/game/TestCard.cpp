/*
 * Brings up the services, then shows a row of animated tiles, a frame counter and a version label.
 * The constructor starts the services first, because the label's font comes from the loaded
 * localisation, and ends with one layout. From then on update advances input, spin angle and
 * animations and finishes in layout, which works out the positions again and refills the tile
 * layers; a screen resize runs the same layout. Positions are held in design units and become
 * pixels only when the layers render or the label is placed.
 */
#include "game/TestCard.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <pugixml.hpp>
#include <string>

#include "framework/application/QWApplicationInfo.h"
#include "framework/debug/QWFPS.h"
#include "framework/device/screen/QWScreenInfo.h"
#include "framework/display/QWAnimatedSprite.h"
#include "framework/display/QWContainer.h"
#include "framework/display/animation/TileSheetAnimationLibrary.h"
#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "framework/display/drawtiles/QWTilesheet.h"
#include "framework/text/QWBitmapFont.h"
#include "framework/text/QWBitmapTextField.h"
#include "framework/time/UpdateTime.h"
#include "framework/input/QWUserInput.h"
#include "framework/sound/SoundFormat.h"
#include "framework/sound/SoundSystem.h"
#include "framework/text/QWFontLibrary.h"
#include "framework/user/QWUserData.h"
#include "framework/utils/NumberText.h"
#include "game/ContentOffset.h"
#include "game/Localisation.h"
#include "game/game/level/CurrentLevel.h"
#include "game/game/level/LevelFile.h"
#include "game/userdata/UserDataLevelChecker.h"
#include "platform/Sound.h"
#include "game/ViewMask.h"
#include "platform/Assets.h"
#include "platform/Stage.h"

namespace game {

namespace {
constexpr const char* PIECES_SHEET = "spritesheets/Interactives_twoThirds";
constexpr const char* FONT_SHEET = "spritesheets/bitmapFont";
// Animations shown left to right; the middle one spins.
const std::vector<std::string> ROW = {"Arrow_U_0", "PowerPill 2", "GlubDude Final_", "Teleport 2", "Arrow_SR"};
constexpr double ASSET_SCALE = 0.66;        // level art is drawn at two thirds of design size
constexpr int LAYER_FLAGS = 24;             // 2x2 transform and alpha per tile
constexpr double CELL = 150;                // design units between pieces
constexpr double ROW_Y = 640;               // design units, centre of the row
constexpr double PIECE_SCALE = 2;           // the row is drawn at twice cell size
constexpr double FPS_Y = 980;               // design units, baseline area of the frame counter
constexpr double LABEL_Y = 1150;            // design units, top of the label
constexpr double LABEL_SIZE = 110;          // design units
constexpr double FONT_KERNING = 4;          // pixels between digits
constexpr double SPIN_SPEED = std::numbers::pi / 2;  // radians per second

// The parsed document is gone when this returns, so the font has to take what it needs from it
// while being built. Malformed XML makes the parse result false and ends in an AssetError naming
// the file.
std::unique_ptr<qw::QWBitmapFont> loadFont(const std::string& path) {
    pugi::xml_document description;
    const std::string text = platform::Assets::getText(path);
    if (!description.load_buffer(text.data(), text.size())) throw platform::AssetError(path + ": not readable XML");
    return std::make_unique<qw::QWBitmapFont>(description, FONT_KERNING, path);
}
}  // namespace

void TestCard::startServices() {
    pugi::xml_document templateDocument;
    const std::string templateText = platform::Assets::getText("config/UserDataTemplate.xml");
    if (!templateDocument.load_buffer(templateText.data(), templateText.size()))
        throw platform::AssetError("config/UserDataTemplate.xml: not readable XML");
    // The save has to be loaded and checked before the steps below read levels and options from
    // it.
    _userData = std::make_unique<qw::QWUserData>();
    _userData->load("MurkwiggleSave", "/");
    _userData->checkData(templateDocument);
    UserDataLevelChecker checker(*_userData);

    // The last level played, kept to a level that exists.
    pugi::xml_node levels = qw::QWUserData::getXml().first_child().child("levels");
    const int count = LevelFile::levelCount(*LevelFile::read());
    // Unreadable text becomes 0, and so does a number outside the file's levels: with 40 levels,
    // 39 stays 39 and 40 becomes 0. The range test runs on the long long, before the cast could
    // cut a huge number down to a valid index.
    const long long lastPlayed = qw::NumberText::readInt(levels.attribute("lastplayed").value()).value_or(0);
    CurrentLevel::set_index(lastPlayed >= 0 && lastPlayed < count ? static_cast<int>(lastPlayed) : 0);

    pugi::xml_node options = qw::QWUserData::getXml().first_child().child("options");
    // Options are compared as exact text. Full screen and music need "true", while sound effects
    // are toggled only at "false", so a missing entry leaves the effects as they are.
    if (std::string(options.child("fullscreen").attribute("on").value()) == "true")
        platform::Stage::current()->setDisplayState("fullScreenInteractive");

    _userInput = std::make_unique<qw::QWUserInput>(false, true, true, 1);
    qw::QWUserInput::loadControls("config/ControlMap.xml");

    _soundFormat = std::make_unique<qw::SoundFormat>();
    _soundSystem = std::make_unique<qw::SoundSystem>();
    // The file extension comes from the SoundFormat built just above, so that object has to exist
    // first.
    _soundSystem->setBGM(platform::Sound::loadMusic("sounds/music" + qw::SoundFormat::access()->soundExtension), "BGM1", false);
    if (std::string(options.child("music").attribute("on").value()) == "true") _soundSystem->startBGM();
    if (std::string(options.child("sound").attribute("on").value()) == "false") _soundSystem->toggleSoundEffects();

    _localisation = std::make_unique<Localisation>();
    _fontLibrary = std::make_unique<qw::QWFontLibrary>();
    _fontLibrary->addFont(platform::Font::registerFont(Localisation::fontLocation));
}

TestCard::TestCard() {
    startServices();
    platform::DisplayObjectContainer& root = platform::Stage::current()->root();
    _host = std::make_unique<platform::Sprite>();
    root.addChild(_host.get());

    _piecesSheet = qw::QWTilesheet::fromAssets(PIECES_SHEET);
    _fontSheet = qw::QWTilesheet::fromAssets(FONT_SHEET);
    // Both layers sit on the one host sprite, so layout clears its graphics once and then renders
    // pieces and digits in turn.
    _piecesLayer = std::make_unique<qw::DrawTilesLayer>(*_host, *_piecesSheet, true, LAYER_FLAGS);
    _fontLayer = std::make_unique<qw::DrawTilesLayer>(*_host, *_fontSheet, true, LAYER_FLAGS);
    _animations = std::make_unique<qw::TileSheetAnimationLibrary>(ROW, *_piecesSheet);

    _row = std::make_unique<qw::QWContainer>(true);
    for (const std::string& name : ROW) {
        auto piece = std::make_unique<qw::QWAnimatedSprite>(*_animations->getAnimation(name), *_piecesLayer);
        // The row gets a reference to the sprite itself, which stays put when its owning pointer
        // moves into _pieces.
        _row->addChild(*piece);
        _pieces.push_back(std::move(piece));
    }

    _font = loadFont(std::string(FONT_SHEET) + ".xml");
    _fpsText = std::make_unique<qw::QWBitmapTextField>(*_fontLayer, *_font, qw::QWBitmapTextField::ALIGN_CENTRE);

    _label = std::make_unique<platform::TextField>();
    _label->selectable = false;
    platform::TextFormat face;
    face.font = platform::Font::registerFont(Localisation::fontLocation);
    _label->setDefaultTextFormat(face);
    std::string version;
    if (const qw::QWApplicationInfo* info = qw::QWApplicationInfo::access()) version = info->applicationVersion;
    // A version read as "1.2" plus a newline gives the one-line label "Murkwiggle 1.2".
    version.erase(std::remove(version.begin(), version.end(), '\n'), version.end());
    _label->setText("Murkwiggle " + version);
    root.addChild(_label.get());

    // Has to exist before the first layout, which reads the band through ContentOffset::access().
    _contentOffset = std::make_unique<ContentOffset>();
    _viewMask = std::make_unique<ViewMask>();
    // Registered under `this`, the key the destructor removes it by.
    qw::QWScreenInfo::access()->screenResized.add([this] { layout(); }, this);
    layout();
}

// The listener captures this object, so it is removed before anything it uses goes. The members
// then go in reverse order of declaration: pieces and text before layers, layers before sheets.
TestCard::~TestCard() {
    if (qw::QWScreenInfo* screen = qw::QWScreenInfo::access()) screen->screenResized.remove(this);
    // Tiles leave their layers before the layers and sheets go.
    _fpsText->destroy();
    for (auto& piece : _pieces) piece->destroy();
}

void TestCard::update() {
    _userInput->update();
    const double step = qw::UpdateTime::seconds();
    // A quarter turn a second makes a full turn in four seconds; wrapping at 2 pi keeps the angle
    // small however long the card runs.
    _angle = std::fmod(_angle + SPIN_SPEED * step, 2 * std::numbers::pi);
    for (auto& piece : _pieces) piece->updateAnimation(step);
    _fpsText->setText(std::to_string(qw::QWFPS::count()));
    layout();
}

void TestCard::layout() {
    const double ratio = qw::QWScreenInfo::access()->scaleRatio;
    const ContentOffset& band = *ContentOffset::access();
    const double centreX = band.offsetX + band.contentWidth / 2;

    _row->local().x = centreX;
    _row->local().y = ROW_Y;
    _row->local().scaleX = _row->local().scaleY = PIECE_SCALE;
    // Centres the pieces on the row's origin: five of them start at -(5 - 1) / 2 * 150 = -300 and
    // follow at -150, 0, 150 and 300.
    const double first = -(static_cast<double>(_pieces.size()) - 1) / 2 * CELL;
    for (size_t i = 0; i < _pieces.size(); ++i) {
        qw::PositionInfo& local = _pieces[i]->local();
        local.x = first + static_cast<double>(i) * CELL;
        local.rotation = i == _pieces.size() / 2 ? _angle : 0;
    }
    _fpsText->local().x = centreX;
    _fpsText->local().y = FPS_Y;

    _row->updatePosition();
    for (auto& piece : _pieces) piece->updatePosition();
    _fpsText->updatePosition();

    _host->graphics().clear();
    // Positions scale by the plain ratio, but the pieces' art is smaller than design size and has
    // to be enlarged to match: at ratio 1 it is drawn at 1 / 0.66, about 1.52 times its size, and
    // at ratio 0.66 at exactly its own size.
    _piecesLayer->render(ratio, ratio / ASSET_SCALE);
    _fontLayer->render(ratio, ratio);

    platform::TextFormat format;
    // At ratio 0.5 and a font scale of 1 the text is 55 pixels in a field 88 high. The field's
    // height ignores the font scale.
    format.size = LABEL_SIZE * Localisation::fontScale * ratio;
    format.color = 0xFFFFFF;
    format.align = "center";
    _label->setDefaultTextFormat(format);
    _label->setWidth(band.contentWidth * ratio);
    _label->setHeight(LABEL_SIZE * 1.6 * ratio);
    _label->x = band.offsetX * ratio;
    _label->y = LABEL_Y * ratio;
}

}  // namespace game
