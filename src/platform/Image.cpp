/*
 * Builds images from decoded files, caller pixmaps or cells cut from a sprite sheet, and turns
 * their frames into GL textures on demand. makeImage stores the frames' pixels, masked when the
 * flags say so, and file-backed images also keep a source that can decode the file again. The
 * first ImageFrameTexture call that needs a texture makes one for every frame that has pixels,
 * then registers the image in the textured set. When the image has a source, it also drops the
 * pixels at that point. ForgetImageTextures zeroes every texture before the context ends, so the
 * next draw remakes them from kept pixels or from the source.
 */
#include "platform/Image.h"

#include <unordered_set>

#include "platform/GraphicsInternal.h"

namespace {

// Every image holding textures, so they can be dropped when the GL context ends.
std::unordered_set<TImage*>& textured() {
    // Allocated and never freed, so the set still exists when images are destroyed during program
    // exit.
    static auto* images = new std::unordered_set<TImage*>();
    return *images;
}

int effectiveFlags(int flags) {
    // A negative flags value selects the default flags.
    return flags < 0 ? DEFAULT_IMAGE_FLAGS : flags;
}

void applyMask(TPixmap& pm) {
    std::uint8_t* p = pm.pixels();
    std::size_t count = static_cast<std::size_t>(pm.width()) * pm.height();
    for (std::size_t i = 0; i < count; ++i, p += 4) {
        // Pixels are RGBA, four bytes each; a pure black pixel becomes fully transparent, and
        // every other alpha is left as it was.
        if (p[0] == 0 && p[1] == 0 && p[2] == 0) p[3] = 0;
    }
}

bool opaque(const TPixmap& pm) {
    const std::uint8_t* p = pm.pixels();
    const std::size_t count = static_cast<std::size_t>(pm.width()) * pm.height();
    for (std::size_t i = 0; i < count; ++i)
        if (p[i * 4 + 3] != 255) return false;
    return true;
}

// Rows are copied one at a time because a region narrower than the source is not contiguous; the
// rectangle must lie inside src.
PixmapRef copyRegion(const TPixmap& src, int x, int y, int w, int h) {
    auto out = std::make_shared<TPixmap>(w, h);
    for (int row = 0; row < h; ++row) {
        const std::uint8_t* from = src.pixels() + (static_cast<std::size_t>(y + row) * src.width() + x) * 4;
        std::copy(from, from + static_cast<std::size_t>(w) * 4,
                  out->pixels() + static_cast<std::size_t>(row) * w * 4);
    }
    return out;
}

using Source = std::function<std::vector<PixmapRef>()>;

// The frames as they are drawn: masked when the flags say so.
std::vector<PixmapRef> prepared(std::vector<PixmapRef> cells, int flags) {
    if (flags & MASKEDIMAGE)
        for (auto& cell : cells)
            if (cell) applyMask(*cell);
    return cells;
}

// Once every frame is a texture, an image that can decode its file again lets its pixels go.
void dropPixelsWhenTextured(TImage& image) {
    // Images built from a caller's pixmap have no source, so they keep their pixels to remake
    // textures after ForgetImageTextures.
    if (!image.source) return;
    for (const auto& f : image.frames)
        if (!f.texture) return;
    // The vector keeps one null entry per frame, so index checks against frames stay valid.
    image.pixmaps.assign(image.frames.size(), nullptr);
}

ImageRef makeImage(std::vector<PixmapRef> cells, int width, int height, int flags, Source source = {}) {
    auto image = std::make_shared<TImage>();
    image->width = width;
    image->height = height;
    image->flags = flags;
    image->pixmaps = prepared(std::move(cells), flags);
    image->frames.resize(image->pixmaps.size());
    if (source) {
        // An image read from a file keeps neither pixels nor textures until it
        // is first drawn: screens and places never shown take no memory.
        image->source = [source, flags] { return prepared(source(), flags); };
        // Without a context the decoded pixels stay, so the first texture made later needs no
        // second decode.
        if (gfx::ContextReady()) image->pixmaps.assign(image->frames.size(), nullptr);
        return image;
    }
    // Textures are made now when a context is open, otherwise on first draw.
    if (gfx::ContextReady()) {
        // Any ImageFrameTexture call makes textures for every frame that has pixels; the outputs
        // are discarded here.
        unsigned texture;
        float u1, v1;
        for (int i = 0; i < image->frameCount(); ++i)
            gfx::ImageFrameTexture(image.get(), i, texture, u1, v1);
    }
    return image;
}

std::vector<PixmapRef> cellsOf(const TPixmap& pm, int cellWidth, int cellHeight, int firstCell,
                               int cellCount) {
    // Cells are numbered row by row. A 100-pixel-wide sheet with 32-pixel cells has 3 columns, and
    // the 4 leftover pixels are ignored. Cell 4 then starts at (32, 32).
    const int columns = pm.width() / cellWidth;
    std::vector<PixmapRef> cells;
    for (int i = firstCell; i < firstCell + cellCount; ++i)
        cells.push_back(
            copyRegion(pm, (i % columns) * cellWidth, (i / columns) * cellHeight, cellWidth, cellHeight));
    return cells;
}

}  // namespace

TImage::~TImage() {
    // Leaving the set first means ForgetImageTextures never visits a destroyed image.
    textured().erase(this);
    if (!gfx::ContextReady()) return;
    for (auto& frame : frames) {
        if (frame.texture) gfx::DeleteTexture(frame.texture);
    }
}

