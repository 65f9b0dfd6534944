#pragma once
#include <list>

#include "engine3d/CollisionKernel.h"
#include "engine3d/Matrix.h"

class TEntity;
class TCamera;
class TSurface;

// Ray picking against the pickable entities. The results persist until the
// next pick.
class TPick {
  public:
    // Entities with a non-zero pick mode, in the order they became pickable.
    static inline std::list<TEntity*> ent_list;

    static inline float picked_x = 0, picked_y = 0, picked_z = 0;
    static inline float picked_nx = 0, picked_ny = 0, picked_nz = 0;
    static inline float picked_time = 1;
    static inline TEntity* picked_ent = nullptr;
    static inline TSurface* picked_surface = nullptr;
    static inline int picked_triangle = 0;

    // Through a screen point (y downward) of the camera's last pass.
    static TEntity* CameraPick(TCamera* cam, float x, float y);
    // From the entity along its own +z for range units.
    static TEntity* EntityPick(TEntity* ent, float range);
    static TEntity* LinePick(float x, float y, float z, float dx, float dy, float dz, float radius = 0);
    // 1 when nothing pickable lies between the two (or only dest); results kept.
    static int EntityVisible(TEntity* src, TEntity* dest);
    // The nearest pickable entity on the segment a..b (interface world space).
    static TEntity* Pick(float ax, float ay, float az, float bx, float by, float bz, float radius = 0);

    // An entity's stored world matrix as a kernel transform (left-handed).
    static ck::Transform KernelTransform(const TMatrix& m);
};

inline TEntity* CameraPick(TCamera* cam, float x, float y) {
    return TPick::CameraPick(cam, x, y);
}
inline TEntity* EntityPick(TEntity* ent, float range) {
    return TPick::EntityPick(ent, range);
}
inline TEntity* LinePick(float x, float y, float z, float dx, float dy, float dz, float radius = 0) {
    return TPick::LinePick(x, y, z, dx, dy, dz, radius);
}
inline int EntityVisible(TEntity* src, TEntity* dest) {
    return TPick::EntityVisible(src, dest);
}
inline float PickedX() {
    return TPick::picked_x;
}
inline float PickedY() {
    return TPick::picked_y;
}
inline float PickedZ() {
    return TPick::picked_z;
}
inline float PickedNX() {
    return TPick::picked_nx;
}
inline float PickedNY() {
    return TPick::picked_ny;
}
inline float PickedNZ() {
    return TPick::picked_nz;
}
inline float PickedTime() {
    return TPick::picked_time;
}
inline TEntity* PickedEntity() {
    return TPick::picked_ent;
}
inline TSurface* PickedSurface() {
    return TPick::picked_surface;
}
inline int PickedTriangle() {
    return TPick::picked_triangle;
}
