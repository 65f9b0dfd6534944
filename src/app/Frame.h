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

// The drawing state every routine may start from: alpha blending, white,
// opaque, unscaled.
void resetDrawState();
