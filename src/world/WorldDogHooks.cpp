/*
 * Fills the dog module's hooks with world code: particles for text, hearts, state changes and
 * tricks, the particle update and draw, removal of an owned stack and the toy reload. The dog code
 * reaches these only through dogHooks after installWorldDogHooks has run.
 */
#include "world/WorldDogHooks.h"

#include <algorithm>

#include "dog/DogWorld.h"
#include "frame/Fonts.h"
#include "platform/Random.h"
#include "world/Particles.h"
#include "world/StuffItem.h"
#include "world/WorldHooks.h"

void installWorldDogHooks() {
    // A trait's change floats up from the dog and fades out.
    dogHooks.textParticle = [](const std::string& text, float x, float y, int r, int g, int b) {
        createTextParticle(text, x, y, 0, -0.8f, 0.6f, 0, 0.005f, aklatan24, newRGB(0, 0, 0),
                           newRGB(r, g, b));
    };
    dogHooks.heartParticle = [](float x, float y) {
        // Each heart drifts in a random direction, up to 1 on each axis, with blend set to 1.
        const float vx = static_cast<float>(Rnd(-1, 1));
        const float vy = static_cast<float>(Rnd(-1, 1));
        auto p = createParticle(8, x, y, 5000, vx, vy, 1, 0, 0.5f, 2, 0.02f, 0.02f, newRGB(255, 255, 255));
        p->blend = 1;
    };
    dogHooks.stateParticle = [](float x, float y) {
        // Each call picks a new random colour, every channel in 1..255.
        const int r = Rand(1, 255), g = Rand(1, 255), b = Rand(1, 255);
        const float vx = static_cast<float>(Rnd(-0.5, 0.5));
        const float vy = static_cast<float>(Rnd(-0.5, 0.5));
        createParticle(0, x, y, 2000, vx, vy, 1, 0, 0.6f, 0.2f, 0.02f, 0.01f, newRGB(r, g, b));
    };
    dogHooks.trickParticle = [](float x, float y, float vx, float vy) {
        // Trick particles take the caller's velocity and live far longer (25000) than the others.
        createParticle(0, x, y, 25000, vx, vy, 1, 0, 0.6f, 0.3f, 0.005f, 0.005f,
                       newRGB(Rand(1, 255), Rand(1, 255), Rand(1, 255)));
    };
    dogHooks.updateParticles = [] { updateParticles(); };
    dogHooks.drawParticles = [] { drawParticles(); };
    // Stacks are matched by pointer identity through their TMealStack base; every matching entry
    // is erased, and an unknown stack leaves the list unchanged.
    dogHooks.removeStack = [](const MealStackRef& stack) {
        auto& stuff = ownedStuff();
        stuff.erase(std::remove_if(
                        stuff.begin(), stuff.end(),
                        [&](const StuffRef& s) { return static_cast<TMealStack*>(s.get()) == stack.get(); }),
                    stuff.end());
    };
    // This reloads from the default data/zabawki.dat and empties the toy list first.
    dogHooks.reloadToys = [] { loadToys(); };
}
