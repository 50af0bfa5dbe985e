#pragma once
// The ground of one cell: its ground tile, with a wall stone over it on a wall cell.
#include <memory>
#include <string>

#include "framework/display/QWSprite.h"

namespace game {

class TileInfo;

class BGSprite : public qw::QWSprite {
public:
    static constexpr double CELL = 150;

    BGSprite(qw::IDisplayLayer& layer, const TileInfo& tileInfo, int gridX, int gridY);
    ~BGSprite() override;

    static std::string getBgTile(const std::string& code);
    // One of the eleven wall stones, chosen at random.
    static std::string getWallName();
    static std::string wallNameFor(double random);

    virtual void update(double gridStartX, double gridStartY);
    void destroy() override;

    const qw::QWSprite* wallSprite() const { return _wallSprite.get(); }

private:
    int _gridY;
    int _gridX;
    double _screenX;
    double _screenY;
    std::unique_ptr<qw::QWSprite> _wallSprite;
};

}  // namespace game
