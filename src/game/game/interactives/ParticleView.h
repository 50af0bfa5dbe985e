#pragma once
// The 31 ambient particles of a level, tiles of the pieces layer above the rows.
#include <memory>
#include <vector>

#include "game/game/interactives/Particle.h"

namespace game {

class ParticleView {
public:
    static constexpr int COUNT = 31;
    static constexpr int IMAGES = 11;  // "particle_01" to "particle_11"

    explicit ParticleView(qw::IDisplayLayer& layer);
    virtual ~ParticleView();

    virtual void addParticles(qw::IDisplayLayer& layer);
    virtual void update(double seconds);
    virtual void destroy();
    virtual void onScreenResize();

    const std::vector<std::unique_ptr<Particle>>& particles() const { return _particles; }

private:
    std::vector<std::unique_ptr<Particle>> _particles;
};

}  // namespace game
