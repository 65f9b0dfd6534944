/*
 * Draws text with either a FreeType face or the built-in bitmap font, caching each glyph's
 * coverage the first time it is asked for and copying it into 512-pixel RGBA atlas pages only when
 * a draw needs it. layout walks UTF-8 text and adds kerning and advances in 26.6 fixed point;
 * TextWidth rounds that total, and DrawText uploads the glyphs, records a screen box for the text
 * and emits one quad per glyph, batched by page. The font given to SetImageFont is shared
 * process-wide, and a null one selects the built-in font. Every live font is registered so that
 * ForgetFontTextures can drop all atlas pages before the GL context goes away.
 */
#include "platform/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/BuiltinFont.h"
#include "platform/Graphics.h"
#include "platform/GraphicsInternal.h"
#include "platform/Text.h"

namespace {

constexpr int ATLAS_SIZE = 512;
constexpr int GLYPH_PADDING = 1;

// Initialises FreeType on the first call only. A failed attempt is not retried, so every later
// call also returns null and LoadImageFont loads nothing.
FT_Library freetype() {
    static FT_Library library = nullptr;
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (FT_Init_FreeType(&library) != 0) library = nullptr;
    }
    return library;
}

}  // namespace

// A font's glyphs, rasterised on first use and packed into atlas textures.
// Without a FreeType face it is the built-in bitmap font.
class TImageFont {
  public:
    TImageFont(FT_Face face, int pixelSize, bool smooth);
    ~TImageFont();

    struct Glyph {
        int width = 0, height = 0;
        int left = 0, top = 0;  // bitmap offset from the pen on the baseline (top upwards)
        long advance = 0;       // 26.6 pixels
        unsigned index = 0;     // the face's glyph index
        std::vector<std::uint8_t> coverage;
        int page = -1;  // atlas page holding it, -1 while not uploaded
        int atlasX = 0, atlasY = 0;
    };

    const Glyph& glyph(char32_t cp);
    // Makes sure the glyph sits in an atlas page; false when no texture can be had.
    bool upload(Glyph& g);
    long kerning(unsigned left, unsigned right) const;
    void forgetTextures();

    bool hasGlyph(char32_t cp) const;
    int ascent() const { return ascent_; }
    int lineHeight() const { return lineHeight_; }
    bool smooth() const { return smooth_; }
    // Valid only for a page index that upload set and that forgetTextures has not cleared since.
    unsigned pageTexture(int page) const { return pages_[page].texture; }

  private:
    // Shelf state of one atlas page: shelfX and shelfY are where the next glyph goes in the
    // current row, and shelfHeight is the tallest padded glyph placed in that row so far.
    struct Page {
        unsigned texture = 0;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };
    void rasterise(char32_t cp, Glyph& g);
    void builtin(char32_t cp, Glyph& g);

    FT_Face face_ = nullptr;
    bool smooth_ = true;
    int ascent_ = 0;
    int lineHeight_ = 0;
    // Nodes of an unordered_map keep their address when other entries are inserted, so references
    // returned by glyph stay valid while layout adds more glyphs. DrawText relies on this when it
    // keeps glyph pointers.
    std::unordered_map<char32_t, Glyph> glyphs_;
    // Kerning by glyph pair, asked of FreeType once: the same texts are laid
    // out every frame.
    mutable std::unordered_map<std::uint64_t, long> kerning_;
    std::vector<Page> pages_;
};

namespace {

// Raw pointers to every constructed font, the built-in one included, so ForgetFontTextures can
// reach fonts that callers hold through shared pointers. The set is allocated and never freed, so
// it stays usable however late a font is destroyed at exit.
std::unordered_set<TImageFont*>& liveFonts() {
    static auto* fonts = new std::unordered_set<TImageFont*>();
    return *fonts;
}

// An empty reference here selects the built-in font.
FontRef& currentFont() {
    static auto* font = new FontRef();
    return *font;
}

TImageFont& builtinFont() {
    // The built-in font has no face, is never smoothed and uses the cell height as its pixel size.
    static auto* font = new TImageFont(nullptr, BUILTIN_CELL_HEIGHT, false);
    return *font;
}

TImageFont& activeFont() {
    const FontRef& font = currentFont();
    return font ? *font : builtinFont();
}

}  // namespace

TImageFont::TImageFont(FT_Face face, int pixelSize, bool smooth) : face_(face), smooth_(smooth) {
    if (face_) {
        ascent_ = static_cast<int>(std::lround(face_->size->metrics.ascender / 64.0));
        lineHeight_ = static_cast<int>(
            std::lround((face_->size->metrics.ascender - face_->size->metrics.descender) / 64.0));
    } else {
        ascent_ = BUILTIN_ASCENT;
        lineHeight_ = BUILTIN_CELL_HEIGHT;
    }
    liveFonts().insert(this);
}

