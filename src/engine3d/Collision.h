#pragma once
#include <list>

class TEntity;
class TSurface;

// One impact of an entity's last collision step, in world (interface) space.
class TCollisionImpact {
  public:
    float x = 0, y = 0, z = 0;
    float nx = 0, ny = 0, nz = 0;
    float time = 0;
    TEntity* ent = nullptr;
    TSurface* surf = nullptr;
    int tri = 0;
};

// Entities of src_type collide with those of des_type by col_method (1 sphere,
// 2 polygons, 3 box) and respond by response (1 stop, 2 slide, 3 slide without
// sliding down slopes).
class TCollisionPair {
  public:
    int src_type = 0, des_type = 0;
    int col_method = 0;
    int response = 0;

    static inline std::list<TCollisionPair> cp_list;
};

// The collision step of UpdateWorld: moves every entity of a collision type
// from its old position towards its current one, stopping or sliding at what it
// meets, and records the impacts.
void UpdateCollisions();
