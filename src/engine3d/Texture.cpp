/*
 * Turns image files into cached, power-of-two textures and hands out their OpenGL names on demand.
 * LoadAnimTexture finds the file, ORs in matching filter flags, and returns an existing entry of
 * tex_list when SameSettings matches. Otherwise DecodeFrames applies the alpha and mask flags and
 * cuts and resizes the frames. Nothing reaches OpenGL until GLName calls Upload, which makes one
 * OpenGL texture per frame with HalfSize mip levels and then drops a file texture's pixels, so the
 * next upload decodes the file again. Cube maps keep their six face pixmaps and upload as one cube
 * texture, and textures from CreateTexture keep their pixels.
 */
#include "engine3d/Texture.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine3d/Global.h"
#include "platform/Log.h"

// Cache of loaded and created textures; its shared references keep each texture alive until
// FreeTexture removes it.
std::list<TextureRef> TTexture::tex_list;
// Consulted only while a texture loads, so adding or clearing a rule leaves the flags of existing
// textures as they are.
std::vector<TTextureFilter> TTexture::tex_filter_list;

namespace {

bool IsFile(const std::string& path) {
    // The error_code overload turns a missing or unreadable path into false instead of an
    // exception.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::string AbsolutePath(const std::string& path) {
    std::error_code ec;
    // Normalising and using forward slashes give different spellings of one file the same
    // file_abs, which SameSettings compares: "a/../wall.png" and "wall.png" both become the
    // current folder plus "/wall.png".
    std::string abs = std::filesystem::absolute(path, ec).lexically_normal().generic_string();
    if (ec) abs = path;
    std::replace(abs.begin(), abs.end(), '\\', '/');
    return abs;
}

// Whether the image file carries an alpha channel of its own (decoding always
// yields RGBA, so the file header tells).
bool FileHasAlpha(const std::string& path, const TPixmap& pm) {
    std::ifstream f(path, std::ios::binary);
    std::string head(64, '\0');
    f.read(head.data(), 64);
    // A file shorter than 64 bytes, or one that cannot be opened, leaves head short; byte() then
    // reads 0 past its end, so an unopenable file falls through to the pixel scan.
    head.resize(static_cast<std::size_t>(f.gcount()));
    auto byte = [&](std::size_t i) { return i < head.size() ? static_cast<unsigned char>(head[i]) : 0u; };
    // PNG: bytes 1 to 3 of the signature spell PNG, and byte 25 is the IHDR colour type; types 4
    // (grey with alpha) and 6 (RGBA) have an alpha channel.
    if (head.size() >= 26 && head.compare(1, 3, "PNG") == 0) {
        const unsigned colourType = byte(25);
        if (colourType == 4 || colourType == 6) return true;
        // Palette or grey images with a transparency chunk.
        std::ifstream whole(path, std::ios::binary);
        std::string data((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
        // A tRNS chunk counts only before the first IDAT, where the PNG standard places it; the
        // whole file is read for this.
        return data.find("tRNS") != std::string::npos && data.find("tRNS") < data.find("IDAT");
    }
    if (byte(0) == 0xFF && byte(1) == 0xD8) return false;  // JPEG
    // BMP: byte 28 holds the bits per pixel, and only 32-bit images are taken to carry alpha.
    if (byte(0) == 'B' && byte(1) == 'M') return byte(28) == 32;
    // Anything else: alpha counts when some pixel is not opaque.
    const unsigned char* p = pm.pixels();
    for (int i = 0, n = pm.width() * pm.height(); i < n; ++i)
        if (p[i * 4 + 3] != 255) return true;
    return false;
}

// Pixels outside the source are skipped and keep whatever the new pixmap holds.
PixmapRef CopyRect(const TPixmap& src, int x0, int y0, int w, int h) {
    auto out = std::make_shared<TPixmap>(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int sx = x0 + x, sy = y0 + y;
            if (sx < 0 || sy < 0 || sx >= src.width() || sy >= src.height()) continue;
            std::memcpy(out->pixels() + (y * w + x) * 4, src.pixels() + (sy * src.width() + sx) * 4, 4);
        }
    }
    return out;
}

// Half size (each side at least 1) by averaging 2 x 2 blocks.
PixmapRef HalfSize(const TPixmap& src) {
    // Sides round down but not below 1, and reads past the last row or column are clamped to it: 5
    // x 3 gives 2 x 1, and 1 x 1 stays 1 x 1.
    const int w = std::max(1, src.width() / 2), h = std::max(1, src.height() / 2);
    auto out = std::make_shared<TPixmap>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0, n = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        const int sx = std::min(x * 2 + dx, src.width() - 1);
                        const int sy = std::min(y * 2 + dy, src.height() - 1);
                        sum += src.pixels()[(sy * src.width() + sx) * 4 + c];
                        ++n;
                    }
                // n is always 4, and adding n / 2 rounds to the nearest value: 10, 11, 12 and 13
                // sum to 46, and (46 + 2) / 4 = 12.
                out->pixels()[(y * w + x) * 4 + c] = static_cast<unsigned char>((sum + n / 2) / n);
            }
    return out;
}