TImageFont::~TImageFont() {
    liveFonts().erase(this);
    // Textures are deleted only while a context exists.
    if (gfx::ContextReady()) {
        for (auto& page : pages_) {
            if (page.texture) gfx::DeleteTexture(page.texture);
        }
    }
    // The font owns the face that LoadImageFont handed over.
    if (face_) FT_Done_Face(face_);
}

// Each code point is rasterised once. A failed rasterisation is cached as well, as an empty glyph
// with zero advance, so it is not attempted again.
const TImageFont::Glyph& TImageFont::glyph(char32_t cp) {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return it->second;
    Glyph& g = glyphs_[cp];
    if (face_) {
        rasterise(cp, g);
    } else {
        builtin(cp, g);
    }
    return g;
}

void TImageFont::rasterise(char32_t cp, Glyph& g) {
    // Smooth fonts render 8-bit coverage and the others 1-bit coverage.
    FT_Int32 flags = FT_LOAD_RENDER | (smooth_ ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
    // Set before loading, so the glyph keeps its index for kerning even if loading fails below.
    g.index = FT_Get_Char_Index(face_, cp);
    if (FT_Load_Glyph(face_, g.index, flags) != 0) return;
    FT_GlyphSlot slot = face_->glyph;
    // FT_LOAD_RENDER normally leaves a bitmap already; this renders only when the slot still holds
    // another format.
    if (slot->format != FT_GLYPH_FORMAT_BITMAP &&
        FT_Render_Glyph(slot, smooth_ ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) {
        return;
    }
    const FT_Bitmap& bm = slot->bitmap;
    g.advance = slot->advance.x;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    g.coverage.assign(static_cast<std::size_t>(g.width) * g.height, 0);
    for (int y = 0; y < g.height; ++y) {
        const unsigned char* row = bm.buffer + static_cast<long>(y) * bm.pitch;
        for (int x = 0; x < g.width; ++x) {
            std::uint8_t value = 0;
            if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
                // Mono rows hold eight pixels per byte, with the leftmost pixel in the high bit.
                // For example, x = 10 reads byte 1 under the mask 0x80 >> 2 = 0x20.
                value = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            } else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
                // Grey ranges other than 256 levels are stretched to 0..255: with 16 levels, 15
                // becomes 15 * 255 / 15 = 255. Any other pixel mode leaves the coverage at 0.
                value = bm.num_grays == 256 ? row[x]
                                            : static_cast<std::uint8_t>(row[x] * 255 / (bm.num_grays - 1));
            }
            g.coverage[static_cast<std::size_t>(y) * g.width + x] = value;
        }
    }
}

void TImageFont::builtin(char32_t cp, Glyph& g) {
    g.advance = BUILTIN_CELL_WIDTH * 64;
    const char* rows = BuiltinGlyph(cp);
    // A character without a built-in pattern is drawn as the question mark, but its index stays
    // the code point.
    if (!rows) rows = BuiltinGlyph(U'?');
    g.index = cp;
    // The pattern is one pixel smaller than the cell in each direction, which leaves a blank
    // column and row as spacing while the advance stays a full cell.
    g.width = BUILTIN_CELL_WIDTH - 1;
    g.height = BUILTIN_CELL_HEIGHT - 1;
    g.left = 0;
    g.top = BUILTIN_ASCENT - 1;  // the glyph starts one row below the top of the cell
    g.coverage.assign(static_cast<std::size_t>(g.width) * g.height, 0);
    int x = 0, y = 0;
    // The pattern string runs row by row: a space ends a row, '#' sets a pixel and any other
    // character leaves it clear. Columns past the width and rows past the height are dropped.
    for (const char* p = rows; *p && y < g.height; ++p) {
        if (*p == ' ') {
            ++y;
            x = 0;
            continue;
        }
        if (x < g.width && *p == '#') g.coverage[static_cast<std::size_t>(y) * g.width + x] = 255;
        ++x;
    }
}

