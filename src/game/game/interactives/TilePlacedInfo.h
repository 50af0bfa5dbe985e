#pragma once

namespace game {

// The result of one put-down attempt, sent with SignalBox::placedTile.
struct TilePlacedInfo {
    TilePlacedInfo(bool successful_ = false, bool blocked_ = false) : successful(successful_), blocked(blocked_) {}
    bool successful;  // the piece now lies on the target cell
    bool blocked;     // the arrow put down points at an impassable cell
};

}  // namespace game
