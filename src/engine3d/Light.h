#pragma once
#define MERROW_ENGINE3D_PART
#include "engine3d/Entity.h"
#undef MERROW_ENGINE3D_PART

// A light: directional (shines along its +z), point or spot. At most eight.
class TLight : public TEntity {
  public:
    // 1 directional, 2 point, 3 spot.
    int light_type = 1;
    // The reciprocal of the range.
    float range = 0.001f;
    float red = 1, green = 1, blue = 1;
    float inner_ang = 0, outer_ang = 45;

    TLight() { class_name = "Light"; }
    // None once eight lights are in use.
    static TLight* CreateLight(int type = 1, TEntity* parent = nullptr);
    void FreeEntity() override;
    // Sets OpenGL light slot `slot` for the current pass.
    void UpdateLight(int slot);

    void LightRange(float r) { range = 1.0f / r; }
    void LightColor(float r, float g, float b);
    void LightConeAngles(float inner, float outer);

  protected:
    TEntity* CopyOne(TEntity* newParent) override;
};

inline TLight* CreateLight(int type = 1, TEntity* parent = nullptr) {
    return TLight::CreateLight(type, parent);
}
inline void LightRange(TLight* l, float r) {
    l->LightRange(r);
}
inline void LightColor(TLight* l, float r, float g, float b) {
    l->LightColor(r, g, b);
}
inline void LightConeAngles(TLight* l, float inner, float outer) {
    l->LightConeAngles(inner, outer);
}