bool TImageFont::upload(Glyph& g) {
    if (g.page >= 0) return true;
    if (!gfx::ContextReady() || g.width <= 0 || g.height <= 0) return false;
    // Each glyph reserves one padding pixel to its right and below, and every page starts one
    // pixel in, so filtering never mixes neighbouring glyphs. A 10x12 glyph takes 11x13.
    int w = g.width + GLYPH_PADDING, h = g.height + GLYPH_PADDING;
    if (w > ATLAS_SIZE || h > ATLAS_SIZE) return false;
    // Shelf packing: fill a row left to right, start a new row below when full,
    // a new page when the page is full.
    Page* page = pages_.empty() ? nullptr : &pages_.back();
    // The row is full: move below the tallest glyph of this row and start again at the left.
    if (page && page->shelfX + w > ATLAS_SIZE) {
        page->shelfY += page->shelfHeight;
        page->shelfX = GLYPH_PADDING;
        page->shelfHeight = 0;
    }
    // Also taken when there is no page yet. A full page keeps its advanced shelf state but is
    // never written to again, because only the back page is filled.
    if (!page || page->shelfY + h > ATLAS_SIZE) {
        Page fresh;
        // White with no coverage, so filtered edges fade out without darkening.
        TPixmap empty(ATLAS_SIZE, ATLAS_SIZE);
        std::fill(empty.pixels(), empty.pixels() + ATLAS_SIZE * ATLAS_SIZE * 4, std::uint8_t(255));
        for (int i = 0; i < ATLAS_SIZE * ATLAS_SIZE; ++i)
            empty.pixels()[i * 4 + 3] = 0;
        float u1, v1;
        // The page size is a power of two, so the texture gets no padding and the returned extents
        // are not needed.
        fresh.texture = gfx::CreateTexture(empty, smooth_, false, u1, v1);
        if (!fresh.texture) return false;
        fresh.shelfX = GLYPH_PADDING;
        fresh.shelfY = GLYPH_PADDING;
        pages_.push_back(fresh);
        page = &pages_.back();
    }
    // The glyph always goes on the back page, whether that page is old or fresh.
    g.page = static_cast<int>(pages_.size()) - 1;
    g.atlasX = page->shelfX;
    g.atlasY = page->shelfY;
    page->shelfX += w;
    if (h > page->shelfHeight) page->shelfHeight = h;

    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(g.width) * g.height * 4);
    for (std::size_t i = 0; i < g.coverage.size(); ++i) {
        rgba[i * 4 + 0] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
        rgba[i * 4 + 3] = g.coverage[i];
    }
    // This leaves the page bound; DrawText binds its own page before drawing.
    glBindTexture(GL_TEXTURE_2D, page->texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, g.atlasX, g.atlasY, g.width, g.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    rgba.data());
    return true;
}

// Returns 0 without a face, for index 0 (a missing glyph, and also the start of a run) and for
// faces without kerning. Every result, zero included, is cached under a key with left in the high
// 32 bits and right in the low 32. The value is in 26.6 pixels.
long TImageFont::kerning(unsigned left, unsigned right) const {
    if (!face_ || !left || !right || !FT_HAS_KERNING(face_)) return 0;
    const std::uint64_t pair = (static_cast<std::uint64_t>(left) << 32) | right;
    if (auto it = kerning_.find(pair); it != kerning_.end()) return it->second;
    FT_Vector delta;
    const long x = FT_Get_Kerning(face_, left, right, FT_KERNING_DEFAULT, &delta) == 0 ? delta.x : 0;
    kerning_.emplace(pair, x);
    return x;
}

// Deletes the pages and marks every cached glyph as not uploaded while keeping its coverage, so
// the next draw uploads it again into fresh pages.
void TImageFont::forgetTextures() {
    if (gfx::ContextReady()) {
        for (auto& page : pages_) {
            if (page.texture) gfx::DeleteTexture(page.texture);
        }
    }
    pages_.clear();
    for (auto& entry : glyphs_)
        entry.second.page = -1;
}

bool TImageFont::hasGlyph(char32_t cp) const {
    if (face_) return FT_Get_Char_Index(face_, cp) != 0;
    return BuiltinGlyph(cp) != nullptr;
}

FontRef LoadImageFont(const std::string& path, int pixelSize, bool smooth) {
    FT_Library library = freetype();
    // Glyphs larger than an atlas page are never drawn, and rasterising them at
    // thousands of pixels takes seconds and hundreds of megabytes each: such a
    // size loads nothing, like a size of zero.
    if (!library || pixelSize <= 0 || pixelSize > ATLAS_SIZE) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) return nullptr;
    // A face without a Unicode charmap falls back to its first charmap, and code points are then
    // looked up in whatever encoding that charmap uses.
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0 && face->num_charmaps > 0) {
        FT_Set_Charmap(face, face->charmaps[0]);
    }
    // A size the face cannot take releases the face here, because no font owns it yet.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    return std::make_shared<TImageFont>(face, pixelSize, smooth);
}

bool FontHasGlyph(const FontRef& font, char32_t cp) {
    return font ? font->hasGlyph(cp) : builtinFont().hasGlyph(cp);
}

void SetImageFont(const FontRef& font) {
    currentFont() = font;
}
FontRef GetImageFont() {
    return currentFont();
}