namespace gfx {

bool ImageFrameTexture(const TImage* image, int frame, unsigned& texture, float& u1, float& v1) {
    if (!image || frame < 0 || frame >= image->frameCount()) return false;
    auto* img = const_cast<TImage*>(image);
    auto& f = img->frames[frame];
    if (!f.texture) {
        if (!ContextReady()) return false;
        // Missing pixels are reloaded for all frames at once from the source.
        if (frame >= static_cast<int>(img->pixmaps.size()) || !img->pixmaps[frame]) {
            if (img->source) img->pixmaps = img->source();
            if (frame >= static_cast<int>(img->pixmaps.size()) || !img->pixmaps[frame]) return false;
        }
        // Every frame is made while the pixels are here, so they can go at once.
        for (std::size_t i = 0; i < img->frames.size() && i < img->pixmaps.size(); ++i) {
            auto& other = img->frames[i];
            if (other.texture || !img->pixmaps[i]) continue;
            other.opaque = opaque(*img->pixmaps[i]);
            other.sampledNearest = false;
            other.texture = CreateTexture(*img->pixmaps[i], img->flags & FILTEREDIMAGE,
                                          img->flags & MIPMAPPEDIMAGE, other.u1, other.v1);
        }
        textured().insert(img);
        // A failed creation still leaves the image registered, so its other textures are forgotten
        // with the context.
        if (!f.texture) return false;
        dropPixelsWhenTextured(*img);
    }
    texture = f.texture;
    u1 = f.u1;
    v1 = f.v1;
    return true;
}

void SampleFrameNearest(const TImage* image, int frame, bool nearest) {
    if (!image || !(image->flags & FILTEREDIMAGE) || frame < 0 || frame >= image->frameCount()) return;
    auto& f = const_cast<TImage*>(image)->frames[frame];
    if (!f.texture || f.sampledNearest == nearest) return;
    // Changes the texture bound to GL_TEXTURE_2D, so the caller must have bound this frame's
    // texture. Going back from nearest restores trilinear minification for mipmapped images.
    const GLint filtered = image->flags & MIPMAPPEDIMAGE ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nearest ? GL_NEAREST : filtered);
    f.sampledNearest = nearest;
}

bool ImageFrameOpaque(const TImage* image, int frame) {
    return image && frame >= 0 && frame < image->frameCount() && image->frames[frame].opaque;
}

void ForgetImageTextures() {
    for (TImage* image : textured()) {
        for (auto& frame : image->frames) {
            // The name is zeroed even when no context remains, so the next ImageFrameTexture call
            // makes a fresh texture.
            if (frame.texture && ContextReady()) DeleteTexture(frame.texture);
            frame.texture = 0;
        }
    }
    textured().clear();
}

}  // namespace gfx

ImageRef LoadImage(const std::string& path, int flags) {
    PixmapRef pm = LoadPixmap(path);
    if (!pm || pm->empty()) return nullptr;
    const int w = pm->width(), h = pm->height();
    return makeImage({pm}, w, h, effectiveFlags(flags), [path, w, h]() -> std::vector<PixmapRef> {
        PixmapRef again = LoadPixmap(path);
        // If the file no longer has the first load's size, no frames come back and
        // ImageFrameTexture reports failure.
        if (!again || again->width() != w || again->height() != h) return {};
        return {again};
    });
}

ImageRef LoadAnimImage(const std::string& path, int cellWidth, int cellHeight, int firstCell, int cellCount,
                       int flags) {
    if (cellWidth <= 0 || cellHeight <= 0 || firstCell < 0 || cellCount <= 0) return nullptr;
    PixmapRef pm = LoadPixmap(path);
    if (!pm || pm->empty()) return nullptr;
    int columns = pm->width() / cellWidth;
    int rows = pm->height() / cellHeight;
    // Example: a 100x64 sheet with 32x32 cells holds 3 x 2 = 6 cells, so firstCell 4 with
    // cellCount 3 needs 7 and yields null.
    if (firstCell + cellCount > columns * rows) return nullptr;
    const int w = pm->width(), h = pm->height();
    return makeImage(cellsOf(*pm, cellWidth, cellHeight, firstCell, cellCount), cellWidth, cellHeight,
                     effectiveFlags(flags),
                     [path, w, h, cellWidth, cellHeight, firstCell, cellCount]() -> std::vector<PixmapRef> {
                         PixmapRef again = LoadPixmap(path);
                         if (!again || again->width() != w || again->height() != h) return {};
                         return cellsOf(*again, cellWidth, cellHeight, firstCell, cellCount);
                     });
}

PixmapRef ImagePixels(const TImage& image, int frame) {
    if (frame < 0 || frame >= image.frameCount()) return nullptr;
    if (frame < static_cast<int>(image.pixmaps.size()) && image.pixmaps[frame]) return image.pixmaps[frame];
    if (!image.source) return nullptr;
    // Decoded cells are handed back without being stored, so each call decodes the file again.
    std::vector<PixmapRef> cells = image.source();
    return frame < static_cast<int>(cells.size()) ? cells[frame] : nullptr;
}

ImageRef LoadImage(const TPixmap& pixmap, int flags) {
    if (pixmap.empty()) return nullptr;
    // The pixmap is copied because masking writes into the cells in place, while the caller's
    // pixmap is const.
    return makeImage({std::make_shared<TPixmap>(pixmap)}, pixmap.width(), pixmap.height(),
                     effectiveFlags(flags));
}

void SetImageHandle(TImage* image, float x, float y) {
    if (!image) return;
    image->handleX = x;
    image->handleY = y;
}

void MidHandleImage(TImage* image) {
    if (!image) return;
    // Integer division rounds the middle down: a width of 33 gives a handle of 16.
    image->handleX = static_cast<float>(image->width / 2);
    image->handleY = static_cast<float>(image->height / 2);
}
