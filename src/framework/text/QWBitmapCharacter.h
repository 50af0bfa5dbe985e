#pragma once
#include <string>

#include "framework/display/QWSprite.h"

namespace qw {

class DrawTilesLayer;

// One character tile of a bitmap text: the sheet image named by the character itself.
class QWBitmapCharacter : public QWSprite {
public:
    QWBitmapCharacter(const std::string& character, DrawTilesLayer& layer, int depth = -1);

    std::string name;  // the character shown; the layout looks its width up by it
};

}  // namespace qw