namespace {

// Walks the text's glyphs with the pen, calling fn(glyph, penX) for each
// printable character; returns the total advance in 26.6 pixels.
template <typename Fn>
long layout(TImageFont& font, const std::string& text, Fn&& fn) {
    long pen = 0;
    unsigned previous = 0;
    // Control characters below 32 draw nothing and reset kerning for the next glyph.
    for (char32_t cp : Utf8Decode(text)) {
        if (cp < 32) {
            previous = 0;
            continue;
        }
        // The const_cast is there because upload must record where it placed the glyph; the cached
        // glyph itself lives in a non-const map.
        auto& g = const_cast<TImageFont::Glyph&>(font.glyph(cp));
        // Kerning for the pair moves this glyph relative to the previous one before it is placed.
        pen += font.kerning(previous, g.index);
        fn(g, pen);
        pen += g.advance;
        previous = g.index;
    }
    return pen;
}

}  // namespace

int TextWidth(const std::string& text) {
    long pen = layout(activeFont(), text, [](TImageFont::Glyph&, long) {});
    // Rounds 26.6 to the nearest pixel: a pen of 1000 (15.625 pixels) gives 1032 >> 6 = 16.
    return static_cast<int>((pen + 32) >> 6);
}

int TextHeight() {
    return activeFont().lineHeight();
}

void DrawText(const std::string& text, float x, float y) {
    if (!gfx::Drawing() || text.empty()) return;
    TImageFont& font = activeFont();
    gfx::Transform t = gfx::CurrentTransform(x, y);
    if (t.plain()) {
        // Unscaled text sits on whole pixels so it stays sharp.
        t.ox = std::floor(t.ox + 0.5f);
        t.oy = std::floor(t.oy + 0.5f);
    }
    // Glyphs go into the atlas first: textures cannot change between glBegin and glEnd.
    struct Placed {
        const TImageFont::Glyph* glyph;
        long pen;
    };
    std::vector<Placed> placed;
    layout(font, text, [&](TImageFont::Glyph& g, long pen) {
        // Only glyphs that have pixels and got an atlas place are kept. Spaces and failed glyphs
        // still advance the pen.
        if (g.width > 0 && g.height > 0 && font.upload(g)) placed.push_back({&g, pen});
    });
    if (!placed.empty()) {
        // The box starts inverted so that the first corner sets all four bounds.
        TTextBox box{text, 1e9f, 1e9f, -1e9f, -1e9f, GetAlpha()};
        for (const Placed& p : placed) {
            // The glyph origin is the same one the quads below use: the pen rounded to a pixel
            // plus the bitmap offset, and ascent minus top so that y grows downwards from the top
            // of the line. With ascent 12 and top 9, the glyph starts 3 pixels down.
            const float gx0 = static_cast<float>(((p.pen + 32) >> 6) + p.glyph->left);
            const float gy0 = static_cast<float>(font.ascent() - p.glyph->top);
            // Only the top-left and bottom-right corners are transformed, so under rotation the
            // box spans just those two points.
            for (const auto [lx, ly] : {std::pair{gx0, gy0}, {gx0 + p.glyph->width, gy0 + p.glyph->height}}) {
                const float sx = t.ox + lx * t.ix + ly * t.iy, sy = t.oy + lx * t.jx + ly * t.jy;
                box.x1 = std::min(box.x1, sx), box.y1 = std::min(box.y1, sy);
                box.x2 = std::max(box.x2, sx), box.y2 = std::max(box.y2, sy);
            }
        }
        gfx::NoteTextBox(std::move(box));
    }
    const float scale = 1.0f / ATLAS_SIZE;
    int boundPage = -1;
    glEnable(GL_TEXTURE_2D);
    gfx::ApplyColor();
    for (const Placed& p : placed) {
        const TImageFont::Glyph& g = *p.glyph;
        // Consecutive glyphs on the same page share one glBegin/glEnd. A change of page closes the
        // batch, because a texture can only be bound outside it.
        if (g.page != boundPage) {
            if (boundPage >= 0) glEnd();
            glBindTexture(GL_TEXTURE_2D, font.pageTexture(g.page));
            glBegin(GL_QUADS);
            boundPage = g.page;
        }
        float x0 = static_cast<float>(((p.pen + 32) >> 6) + g.left);
        float y0 = static_cast<float>(font.ascent() - g.top);
        float x1 = x0 + g.width, y1 = y0 + g.height;
        float u0 = g.atlasX * scale, v0 = g.atlasY * scale;
        float u1 = (g.atlasX + g.width) * scale, v1 = (g.atlasY + g.height) * scale;
        glTexCoord2f(u0, v0);
        t.vertex(x0, y0);
        glTexCoord2f(u1, v0);
        t.vertex(x1, y0);
        glTexCoord2f(u1, v1);
        t.vertex(x1, y1);
        glTexCoord2f(u0, v1);
        t.vertex(x0, y1);
    }
    if (boundPage >= 0) glEnd();
}

namespace gfx {

// Fonts keep their glyph coverage and upload again on their next draw.
void ForgetFontTextures() {
    for (TImageFont* font : liveFonts())
        font->forgetTextures();
}

}  // namespace gfx
