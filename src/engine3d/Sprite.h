#pragma once
#include <string>

#include "engine3d/Mesh.h"

// A one-quad mesh that faces the camera (view mode 1) or keeps its own
// orientation (view mode 2).
class TSprite : public TMesh {
  public:
    float angle = 0;
    float scale_x = 1, scale_y = 1;
    float handle_x = 0, handle_y = 0;
    int view_mode = 1;

    TSprite() { class_name = "Sprite"; }
    static TSprite* CreateSprite(TEntity* parent = nullptr);
    // With neither flag 2 (alpha) nor 4 (masked) the sprite is drawn additively.
    static TSprite* LoadSprite(const std::string& file, int flags = 1, TEntity* parent = nullptr);

    void RotateSprite(float a) { angle = a; }
    void ScaleSprite(float x, float y) {
        scale_x = x;
        scale_y = y;
    }
    void HandleSprite(float x, float y) {
        handle_x = x;
        handle_y = y;
    }
    void SpriteViewMode(int mode) { view_mode = mode; }

    // Sets mat_sp (and, facing the camera, the world matrix) for a camera pass.
    void UpdateSprite(const TEntity* cam);
    const TMatrix& DrawMatrix() const override { return mat_sp; }

  protected:
    TEntity* CopyOne(TEntity* newParent) override;
};

inline TSprite* CreateSprite(TEntity* parent = nullptr) {
    return TSprite::CreateSprite(parent);
}
inline TSprite* LoadSprite(const std::string& file, int flags = 1, TEntity* parent = nullptr) {
    return TSprite::LoadSprite(file, flags, parent);
}
inline void RotateSprite(TSprite* s, float a) {
    s->RotateSprite(a);
}
inline void ScaleSprite(TSprite* s, float x, float y) {
    s->ScaleSprite(x, y);
}
inline void HandleSprite(TSprite* s, float x, float y) {
    s->HandleSprite(x, y);
}
inline void SpriteViewMode(TSprite* s, int mode) {
    s->SpriteViewMode(mode);
}
