#pragma once
// Shared by the drawing files of this layer only: the GL context's state, texture
// making and the current 2D transform.
#include <GL/glew.h>

#include <string>

#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/Pixmap.h"

struct SDL_Window;

namespace gfx {

// True while the GL context is open (textures can be made and drawn).
bool ContextReady();
// A context is there and frames are being drawn.
bool Drawing();
SDL_Window* Window();
const std::string& WindowTitle();

// Makes a texture from a pixmap. u1, v1 tell how much of the texture the pixels
// fill (less than 1 when the driver needs power-of-two sizes and it was padded).
unsigned CreateTexture(const TPixmap& pm, bool filtered, bool mipmapped, float& u1, float& v1);
void DeleteTexture(unsigned texture);

// Called before the GL context goes away so images and fonts drop their textures
// and remake them from their pixels in the next context.
void ForgetImageTextures();
void ForgetFontTextures();

// The current scale and rotation placed at a draw point: a local point (lx, ly)
// lands at (ox + lx * ix + ly * iy, oy + lx * jx + ly * jy).
struct Transform {
    float ox = 0, oy = 0, ix = 1, iy = 0, jx = 0, jy = 1;
    void vertex(float lx, float ly) const;
    bool plain() const { return ix == 1 && iy == 0 && jx == 0 && jy == 1; }
};
Transform CurrentTransform(float x, float y);
// Notes a text box of the frame being drawn.
void NoteTextBox(TTextBox box);

// Sets the GL colour from the current colour and alpha.
void ApplyColor();

}  // namespace gfx

namespace gfx {
// The texture of an image frame, made from the frame's pixels when it has none
// yet. False when the frame does not exist or no texture can be made.
bool ImageFrameTexture(const TImage* image, int frame, unsigned& texture, float& u1, float& v1);
// Whether a frame's texture is fully opaque (known once the texture exists).
bool ImageFrameOpaque(const TImage* image, int frame);
// Switches a filtered frame's bound texture to nearest sampling or back. A
// picture drawn at its own size on whole pixels samples every texel at its
// centre, where filtering gives exactly the texel: nearest gives the same
// pixels and the software rasteriser fills it much faster.
void SampleFrameNearest(const TImage* image, int frame, bool nearest);
}  // namespace gfx
