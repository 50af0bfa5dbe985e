#pragma once
// The seven large clouds behind the menus: one per column and row of the content band, each
// turning slowly without end, drawn at a new random size on every resize.
#include <memory>
#include <random>
#include <vector>

namespace qw {
class IDisplayLayer;
class QWSprite;
}  // namespace qw

namespace game {

class AllSpinningClouds {
public:
    static constexpr int CLOUD_COUNT = 7;
    static constexpr double SPIN_SPEED = 0.5;  // radians per second, clockwise

    explicit AllSpinningClouds(qw::IDisplayLayer& layer);
    virtual ~AllSpinningClouds();
    AllSpinningClouds(const AllSpinningClouds&) = delete;
    AllSpinningClouds& operator=(const AllSpinningClouds&) = delete;

    virtual void addClouds(qw::IDisplayLayer& layer);
    virtual void onResize();
    virtual void update();
    virtual void destroy();

    const std::vector<std::unique_ptr<qw::QWSprite>>& clouds() const { return _clouds; }

private:
    std::vector<std::unique_ptr<qw::QWSprite>> _clouds;
    std::mt19937 _random{std::random_device{}()};
};

}  // namespace game
