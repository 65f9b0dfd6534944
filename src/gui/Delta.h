#pragma once

// The frame factor: the last frame's milliseconds divided by 1000/60 (1.0 at
// 60 frames per second). The frame timing sets it once per frame; every
// per-frame change of a fade, scale or position is multiplied by it.
extern float delta;
