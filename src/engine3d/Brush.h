#pragma once
#include <array>
#include <string>

#include "engine3d/Texture.h"

class TEntity;
class TSurface;

// A material: colour, alpha, shininess, blend mode, effect flags and up to
// eight texture layers.
class TBrush {
  public:
    int no_texs = 0;
    std::string name;
    float red = 1, green = 1, blue = 1, alpha = 1;
    float shine = 0;
    // 0 default, 1 alpha, 2 multiply, 3 add.
    int blend = 0;
    // 1 full-bright, 2 vertex colours, 4 flat shading, 8 no fog, 16 no back-face culling,
    // 32 force alpha blending.
    int fx = 0;
    int tex_frame = 0;
    std::array<TextureRef, 8> tex;

    // A new brush with the same values (the caller frees it with FreeBrush).
    TBrush* Copy() const { return new TBrush(*this); }
    // True when drawing with this brush needs blending (alpha, blend or fx).
    bool Transparent() const;
};

// The material a surface is drawn with: the entity brush combined with the
// surface brush (colour and alpha multiplied, the fade alpha taken off, the
// entity's shininess, blend and textures winning where set, fx ORed).
class TMaterial {
  public:
    float red = 1, green = 1, blue = 1, alpha = 1, shine = 0;
    int blend = 0, fx = 0;
    int no_texs = 0;
    std::array<TextureRef, 8> tex;
    std::array<int, 8> frame{};
};
TMaterial EffectiveMaterial(const TBrush& ent, const TBrush& surf, float fadeAlpha = 0);
// The same as a brush (the frame of the first layer stands for all).
TBrush EffectiveBrush(const TBrush& ent, const TBrush& surf);

// Brush handles: created with new, released with FreeBrush.
TBrush* CreateBrush(float r = 255, float g = 255, float b = 255);
// A brush with one texture layer loaded from file.
TBrush* LoadBrush(const std::string& file, int flags = 1, float uScale = 1, float vScale = 1);
void FreeBrush(TBrush* brush);
void BrushColor(TBrush* brush, float r, float g, float b);
void BrushAlpha(TBrush* brush, float a);
void BrushShininess(TBrush* brush, float s);
void BrushTexture(TBrush* brush, const TextureRef& tex, int frame = 0, int index = 0);
void BrushBlend(TBrush* brush, int blend);
void BrushFX(TBrush* brush, int fx);
// Copies of an entity's or a surface's brush (free them with FreeBrush).
TBrush* GetEntityBrush(TEntity* ent);
TBrush* GetSurfaceBrush(TSurface* surf);
// 1 when both brushes draw the same.
int CompareBrushes(const TBrush* a, const TBrush* b);
