/*
 * Draws the character from CharacterData and tells the movement rules when its teleport animations
 * have finished. The constructor builds the parts and starts the entrance, whose end puts the
 * character to sleep and sets spriteReady. Each update places the root between cells and eases the
 * face, eyes and arrow, while updateAnimation advances the frames. Boost, bump and teleport start
 * from the signals held in _connections. In a teleport the view answers with
 * characterExitingTeleport, on which CharacterSystem moves the grid position, and then with
 * characterTeleportExitComplete.
 */
#include "game/game/interactives/character/CharacterView.h"

#include <numbers>

#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "game/game/SignalBox.h"
#include "game/game/interactives/character/CharacterData.h"
#include "game/game/interactives/character/Direction.h"
#include "game/game/level/LevelData.h"

namespace game {

namespace {
const char* const SHADOW = "Glub Shadow";
const char* const ENTRANCE = "GlubDude Entrance Final_";
const char* const BODY = "GlubDude Final_";
const char* const RUN = "GlubBodyRUN_";
const char* const TELEPORT = "GlubDude Teleport_";
const char* const FACE = "GlubFacel_";
const char* const EYES = "GlubEyes_";
const char* const EYES_SLEEP = "GlubEyesSleep_";
const char* const ARROW = "GlubArrowLeft_";
const char* const SLEEP = "zzzz_";
const char* const DONK = "donk_";
}  // namespace

detail::CharacterAnimations::CharacterAnimations(const qw::QWTilesheet& sheet)
    : _animationLibrary(std::make_unique<qw::TileSheetAnimationLibrary>(
          std::vector<std::string>{DONK, SLEEP, SHADOW, ARROW, BODY, ENTRANCE, EYES, EYES_SLEEP, FACE, TELEPORT, RUN},
          sheet)) {
    // These play once, since the next stage of the entrance, teleport or bump starts from their
    // completion.
    for (const char* once : {ENTRANCE, TELEPORT, DONK})
        if (qw::TileSheetAnimation* a = _animationLibrary->getAnimation(once)) a->setLooping(false);
}

CharacterView::CharacterView(const qw::QWTilesheet& tileSheet, qw::DrawTilesLayer& layer, CharacterData& characterData,
                             LevelData& levelData, SignalBox& signalBox)
    : detail::CharacterAnimations(tileSheet),
      InteractiveSprite(animationNamed(*_animationLibrary, SHADOW), layer, characterData.gridX, characterData.gridY),
      _characterData(&characterData),
      _drawTilesLayer(&layer),
      _levelData(&levelData),
      _signalBox(&signalBox) {
    _body = std::make_unique<qw::QWAnimatedSprite>(animation(ENTRANCE), layer);
    _body->local().y = BODY_Y;
    addChild(*_body);
    _face = std::make_unique<qw::QWAnimatedSprite>(animation(FACE), layer);
    _face->local().y = BODY_Y;
    addChild(*_face);
    _targetFaceX = _face->local().x;
    _targetFaceY = _face->local().y;
    _eyes = std::make_unique<qw::QWAnimatedSprite>(animation(EYES_SLEEP), layer);
    _eyes->local().y = BODY_Y;
    addChild(*_eyes);
    _arrowAnimatedSprite = std::make_unique<qw::QWAnimatedSprite>(animation(ARROW), layer);
    _arrowAnimatedSprite->local().x = ARROW_X;
    _arrow = std::make_unique<qw::QWContainer>(true);
    _arrow->local().y = ARROW_PIVOT_Y;
    _arrow->addChild(*_arrowAnimatedSprite);
    addChild(*_arrow);
    _effects = std::make_unique<qw::QWAnimatedSprite>(animation(SLEEP), layer);
    positionEffectsSpriteForSleep();
    addChild(*_effects);
    // playEntrance hides the arrow, eyes and face, and updateDepth reaches all six tiles, so both
    // need the parts built and attached.
    playEntrance();
    addEventHandling();
    updateDepth(0);
}

CharacterView::~CharacterView() = default;

void CharacterView::playEntrance() {
    // This also drops the teleport stages, which wait on the body; restartCharacter itself clears
    // only the effects tile.
    _body->animationCompleted().removeAll();
    _body->changeAnimation(animation(ENTRANCE), true);
    _body->setNextAnimation(animation(BODY));
    _body->animationCompleted().addOnce([this] { onIntroComplete(); });
    hideParts();
}

void CharacterView::addEventHandling() {
    _connections[0] = _signalBox->characterPowerUpStarted.connect([this] { setAnimationToFast(); });
    _connections[1] = _signalBox->characterPowerUpFinished.connect([this] { setAnimationToNormal(); });
    _connections[2] = _signalBox->characterEnteringTeleport.connect([this] { setAnimationToTeleport(); });
}

void CharacterView::positionEffectsSpriteForSleep() {
    _effects->local().x = -10;
    _effects->local().y = -170;
}

void CharacterView::positionEffectsSpriteForDonk() {
    _effects->local().x = 0;
    _effects->local().y = -120;
}

void CharacterView::wakeCharacter() {
    // Placed here in readiness for the bump, as setAnimationToNormal shows the effects tile
    // without moving it.
    positionEffectsSpriteForDonk();
    _characterData->isSleeping = false;
    _effects->local().alpha = 0;
    _eyes->changeAnimation(animation(EYES), true);
}

void CharacterView::sleepCharacter() {
    positionEffectsSpriteForSleep();
    _characterData->isSleeping = true;
    _arrow->local().alpha = 1;
    // Starting from 0.1 makes the arrow grow anew, since update only enlarges it, up to 0.5 while
    // asleep and 1 once awake.
    _arrow->local().scaleX = _arrow->local().scaleY = ARROW_START_SCALE;
    _effects->local().alpha = 1;
    _effects->changeAnimation(animation(SLEEP), true);
    _eyes->changeAnimation(animation(EYES_SLEEP), true);
}

void CharacterView::onIntroComplete() {
    sleepCharacter();
    _characterData->spriteReady = true;
    showParts();
}

void CharacterView::restartCharacter(LevelData& levelData) {
    _levelData = &levelData;
    InteractiveSprite::restart();
    // Pending completions of the last attempt (a bump, a teleport cut short) must not run.
    _effects->animationCompleted().removeAll();
    playEntrance();
    _characterData->spriteReady = false;
    _characterData->isSleeping = false;
}

void CharacterView::setAnimationToFast() { _body->changeAnimation(animation(RUN)); }

void CharacterView::setAnimationToNormal() {
    _effects->local().alpha = 1;
    _effects->changeAnimation(animation(DONK), true);
    // Clearing first leaves a single completion even if a second bump comes before the first has
    // ended.
    _effects->animationCompleted().removeAll();
    _effects->animationCompleted().addOnce([this] { onDonkComplete(); });
    _body->changeAnimation(animation(BODY));
}

// Adds no completion, so the bump's chain stops with this second run.
void CharacterView::onDonkComplete() { _effects->changeAnimation(animation(DONK), true, true); }

void CharacterView::setAnimationToTeleport() {
    hideParts();
    _body->changeAnimation(animation(TELEPORT));
    _body->animationCompleted().removeAll();
    _body->animationCompleted().addOnce([this] { onTeleportInComplete(); });
}

void CharacterView::onTeleportInComplete() {
    // The dispatch must come first: CharacterSystem answers it by moving gridX and gridY to the
    // exit and adding its listener for the second signal, and updateDepth below reads the new row.
    _signalBox->characterExitingTeleport.dispatch();
    _body->changeAnimation(animation(TELEPORT), true, true);
    _body->animationCompleted().addOnce([this] { onTeleportOutComplete(); });
    updateDepth(0);
}

void CharacterView::onTeleportOutComplete() {
    // CharacterSystem picks the next heading in answer to this and may end the boost at a wall, so
    // the speed is read only afterwards.
    _signalBox->characterTeleportExitComplete.dispatch();
    showParts();
    _arrow->local().alpha = 1;
    _characterData->isTeleporting = false;
    // The exact comparison works because RUNNING_SPEED and CharacterConstants::POWER_UP_SPEED are
    // both 6; they must change together.
    if (_characterData->speedMultiplier == RUNNING_SPEED)
        setAnimationToFast();
    else
        setAnimationToNormal();
}

void CharacterView::hideParts() {
    _arrow->local().alpha = 0;
    _eyes->local().alpha = 0;
    _face->local().alpha = 0;
}

// The arrow is left out; sleepCharacter and onTeleportOutComplete set its alpha themselves.
void CharacterView::showParts() {
    _eyes->local().alpha = 1;
    _face->local().alpha = 1;
}

void CharacterView::updateAnimation(double seconds) {
    InteractiveSprite::updateAnimation(seconds);
    _face->updateAnimation(seconds);
    _eyes->updateAnimation(seconds);
    _arrowAnimatedSprite->updateAnimation(seconds);
    _body->updateAnimation(seconds);
    _effects->updateAnimation(seconds);
}

void CharacterView::update(double gridStartX, double gridStartY) {
    const CharacterData& c = *_characterData;
    if (c.spriteReady) {
        qw::PositionInfo& a = _arrow->local();
        const double limit = c.isSleeping ? ARROW_SLEEP_SCALE : 1.0;
        if (a.scaleX < limit) {
            // Each call closes an eighth of the gap: asleep, 0.1 becomes 0.1 + 0.4 * 0.125 = 0.15.
            // The snap ends an approach that would otherwise only creep towards the limit.
            a.scaleX += (limit - a.scaleX) * ARROW_GROWTH;
            if (limit - a.scaleX < ARROW_SNAP) a.scaleX = limit;
            a.scaleY = a.scaleX;
        }
    }
    const std::string& heading = c.get_direction();
    const double r = c.squareChangeRatio;
    const double rV = heading == Direction::UP || heading == Direction::DOWN ? r : 0;
    const double rH = heading == Direction::LEFT || heading == Direction::RIGHT ? r : 0;
    // In cells, column 3 heading right with r = 0.4 gives 3.9. At r = 1 it would be 4.5, the same
    // as column 4 with r = 0, so the character does not jump when the cell changes.
    local().x = (rH * c.directionX + c.gridX + 0.5) * CELL + gridStartX;
    local().y = (c.gridY + 0.5 + ROOT_BELOW_CENTRE + c.directionY * rV) * CELL + gridStartY;
    if (c.spriteReady) positionFace();
    setArrowDirection(c.isSleeping);

    updatePosition();
    _face->updatePosition();
    _eyes->updatePosition();
    _arrow->updatePosition();
    _arrowAnimatedSprite->updatePosition();
    _body->updatePosition();
    _effects->updatePosition();
}

void CharacterView::positionFace() {
    const CharacterData& c = *_characterData;
    const qw::PositionInfo& body = _body->local();
    // The face leans towards the heading: x is 25 going right, 12.5 without sideways motion and
    // the body's x going left. With the body's y at -75, down gives -65 and up gives -100, where
    // the face also fades out.
    _targetFaceX = c.directionX > 0 ? 25 : c.directionX == 0 ? 12.5 : body.x;
    _targetFaceY = c.directionY > 0 ? body.y + 10 : c.directionY == 0 ? body.y : body.y - 25;
    _targetFaceAlpha = c.directionY < 0 ? 0 : 1;
    qw::PositionInfo& face = _face->local();
    face.x += (_targetFaceX - face.x) * FACE_EASING;
    face.y += (_targetFaceY - face.y) * FACE_EASING;
    // Left alone during a teleport, or the parts hidden by hideParts would fade back in.
    if (!c.isTeleporting) face.alpha += (_targetFaceAlpha - face.alpha) * FACE_EASING;
    _eyes->local().x = face.x + 5;
    _eyes->local().y = face.y;
    if (!c.isTeleporting) _eyes->local().alpha = face.alpha;
}

void CharacterView::setArrowDirection(bool useStart) {
    const std::string& d = useStart ? _levelData->startDirection : _characterData->arrowDirection;
    if (d == Direction::LEFT)
        _targeArrowtRotation = 0;
    else if (d == Direction::RIGHT)
        _targeArrowtRotation = std::numbers::pi;
    else if (d == Direction::UP)
        _targeArrowtRotation = std::numbers::pi / 2;
    else if (d == Direction::DOWN)
        _targeArrowtRotation = -std::numbers::pi / 2;
    qw::PositionInfo& a = _arrow->local();
    // Closes half the gap per call on plain angles, without wrapping: from up to down the arrow
    // goes from pi / 2 to 0, the left position, on its way to -pi / 2.
    a.rotation += (_targeArrowtRotation - a.rotation) * ARROW_TURN;
}

void CharacterView::updateDepth(int change) {
    const int d = _levelData->getPlayerDepth(_characterData->gridY + change);
    qw::QWObject* parts[] = {this, _body.get(), _face.get(), _eyes.get(), _arrowAnimatedSprite.get(), _effects.get()};
    // All six are parked at 99 first, so none still holds its old depth when the new ones are
    // given out. With d = 10, shadow to effects get 11 to 16 in array order and topPartDepth is
    // 16.
    for (qw::QWObject* part : parts) _drawTilesLayer->setDepth(*part->getDisplayable(), 99);
    int depth = d;
    for (qw::QWObject* part : parts) _drawTilesLayer->setDepth(*part->getDisplayable(), ++depth);
    topPartDepth = d + 6;
}

void CharacterView::destroy() {
    // Signals are cut before the parts go, since their handlers use the parts. The root goes last,
    // after its children, and updateDepth must not be called once _drawTilesLayer is null.
    for (auto& c : _connections) c.disconnect();
    _signalBox = nullptr;
    _drawTilesLayer = nullptr;
    for (qw::QWObject* part : {static_cast<qw::QWObject*>(_effects.get()), static_cast<qw::QWObject*>(_face.get()),
                               static_cast<qw::QWObject*>(_eyes.get()), static_cast<qw::QWObject*>(_arrowAnimatedSprite.get()),
                               static_cast<qw::QWObject*>(_arrow.get()), static_cast<qw::QWObject*>(_body.get())})
        if (part) part->destroy();
    InteractiveSprite::destroy();
}

}  // namespace game
