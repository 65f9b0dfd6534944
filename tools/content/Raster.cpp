/*
 * Converts pictures between the straight-alpha Raster, cairo's premultiplied ARGB32 surfaces,
 * librsvg output and PNG or JPEG bytes. An SVG is rendered by librsvg onto a cairo surface and
 * comes back through fromCairo. gamePng then bleeds colour into transparent pixels, lifts pure
 * black and encodes. Both encoders write into memory. libpng and libjpeg report failure by longjmp
 * to a setjmp in the encoder, which frees the library state and throws std::runtime_error, while
 * SVG failures throw ContentError naming the file.
 */
#include "Raster.h"

#include <jpeglib.h>
#include <librsvg/rsvg.h>
#include <png.h>

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <deque>
#include <memory>

#include "ContentError.h"

namespace content {

// There is no bounds check, so the rectangle must lie inside this raster. Rows of rgba are
// contiguous, so each row of the crop is one copy of w * 4 bytes starting at column x.
Raster Raster::crop(int x, int y, int w, int h) const {
    Raster out(w, h);
    for (int row = 0; row < h; ++row) {
        const std::uint8_t* src = at(x, y + row);
        std::copy(src, src + static_cast<size_t>(w) * 4, out.at(0, row));
    }
    return out;
}

// The flush makes pending cairo drawing reach the memory read below. Each pixel is one
// native-endian 32-bit word with alpha in the top byte, and rows are stride bytes apart, which may
// be more than width * 4.
Raster fromCairo(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    Raster out(w, h);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            std::uint8_t* d = out.at(x, y);
            d[3] = static_cast<std::uint8_t>(a);
            // A fully transparent pixel keeps no colour once premultiplied, so it becomes
            // transparent black.
            if (a == 0) {
                d[0] = d[1] = d[2] = 0;
                continue;
            }
            const unsigned c[3] = {(p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff};
            for (int i = 0; i < 3; ++i) {
                // Undoes premultiplication with rounding: c = 64, a = 128 gives (16320 + 64) / 128
                // = 128. A channel above its alpha would pass 255, hence the clamp.
                const unsigned v = (c[i] * 255 + a / 2) / a;
                d[i] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
            }
        }
    }
    return out;
}

// The caller owns the returned surface and must destroy it. Channels are premultiplied with
// rounding: c = 255, a = 128 gives 32767 / 255 = 128. mark_dirty tells cairo that its memory was
// written directly.
cairo_surface_t* toCairo(const Raster& raster) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, raster.width, raster.height);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < raster.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < raster.width; ++x) {
            const std::uint8_t* s = raster.at(x, y);
            const unsigned a = s[3];
            auto pre = [a](unsigned c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (pre(s[0]) << 16) | (pre(s[1]) << 8) | pre(s[2]);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

namespace {

// Takes over the handle and the GError of the load call; a null handle means loading failed. From
// the unique_ptr on, every exit, including the throws, releases the handle.
Raster renderHandle(RsvgHandle* handle, GError* error, const std::filesystem::path& file) {
    if (!handle) {
        std::string message = error ? error->message : "cannot be read";
        if (error) g_error_free(error);
        throw ContentError(file.string(), "broken SVG: " + message);
    }
    std::unique_ptr<RsvgHandle, void (*)(gpointer)> owner(handle, g_object_unref);
    rsvg_handle_set_dpi(handle, 96.0);
    gdouble w = 0, h = 0;
    // The SVG must give a size in pixels of at least 1 by 1. The surface rounds up to whole pixels
    // while the viewport keeps the exact size, so a width of 10.5 draws unstretched on 11 pixels.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w < 1 || h < 1)
        throw ContentError(file.string(), "the SVG needs a width and a height in pixels");
    const int iw = static_cast<int>(std::ceil(w));
    const int ih = static_cast<int>(std::ceil(h));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, iw, ih);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, w, h};
    const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    if (!ok) {
        std::string message = error ? error->message : "cannot be rendered";
        if (error) g_error_free(error);
        cairo_surface_destroy(surface);
        throw ContentError(file.string(), "broken SVG: " + message);
    }
    Raster out = fromCairo(surface);
    cairo_surface_destroy(surface);
    return out;
}

}  // namespace

Raster renderSvg(const std::filesystem::path& file) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &error);
    return renderHandle(handle, error, file);
}

Raster renderSvg(const std::string& svg, const std::filesystem::path& file) {
    GError* error = nullptr;
    GInputStream* stream =
        g_memory_input_stream_new_from_data(svg.data(), static_cast<gssize>(svg.size()), nullptr);
    // The GFile gives the in-memory stream a location, so relative references resolve beside
    // `file`. Both local references are dropped once the handle exists.
    GFile* base = g_file_new_for_path(file.c_str());
    RsvgHandle* handle =
        rsvg_handle_new_from_stream_sync(stream, base, RSVG_HANDLE_FLAGS_NONE, nullptr, &error);
    g_object_unref(base);
    g_object_unref(stream);
    return renderHandle(handle, error, file);
}

