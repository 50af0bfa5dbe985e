#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/display/IDisplayLayer.h"

namespace platform {
class Sprite;
class Graphics;
}  // namespace platform

namespace qw {

class QWTilesheet;
class DrawTilesDisplayable;

// Draws the tiles of one sheet, in depth order, with one batched platform call per render.
// The host sprite and the sheet must outlive the layer. The layer does not own its tiles: a tile
// leaves the layer when it is destroyed or deleted.
class DrawTilesLayer : public IDisplayLayer {
public:
    // Flags 24: x, y, tile, a, b, c, d, alpha per tile; 28 adds red, green, blue before alpha;
    // any other value: x, y, tile, scale.
    static constexpr int FLAGS_TRANSFORM_ALPHA = 24;
    static constexpr int FLAGS_TRANSFORM_RGB_ALPHA = 28;

    DrawTilesLayer(platform::Sprite& host, QWTilesheet& tileSheet, bool useSmoothing = false, int flags = 0);
    ~DrawTilesLayer() override;
    DrawTilesLayer(const DrawTilesLayer&) = delete;
    DrawTilesLayer& operator=(const DrawTilesLayer&) = delete;

    // Records the visible tiles on the host's graphics; the owner clears the graphics first.
    void render(double posScale, double sizeScale) override;
    void clearGraphics() override;
    // depth -1: on top; below -1: counted from the top (-2 below the two topmost); 0 or more: index.
    void addDistplayable(IDisplayable& displayable, int depth = -1) override;
    virtual void setDepth(IDisplayable& displayable, int depth = -1);
    void removeDisplayable(IDisplayable& displayable) override;
    virtual int getImageIndexFromName(const std::string& name) const;
    // Empties the list; the tiles stay alive but are no longer drawn.
    void destroy() override;
    virtual int get_displayableCount() const { return static_cast<int>(_displayables.size()); }
    virtual int getDepth(const IDisplayable& displayable) const;

    int displayableCount() const { return get_displayableCount(); }
    int tileDataLength() const { return _tileDataLength; }
    // The batch of the last render.
    const std::vector<float>& tileData() const { return _tileData; }
    // Expires when the layer is deleted, so tiles never reach a layer that is gone.
    std::weak_ptr<const bool> aliveToken() const { return _alive; }
    // Every entry leaves the list (used by a tile that is being deleted).
    void removeAllEntriesOf(const IDisplayable& displayable);

    int flags;
    bool useSmoothing;
    bool useFlashBitmapDisplay;

private:
    void insertAt(DrawTilesDisplayable* displayable, int depth);

    QWTilesheet* _tileSheet;
    platform::Graphics* _graphics;
    std::vector<DrawTilesDisplayable*> _displayables;  // index 0 drawn first, at the back
    std::vector<float> _tileData;
    int _tileDataLength;
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

}  // namespace qw