bool SameSettings(const TTexture& a, const TTexture& b) {
    // The cache key includes the drawing settings, so a texture changed by TextureBlend,
    // ScaleTexture and the like no longer matches a fresh load of the same file.
    return a.file_abs == b.file_abs && a.flags == b.flags && a.blend == b.blend && a.coords == b.coords &&
           a.u_scale == b.u_scale && a.v_scale == b.v_scale && a.u_pos == b.u_pos && a.v_pos == b.v_pos &&
           a.angle == b.angle && a.frame_width == b.frame_width && a.frame_height == b.frame_height &&
           a.first_frame == b.first_frame && a.no_frames == b.no_frames;
}

// Faces of a cube map image laid side by side: left, front, right, back, up, down.
TextureRef LoadCubeMap(const std::string& found, const std::string& file, int flags, TextureRef tex) {
    PixmapRef pm = LoadPixmap(found);
    if (!pm || pm->empty()) return nullptr;
    if (!tex) tex = std::make_shared<TTexture>();
    tex->file = file;
    tex->file_abs = AbsolutePath(found);
    tex->flags = flags;
    tex->pixmap = pm;
    // Faces are square with the image height as their side, and face i starts at x = i * height: a
    // 1536 x 256 strip gives six 256 x 256 faces.
    const int size = pm->height();
    const int side = TTexture::Pow2Size(size);
    for (int face = 0; face < 6; ++face) {
        PixmapRef f = CopyRect(*pm, face * size, 0, size, size);
        if (side != size) f = ResizePixmap(*f, side, side);
        tex->cube_pixmap[face] = f;
    }
    tex->width = tex->height = side;
    tex->no_frames = 1;
    // Cube maps skip the cache lookup and the filter rules, and DropPixels never drops their face
    // pixmaps.
    TTexture::tex_list.push_back(tex);
    return tex;
}

}  // namespace

// Kept to the very end of the program: textures held by static lists are
// destroyed at exit after any function-local static would be.
std::list<TTexture*>& TTexture::LiveTextures() {
    static auto* live = new std::list<TTexture*>;
    return *live;
}

TTexture::TTexture() {
    LiveTextures().push_back(this);
}

TTexture::~TTexture() {
    ReleaseGL();
    LiveTextures().remove(this);
}

int TTexture::Pow2Size(int n) {
    int p = 1;
    // For example, 100 gives 128 and 64 stays 64.
    while (p < n)
        p *= 2;
    return p;
}

std::string TTexture::FileFind(const std::string& file) {
    if (IsFile(file)) return file;
    std::string bare = file;
    // Backslash parts are stripped first, then slash parts, so "models\tex/wall.png" falls back to
    // "wall.png".
    if (auto p = bare.rfind('\\'); p != std::string::npos) bare = bare.substr(p + 1);
    if (auto p = bare.rfind('/'); p != std::string::npos) bare = bare.substr(p + 1);
    if (IsFile(bare)) return bare;
    Log("ERROR: Cannot find texture: " + file);
    return "";
}

TextureRef LoadTexture(const std::string& file, int flags, const TextureRef& tex) {
    return LoadAnimTexture(file, flags, 0, 0, 0, 1, tex);
}

