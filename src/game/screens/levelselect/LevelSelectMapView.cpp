/*
 * Draws a small plan of a level from its layout text, one sprite per cell that is not empty.
 * change() throws away the old squares and builds new ones around the container's centre.
 * updatePosition() then copies the bone's place and scale to the container and updates the squares
 * after it.
 */
#include "game/screens/levelselect/LevelSelectMapView.h"

#include "framework/display/QWSprite.h"
#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "framework/spine/skeleton/Bone.h"
#include "game/screens/levelselect/LevelInfo.h"
#include "game/screens/levelselect/LevelSelectConstants.h"

namespace game {

LevelSelectMapView::LevelSelectMapView(qw::DrawTilesLayer& displayLayer, qw::Bone& bone)
    : QWContainer(true), _displayLayer(&displayLayer), _bone(&bone) {
    addSquares();
}

LevelSelectMapView::~LevelSelectMapView() { removeSquares(); }

// Letters outside the table name their own image: 'Y' draws "Map/W", and so does 'W' itself.
std::string LevelSelectMapView::getImageName(char letter) {
    switch (letter) {
        case 'Y': return "W";
        case 'P': return "U";
        case 'O': return "L";
        case 'N': return "R";
        case 'Q': return "D";
        case 'K': return "J";
        case 'V': return "S";
        default: return std::string(1, letter);
    }
}

void LevelSelectMapView::removeSquares() {
    for (auto& square : _squares) square->destroy();
    _squares.clear();
}

void LevelSelectMapView::change(const LevelInfo* info) {
    removeSquares();
    if (info == nullptr) return;
    const int width = info->width, height = info->height;
    if (width < 1 || height < 1) return;
    constexpr double SIZE = LevelSelectConstants::MAP_TILE_SIZE;
    // Multiplied as long long, since the product of two large int sizes could overflow.
    const long long cells = static_cast<long long>(width) * height;
    for (long long k = 0; k < cells; ++k) {
        // The letters stand at every second character. In a plan 3 wide and 2 high, cell 4 is
        // character 8, in column 1 of row 1; with 40-unit tiles its centre is x 0, y 20. A layout
        // that is too short ends the plan early.
        const std::size_t at = static_cast<std::size_t>(2 * k);
        if (at >= info->layout.size()) break;
        const char letter = info->layout[at];
        // An empty cell gets no sprite but still uses up its k, so the cells after it keep their
        // places.
        if (letter == 'E') continue;
        auto square = std::make_unique<qw::QWSprite>("Map/" + getImageName(letter), *_displayLayer);
        addChild(*square);
        square->local().x = SIZE * static_cast<double>(k % width) - (0.5 * width - 0.5) * SIZE;
        square->local().y = SIZE * static_cast<double>(k / width) - (0.5 * height - 0.5) * SIZE;
        _squares.push_back(std::move(square));
    }
}

void LevelSelectMapView::updatePosition() {
    if (_bone != nullptr && _bone->global.matrix) {
        const platform::Matrix& m = *_bone->global.matrix;
        _local.x = m.tx;
        _local.y = m.ty;
        // The diagonal of the matrix is the scale only as long as the bone is not rotated or
        // skewed.
        _local.scaleX = m.a;
        _local.scaleY = m.d;
    }
    QWContainer::updatePosition();
    for (auto& square : _squares) square->updatePosition();
}

void LevelSelectMapView::destroy() {
    removeSquares();
    // Forgetting the bone keeps a later updatePosition() from reading a skeleton that may be gone.
    _bone = nullptr;
    QWContainer::destroy();
}

}  // namespace game