// Marks are 0 for untouched, 1 for coloured (visible, or filled in an earlier ring) and 2 for
// queued in the current ring. Only mark 1 feeds the averages, so pixels of one ring never feed
// each other. Each was reached from a mark-1 pixel, so count is never 0. A transparent pixel
// touching (255, 0, 0) and (0, 0, 255) gets (128, 0, 128). With no visible pixel, nothing changes.
void bleedTransparent(Raster& raster) {
    const int w = raster.width, h = raster.height;
    std::vector<char> done(static_cast<size_t>(w) * h, 0);
    std::deque<int> queue;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (raster.at(x, y)[3] != 0) {
                done[static_cast<size_t>(y) * w + x] = 1;
                queue.push_back(y * w + x);
            }
    if (queue.empty()) return;
    // Breadth-first, one ring at a time: each new pixel takes the mean colour of its
    // already coloured neighbours, so the result does not depend on visiting order.
    while (!queue.empty()) {
        std::vector<int> ring;
        for (int index : queue) {
            const int x = index % w, y = index / w;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    char& mark = done[static_cast<size_t>(ny) * w + nx];
                    if (mark) continue;
                    mark = 2;
                    ring.push_back(ny * w + nx);
                }
        }
        for (int index : ring) {
            const int x = index % w, y = index / w;
            unsigned sum[3] = {0, 0, 0}, count = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    if (done[static_cast<size_t>(ny) * w + nx] != 1) continue;
                    const std::uint8_t* s = raster.at(nx, ny);
                    for (int i = 0; i < 3; ++i)
                        sum[i] += s[i];
                    ++count;
                }
            std::uint8_t* d = raster.at(x, y);
            for (int i = 0; i < 3; ++i)
                d[i] = static_cast<std::uint8_t>((sum[i] + count / 2) / count);
        }
        for (int index : ring)
            done[index] = 1;
        queue.assign(ring.begin(), ring.end());
    }
}

void liftMaskBlack(Raster& raster) {
    for (size_t i = 0; i < raster.rgba.size(); i += 4) {
        std::uint8_t* p = &raster.rgba[i];
        if (p[3] != 0 && p[0] == 0 && p[1] == 0 && p[2] == 0) p[0] = p[1] = p[2] = 1;
    }
}

// Takes the picture by value, so the caller's raster is left unchanged.
std::string gamePng(Raster picture) {
    bleedTransparent(picture);
    liftMaskBlack(picture);
    return encodePng(picture);
}

namespace {

// Appends each chunk libpng emits to the string registered with png_set_write_fn. Flushing has
// nothing to do, as the string is the only buffer.
void pngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

void pngFlush(png_structp) {}

}  // namespace

std::string encodePng(const Raster& raster) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("libpng could not start");
    }
    // libpng's error handler jumps here, so this point must be set before any libpng call that can
    // fail. Rows are handed straight from rgba, which is already 8-bit RGBA, top to bottom.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng failed to encode");
    }
    png_set_write_fn(png, &out, pngWrite, pngFlush);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, raster.width, raster.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < raster.height; ++y)
        png_write_row(png, const_cast<png_bytep>(raster.at(0, y)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

namespace {

// manager must stay the first member: libjpeg holds only a pointer to it, and jpegError casts that
// pointer back to the whole struct to reach jump.
struct JpegFailure {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void jpegError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegFailure*>(info->err)->jump, 1);
}

}  // namespace

std::string encodeJpeg(const Raster& raster, int quality) {
    std::vector<std::uint8_t> rgb(static_cast<size_t>(raster.width) * raster.height * 3);
    // Blends each pixel over white with rounding: a = 0 gives 255, and c = 0, a = 128 gives 32512
    // / 255 = 127.
    for (size_t i = 0, n = static_cast<size_t>(raster.width) * raster.height; i < n; ++i) {
        const std::uint8_t* s = &raster.rgba[i * 4];
        const unsigned a = s[3];
        for (int c = 0; c < 3; ++c)
            rgb[i * 3 + c] = static_cast<std::uint8_t>((s[c] * a + 255 * (255 - a) + 127) / 255);
    }
    jpeg_compress_struct info{};
    JpegFailure failure{};
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = jpegError;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Any libjpeg error after this point lands here. buffer starts null, so freeing it is harmless
    // if the failure comes before jpeg_mem_dest allocates it.
    if (setjmp(failure.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        throw std::runtime_error("libjpeg failed to encode");
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = raster.width;
    info.image_height = raster.height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.optimize_coding = TRUE;
    info.dct_method = JDCT_ISLOW;
    // jpeg_set_defaults picks subsampled chroma, so every factor is set to 1 afterwards to give
    // 4:4:4. The TRUE passed to jpeg_set_quality keeps the tables baseline.
    for (int c = 0; c < info.num_components; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = &rgb[static_cast<size_t>(info.next_scanline) * raster.width * 3];
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::string out(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

}  // namespace content
