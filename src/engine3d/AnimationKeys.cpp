#include "engine3d/AnimationKeys.h"

void TAnimationKeys::Resize(int frameCount) {
    if (frameCount < 0) frameCount = 0;
    frames = frameCount;
    const std::size_t n = static_cast<std::size_t>(frameCount) + 1;
    flags.resize(n, 0);
    for (auto* a : {&px, &py, &pz, &qx, &qy, &qz})
        a->resize(n, 0.0f);
    for (auto* a : {&sx, &sy, &sz, &qw})
        a->resize(n, 1.0f);
}
