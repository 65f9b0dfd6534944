/*
 * Implements brush handles and the merging of an entity's brush with a surface's brush. Handles
 * are made with new and released by FreeBrush, and every colour setter turns 0–255 inputs into 0–1
 * values. EffectiveMaterial does the actual merge, and EffectiveBrush reuses it, packing the
 * result back into a brush.
 */
#include "engine3d/Brush.h"

#include <algorithm>

#include "engine3d/Entity.h"
#include "engine3d/Surface.h"

// Blending is needed when any one of these holds: alpha below 1, blend 2 or 3, fx bit 32, or flag
// bit 2 on the first texture layer.
bool TBrush::Transparent() const {
    return alpha < 1 || blend == 2 || blend == 3 || (fx & 32) != 0 || (tex[0] && (tex[0]->flags & 2) != 0);
}

// Each channel is divided by 255, so 128 becomes about 0.502 and 255 becomes 1.
TBrush* CreateBrush(float r, float g, float b) {
    auto* brush = new TBrush;
    brush->red = r / 255.0f;
    brush->green = g / 255.0f;
    brush->blue = b / 255.0f;
    return brush;
}

// If no texture comes back, the brush is still returned, with no_texs left at 0 and no layers.
TBrush* LoadBrush(const std::string& file, int flags, float uScale, float vScale) {
    auto* brush = new TBrush;
    TextureRef tex = LoadTexture(file, flags);
    if (tex) {
        tex->u_scale = uScale;
        tex->v_scale = vScale;
        brush->tex[0] = tex;
        brush->no_texs = 1;
    }
    return brush;
}

void FreeBrush(TBrush* brush) {
    delete brush;
}

void BrushColor(TBrush* brush, float r, float g, float b) {
    brush->red = r / 255.0f;
    brush->green = g / 255.0f;
    brush->blue = b / 255.0f;
}

void BrushAlpha(TBrush* brush, float a) {
    brush->alpha = a;
}
void BrushShininess(TBrush* brush, float s) {
    brush->shine = s;
}

// An index outside 0..7 is ignored. no_texs grows to cover the highest layer set, so index 2 on an
// empty brush gives 3. A negative frame is clamped to 0, and the one tex_frame applies to all
// layers.
void BrushTexture(TBrush* brush, const TextureRef& tex, int frame, int index) {
    if (index < 0 || index > 7) return;
    brush->tex[index] = tex;
    if (brush->no_texs < index + 1) brush->no_texs = index + 1;
    brush->tex_frame = frame < 0 ? 0 : frame;
}

void BrushBlend(TBrush* brush, int blend) {
    brush->blend = blend;
}
void BrushFX(TBrush* brush, int fx) {
    brush->fx = fx;
}

// Both getters return new heap copies, which the caller must release with FreeBrush.
TBrush* GetEntityBrush(TEntity* ent) {
    return ent->brush.Copy();
}
TBrush* GetSurfaceBrush(TSurface* surf) {
    return surf->brush.Copy();
}

int CompareBrushes(const TBrush* a, const TBrush* b) {
    // Two null handles count as equal (1); one null handle gives 0.
    if (!a || !b) return a == b ? 1 : 0;
    // Floats are compared exactly and the name is not compared, so brushes that differ only in
    // name compare as equal.
    if (a->no_texs != b->no_texs || a->red != b->red || a->green != b->green || a->blue != b->blue ||
        a->alpha != b->alpha || a->shine != b->shine || a->blend != b->blend || a->fx != b->fx ||
        a->tex_frame != b->tex_frame)
        return 0;
    for (int i = 0; i < 8; ++i)
        if (a->tex[i] != b->tex[i]) return 0;
    return 1;
}

TMaterial EffectiveMaterial(const TBrush& ent, const TBrush& surf, float fadeAlpha) {
    TMaterial m;
    m.red = ent.red * surf.red;
    m.green = ent.green * surf.green;
    m.blue = ent.blue * surf.blue;
    m.alpha = ent.alpha * surf.alpha - fadeAlpha;
    float s = ent.shine;
    if (s == 0)
        s = surf.shine;
    else if (surf.shine != 0)
        s *= surf.shine;
    m.shine = s;
    m.blend = ent.blend != 0 ? ent.blend : surf.blend;
    m.fx = ent.fx | surf.fx;
    m.no_texs = std::max(ent.no_texs, surf.no_texs);
    // For each of the eight layers, a texture set on the entity wins and carries the entity's
    // tex_frame; otherwise the surface's layer and frame are used.
    for (int i = 0; i < 8; ++i) {
        if (ent.tex[i]) {
            m.tex[i] = ent.tex[i];
            m.frame[i] = ent.tex_frame;
        } else {
            m.tex[i] = surf.tex[i];
            m.frame[i] = surf.tex_frame;
        }
    }
    return m;
}

TBrush EffectiveBrush(const TBrush& ent, const TBrush& surf) {
    const TMaterial m = EffectiveMaterial(ent, surf);
    // Starting from the surface brush keeps its name, which the material does not hold.
    TBrush b = surf;
    b.red = m.red, b.green = m.green, b.blue = m.blue, b.alpha = m.alpha;
    b.shine = m.shine;
    b.blend = m.blend;
    b.fx = m.fx;
    b.no_texs = m.no_texs;
    b.tex = m.tex;
    // A brush has only one frame field, so the first layer's frame stands for all layers.
    b.tex_frame = m.frame[0];
    return b;
}