TextureRef LoadAnimTexture(const std::string& file, int flags, int frameWidth, int frameHeight,
                           int firstFrame, int frameCount, const TextureRef& passed) {
    const std::string found = TTexture::FileFind(file);
    if (found.empty()) return nullptr;
    if (flags & 128) return LoadCubeMap(found, file, flags, passed);
    TextureRef tex = passed ? passed : std::make_shared<TTexture>();
    tex->file = file;
    tex->file_abs = AbsolutePath(found);
    tex->flags = flags;
    for (const TTextureFilter& f : TTexture::tex_filter_list)
        if (file.find(f.text) != std::string::npos) tex->flags |= f.flags;
    if (frameCount < 1) frameCount = 1;
    tex->frame_width = frameWidth;
    tex->frame_height = frameHeight;
    tex->first_frame = firstFrame;
    tex->no_frames = frameCount;
    for (const TextureRef& cached : TTexture::tex_list)
        if (SameSettings(*cached, *tex)) return cached;

    if (!tex->DecodeFrames(found)) return nullptr;
    tex->no_mipmaps = 0;
    // Counts halvings until both sides reach 1: 256 x 64 gives 8 levels, from 128 x 32 down to 1 x
    // 1.
    if (tex->flags & 8)
        for (int w = tex->width, h = tex->height; w > 1 || h > 1;
             w = std::max(1, w / 2), h = std::max(1, h / 2))
            ++tex->no_mipmaps;
    TTexture::tex_list.push_back(tex);
    // With a context the pixels go now and are decoded again when the texture
    // is first drawn: textures that are never shown take no memory.
    if (TGlobal::gl_ready) tex->DropPixels();
    return tex;
}

bool TTexture::DecodeFrames(const std::string& path) {
    PixmapRef pm = LoadPixmap(path);
    if (!pm || pm->empty()) return false;
    // Without alpha of its own, flag 2 takes alpha from the truncated mean of red, green and blue,
    // so pure red (255, 0, 0) gets 85.
    if ((flags & 2) && !FileHasAlpha(path, *pm)) {
        unsigned char* p = pm->pixels();
        for (int i = 0, n = pm->width() * pm->height(); i < n; ++i) {
            unsigned char* px = p + i * 4;
            px[3] = static_cast<unsigned char>(static_cast<int>((px[0] + px[1] + px[2]) / 3.0));
        }
    }
    if (flags & 4) {
        unsigned char* p = pm->pixels();
        for (int i = 0, n = pm->width() * pm->height(); i < n; ++i) {
            unsigned char* px = p + i * 4;
            // Runs after the alpha rule, so pure black ends up transparent whatever alpha that
            // rule gave it.
            if (px[0] == 0 && px[1] == 0 && px[2] == 0) px[3] = 0;
        }
    }
    pixmap = pm;
    int fw = frame_width, fh = frame_height;
    if (fw <= 0 || fh <= 0) {
        fw = pm->width();
        fh = pm->height();
    }
    // Frames run left to right, then top to bottom: a 128 x 128 sheet of 32 x 32 frames holds 4
    // per row, so frame 5 starts at 32, 32.
    const int perRow = std::max(1, pm->width() / fw);
    const int pw = TTexture::Pow2Size(fw), ph = TTexture::Pow2Size(fh);
    frames.clear();
    for (int i = 0; i < no_frames; ++i) {
        const int n = first_frame + i;
        // A single whole-image frame shares the decoded pixmap instead of copying it.
        PixmapRef frame = (fw == pm->width() && fh == pm->height() && n == 0)
                              ? pm
                              : CopyRect(*pm, (n % perRow) * fw, (n / perRow) * fh, fw, fh);
        // Frames are scaled to power-of-two sides, and width and height report that size: 48 x 48
        // frames become 64 x 64.
        if (pw != fw || ph != fh) frame = ResizePixmap(*frame, pw, ph);
        frames.push_back(frame);
    }
    width = pw;
    height = ph;
    return true;
}

void TTexture::DropPixels() {
    // Textures without a file, such as those from CreateTexture, and cube maps keep their pixels,
    // because Upload has no file to rebuild them from.
    if (file_abs.empty() || (flags & 128)) return;
    pixmap = nullptr;
    frames.clear();
}

TextureRef CreateTexture(int width, int height, int flags, int frames) {
    auto tex = std::make_shared<TTexture>();
    tex->flags = flags;
    // Sides are raised to at least 1 and rounded up to powers of two: 100 x 30 becomes 128 x 32.
    const int pw = TTexture::Pow2Size(std::max(1, width)), ph = TTexture::Pow2Size(std::max(1, height));
    tex->width = pw;
    tex->height = ph;
    tex->no_frames = std::max(1, frames);
    for (int i = 0; i < tex->no_frames; ++i) {
        auto pm = std::make_shared<TPixmap>(pw, ph);
        for (int p = 0; p < pw * ph; ++p)
            pm->pixels()[p * 4 + 3] = 255;
        tex->frames.push_back(pm);
    }
    if (flags & 8)
        for (int w = pw, h = ph; w > 1 || h > 1; w = std::max(1, w / 2), h = std::max(1, h / 2))
            ++tex->no_mipmaps;
    TTexture::tex_list.push_back(tex);
    return tex;
}

