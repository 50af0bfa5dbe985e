/*
 * Owns the particles and passes updates and resizes on to each of them. The destructor runs
 * destroy, which finds an empty list if it was already called.
 */
#include "game/game/interactives/ParticleView.h"

#include <cmath>
#include <cstdio>

#include "game/game/Random01.h"

namespace game {

ParticleView::ParticleView(qw::IDisplayLayer& layer) { addParticles(layer); }

ParticleView::~ParticleView() { destroy(); }

void ParticleView::addParticles(qw::IDisplayLayer& layer) {
    _particles.clear();
    for (int i = 0; i < COUNT; ++i) {
        // A draw of 0.5 gives ceil(5.5) = 6 and so particle_06.
        const int n = static_cast<int>(std::ceil(Random01::next() * IMAGES));
        char name[16];
        std::snprintf(name, sizeof name, "particle_%02d", n);
        _particles.push_back(std::make_unique<Particle>(name, layer));
    }
}

void ParticleView::update(double seconds) {
    for (auto& p : _particles) p->update(seconds);
}

void ParticleView::destroy() {
    for (auto& p : _particles) p->destroy();
    _particles.clear();
}

void ParticleView::onScreenResize() {
    // Only the position is drawn again; the velocity stays.
    for (auto& p : _particles) p->resetPosition();
}

}  // namespace game
