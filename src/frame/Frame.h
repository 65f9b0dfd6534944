#pragma once
// Frame timing and drawing helpers shared by every screen.
#include <string>

#include "gui/Delta.h"
#include "platform/Image.h"

// Advances the frame timer, sets `delta`, and polls the window system. Every
// loop calls it exactly once per frame, after Cls.
void updateFrameTiming();

// LoadImage with a message box when the image cannot be loaded; the empty
// reference it then returns draws as nothing.
ImageRef loadImageChecked(const std::string& path, int flags = -1);

// Opens the 800 x 600 mode: full screen for mode 1 (and 0), a window for 2;
// ends the program when no OpenGL 2.1 window can be had.
void openGraphics(int mode);

// The drawing state every routine may start from: alpha blending, white,
// opaque, unscaled.
void resetDrawState();

// The 3D pass of a screen that shows models over its 2D picture: the world is
// rendered (anti-aliased when the options ask for it), then 2D drawing resumes
// from the reset drawing state.
void renderWorldPass();

// A rectangle over the whole frame in the colour at that alpha (the black or
// white cover of a fade); nothing at alpha 0. Leaves the reset drawing state.
void drawCover(float alpha, int r = 0, int g = 0, int b = 0);
