/*
 * Holds RGBA pixel maps as four bytes a pixel in row order, and moves them between files and
 * memory. Decoding goes through SDL_image into that layout, JPEG saving wraps the bytes in an SDL
 * surface, and PNG saving streams rows through libpng. ReadPixel and WritePixel convert between
 * the byte layout and packed 0xAARRGGBB, and ResizePixmap builds a new map by bilinear sampling.
 */
#include "platform/Pixmap.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/ContentLanguage.h"

TPixmap::TPixmap(int width, int height) {
    // Non-positive sizes leave a 0x0 map with no storage; otherwise every byte starts at zero, a
    // transparent black pixel.
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    data_.assign(static_cast<std::size_t>(width) * height * 4, 0);
}

std::uint32_t TPixmap::ReadPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const std::uint8_t* p = &data_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    // Bytes are stored R, G, B, A, so bytes 10, 20, 30, 255 read back as 0xFF0A141E.
    return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

void TPixmap::WritePixel(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &data_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = (argb >> 16) & 0xFF;
    p[1] = (argb >> 8) & 0xFF;
    p[2] = argb & 0xFF;
    p[3] = (argb >> 24) & 0xFF;
}

PixmapRef LoadPixmap(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(LocalizedPath(path).c_str());
    if (!loaded) return nullptr;
    // Converting to RGBA32 gives the byte order the map uses, whatever format the file decoded to.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return nullptr;
    auto pm = std::make_shared<TPixmap>(rgba->w, rgba->h);
    if (!pm->empty()) {
        // Rows are copied one at a time because the surface pitch may be larger than width times
        // four.
        SDL_LockSurface(rgba);
        for (int y = 0; y < rgba->h; ++y) {
            std::memcpy(
                pm->pixels() + static_cast<std::size_t>(y) * rgba->w * 4,
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
        }
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    return pm;
}

PixmapRef ResizePixmap(const TPixmap& src, int width, int height) {
    if (src.empty() || width <= 0 || height <= 0) return nullptr;
    auto dst = std::make_shared<TPixmap>(width, height);
    const int sw = src.width(), sh = src.height();
    const std::uint8_t* in = src.pixels();
    std::uint8_t* out = dst->pixels();
    for (int y = 0; y < height; ++y) {
        // Sample at the centre of each destination pixel.
        double fy = std::clamp((y + 0.5) * sh / height - 0.5, 0.0, double(sh - 1));
        int y0 = int(fy);
        // On the last row the neighbour repeats that row, so the reads stay inside the source.
        int y1 = std::min(y0 + 1, sh - 1);
        double ty = fy - y0;
        for (int x = 0; x < width; ++x) {
            double fx = std::clamp((x + 0.5) * sw / width - 0.5, 0.0, double(sw - 1));
            int x0 = int(fx);
            int x1 = std::min(x0 + 1, sw - 1);
            double tx = fx - x0;
            const std::uint8_t* p00 = in + (static_cast<std::size_t>(y0) * sw + x0) * 4;
            const std::uint8_t* p10 = in + (static_cast<std::size_t>(y0) * sw + x1) * 4;
            const std::uint8_t* p01 = in + (static_cast<std::size_t>(y1) * sw + x0) * 4;
            const std::uint8_t* p11 = in + (static_cast<std::size_t>(y1) * sw + x1) * 4;
            std::uint8_t* q = out + (static_cast<std::size_t>(y) * width + x) * 4;
            // All four channels, alpha included, are interpolated on their own.
            for (int c = 0; c < 4; ++c) {
                double top = p00[c] + (p10[c] - p00[c]) * tx;
                double bottom = p01[c] + (p11[c] - p01[c]) * tx;
                q[c] = static_cast<std::uint8_t>(std::lround(top + (bottom - top) * ty));
            }
        }
    }
    return dst;
}

bool SavePixmapJPeg(const TPixmap& pm, const std::string& path, int quality) {
    if (pm.empty()) return false;
    // The surface uses the map's buffer in place, so it is freed below before the caller's map can
    // go away.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pm.pixels()), pm.width(), pm.height(),
                                           32, pm.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    bool ok = IMG_SaveJPG(surface, path.c_str(), std::clamp(quality, 1, 100)) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

bool SavePixmapPNG(const TPixmap& pm, const std::string& path, int level) {
    if (pm.empty()) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, nullptr);
        std::fclose(file);
        std::remove(path.c_str());
        return false;
    }
    // libpng reports a write error by jumping back here, where its structs are freed and the
    // partial file is deleted.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        std::remove(path.c_str());
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, std::clamp(level, 0, 9));
    png_set_IHDR(png, info, pm.width(), pm.height(), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The map's rows already match 8-bit RGBA with no interlacing, so each row goes straight to
    // libpng.
    for (int y = 0; y < pm.height(); ++y) {
        png_write_row(png, const_cast<png_bytep>(pm.pixels() + static_cast<std::size_t>(y) * pm.width() * 4));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Both the flush and the close are checked, because buffered data may only fail to reach the
    // disk then. Either failure deletes the file.
    bool ok = std::fflush(file) == 0;
    ok = (std::fclose(file) == 0) && ok;
    if (!ok) std::remove(path.c_str());
    return ok;
}
