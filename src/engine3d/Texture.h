#pragma once
#include <array>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "platform/Pixmap.h"

class TTexture;
using TextureRef = std::shared_ptr<TTexture>;

// A rule that ORs flags into every texture whose file name contains text.
class TTextureFilter {
  public:
    std::string text;
    int flags = 0;
};

// An image loaded into one OpenGL texture per frame. Textures are cached: the
// same file loaded with the same settings yields the same texture.
class TTexture {
  public:
    std::string file;
    // 1 colour, 2 alpha, 4 masked, 8 mipmapped, 16 clamp u, 32 clamp v,
    // 64 spherical environment map, 128 cube map.
    int flags = 0;
    // 0 and 1 replace, 2 multiply, 3 add, 4 dot-product bump, 5 multiply x2.
    int blend = 2;
    int coords = 0;
    float u_scale = 1, v_scale = 1;
    float u_pos = 0, v_pos = 0;
    float angle = 0;
    std::string file_abs;
    // Size of one frame after resizing to powers of two.
    int width = 0, height = 0;
    // The whole image as loaded (RGBA, after the alpha and mask rules); only
    // until the texture is uploaded when it was read from a file.
    PixmapRef pixmap;
    // One OpenGL name per frame, made when the texture is first drawn.
    std::vector<unsigned> gltex;
    std::array<PixmapRef, 7> cube_pixmap;
    int no_frames = 1;
    int no_mipmaps = 0;
    int cube_face = 0;
    int cube_mode = 1;
    // The frames, resized, as they are (or will be) uploaded.
    std::vector<PixmapRef> frames;
    // Frame layout of LoadAnimTexture (part of the cache key).
    int frame_width = 0, frame_height = 0, first_frame = 0;

    TTexture();
    ~TTexture();
    TTexture(const TTexture&) = delete;
    TTexture& operator=(const TTexture&) = delete;

    // Every texture object alive (their OpenGL names go when the context does).
    static std::list<TTexture*>& LiveTextures();

    // The OpenGL name of a frame, uploading the frames first when needed.
    // 0 without a graphics context.
    unsigned GLName(int frame);
    // Uploads every frame (with mip levels for flag 8) to OpenGL.
    void Upload();
    // Releases the OpenGL names. A texture read from a file decodes it again
    // for a later upload; one made from pixels keeps them.
    void ReleaseGL();
    // Decodes the file into pixmap and frames (alpha and mask rules, frames cut
    // and resized) and sets width and height; false when it cannot be read.
    bool DecodeFrames(const std::string& path);
    // Lets the pixels of a texture read from a file go.
    void DropPixels();

    // Engine lists: the texture cache and the filter rules.
    static std::list<TextureRef> tex_list;
    static std::vector<TTextureFilter> tex_filter_list;

    // The path to use for a texture file: the path itself when it exists, else the
    // bare file name in the current folder; "" (and a debug line) when neither exists.
    static std::string FileFind(const std::string& file);
    // The smallest power of two not below n (1 for n <= 1).
    static int Pow2Size(int n);
};

TextureRef LoadTexture(const std::string& file, int flags = 1, const TextureRef& tex = nullptr);
TextureRef LoadAnimTexture(const std::string& file, int flags, int frameWidth, int frameHeight,
                           int firstFrame, int frameCount, const TextureRef& tex = nullptr);
// A blank texture (opaque black) of the given size and frame count.
TextureRef CreateTexture(int width, int height, int flags = 1, int frames = 1);
// Removes the texture from the cache and releases its OpenGL names.
void FreeTexture(const TextureRef& tex);
void TextureFilter(const std::string& text, int flags);
void ClearTextureFilters();
void TextureBlend(const TextureRef& tex, int blend);
void TextureCoords(const TextureRef& tex, int coords);
void ScaleTexture(const TextureRef& tex, float u, float v);
void PositionTexture(const TextureRef& tex, float u, float v);
void RotateTexture(const TextureRef& tex, float angle);
int TextureWidth(const TextureRef& tex);
int TextureHeight(const TextureRef& tex);
std::string TextureName(const TextureRef& tex);
int CountMipmaps(const TextureRef& tex);
void SetCubeFace(const TextureRef& tex, int face);
void SetCubeMode(const TextureRef& tex, int mode);