void TTexture::Upload() {
    if (!TGlobal::gl_ready) return;
    // Releasing first keeps a repeated upload from leaving the earlier names behind.
    ReleaseGL();
    if (flags & 128) {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_CUBE_MAP, name);
        // Faces as the interface sees them: left, front (+z, stored -z), right, back, up, down.
        const GLenum targets[6] = {GL_TEXTURE_CUBE_MAP_NEGATIVE_X, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z,
                                   GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_CUBE_MAP_POSITIVE_Z,
                                   GL_TEXTURE_CUBE_MAP_POSITIVE_Y, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y};
        for (int face = 0; face < 6; ++face) {
            const PixmapRef& pm = cube_pixmap[face];
            if (!pm) continue;
            glTexImage2D(targets[face], 0, GL_RGBA8, pm->width(), pm->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         pm->pixels());
        }
        glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
        // A cube map gets a single name, so GLName answers every frame index with it.
        gltex.push_back(name);
        return;
    }
    // Pixels let go after an earlier upload come from the file again.
    const bool decoded = frames.empty() && !file_abs.empty() && DecodeFrames(file_abs);
    // An alignment of 1 reads rows tightly packed, whatever earlier code left set.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (const PixmapRef& frame : frames) {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, frame->width(), frame->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, frame->pixels());
        if (flags & 8) {
            PixmapRef level = frame;
            for (int i = 1; i <= no_mipmaps; ++i) {
                level = HalfSize(*level);
                glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, level->width(), level->height(), 0, GL_RGBA,
                             GL_UNSIGNED_BYTE, level->pixels());
            }
            // MAX_LEVEL stops at the last uploaded level, and 0 for unmipmapped textures, so the
            // levels present make the texture complete under OpenGL's default mipmapped minifying
            // filter.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, no_mipmaps);
        } else {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        }
        gltex.push_back(name);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    // The texture holds the pixels now; a file's can be read again when needed.
    if (decoded || !gltex.empty()) DropPixels();
}

unsigned TTexture::GLName(int frame) {
    if (!TGlobal::gl_ready) return 0;
    // The first request uploads; if that still yields no names, for example because the file can
    // no longer be read, 0 is returned.
    if (gltex.empty()) Upload();
    if (gltex.empty()) return 0;
    // With 3 frames, 7 gives frame 2 and -1 gives frame 0.
    frame = std::clamp(frame, 0, static_cast<int>(gltex.size()) - 1);
    return gltex[frame];
}

void TTexture::ReleaseGL() {
    // Without a context the names are forgotten, not deleted.
    if (!gltex.empty() && TGlobal::gl_ready)
        glDeleteTextures(static_cast<GLsizei>(gltex.size()), gltex.data());
    gltex.clear();
}

void FreeTexture(const TextureRef& tex) {
    if (!tex) return;
    // After removal a later load decodes the file anew, while holders of tex keep the object,
    // which uploads again if drawn.
    TTexture::tex_list.remove(tex);
    tex->ReleaseGL();
}

void TextureFilter(const std::string& text, int flags) {
    TTexture::tex_filter_list.push_back({text, flags});
}
void ClearTextureFilters() {
    TTexture::tex_filter_list.clear();
}
void TextureBlend(const TextureRef& tex, int blend) {
    tex->blend = blend;
}
void TextureCoords(const TextureRef& tex, int coords) {
    tex->coords = coords;
}
void ScaleTexture(const TextureRef& tex, float u, float v) {
    tex->u_scale = u;
    tex->v_scale = v;
}
void PositionTexture(const TextureRef& tex, float u, float v) {
    tex->u_pos = u;
    tex->v_pos = v;
}
void RotateTexture(const TextureRef& tex, float angle) {
    tex->angle = angle;
}
int TextureWidth(const TextureRef& tex) {
    return tex ? tex->width : 0;
}
int TextureHeight(const TextureRef& tex) {
    return tex ? tex->height : 0;
}
std::string TextureName(const TextureRef& tex) {
    // Returns the normalised absolute path, not the name as passed.
    return tex ? tex->file_abs : "";
}
int CountMipmaps(const TextureRef& tex) {
    // The count excludes the base image.
    return tex ? tex->no_mipmaps : 0;
}
void SetCubeFace(const TextureRef& tex, int face) {
    tex->cube_face = face;
}
void SetCubeMode(const TextureRef& tex, int mode) {
    tex->cube_mode = mode;
}
