/*
 * Sweeps each entity from its previous position to its current one, against destination types
 * listed in the collision pairs. It records impacts, and for slide responses, repeats the sweep
 * with the remaining motion.
 */
#include "engine3d/Collision.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine3d/CollisionKernel.h"
#include "engine3d/Entity.h"
#include "engine3d/Mesh.h"
#include "engine3d/Pick.h"

namespace {

// Each entity gets at most eight sweep steps, and so at most eight impacts, per update.
constexpr int kMaxSlides = 8;
// This gap is left between the mover and what it hit, so the next sweep does not start inside the
// surface.
constexpr float kSkin = 0.001f;

struct Hit {
    ck::Collision col;
    TEntity* ent = nullptr;
    const TCollisionPair* pair = nullptr;
};

// Tests the moving ellipsoid (radii rx, ry, rx) of src along line against dst.
bool TestPair(const TEntity* src, TEntity* dst, const TCollisionPair& pair, const ck::Line& line,
              ck::Collision& col) {
    const float rx = src->radius_x, ry = src->radius_y;
    const ck::Transform tform = TPick::KernelTransform(dst->mat);
    // Method 1 tests against a sphere, method 2 against the mesh's polygons and method 3 against
    // an axis-aligned box.
    switch (pair.col_method) {
        case 1:
            return ck::SphereCollide(line, rx, col, tform.v, dst->radius_x);
        case 2: {
            auto* mesh = dynamic_cast<TMesh*>(dst);
            if (!mesh) return false;
            TColTree::TreeCheck(mesh);
            if (!mesh->col_tree->c_col_tree) return false;
            // With a zero radius the sweep becomes a ray test.
            if (rx <= 0 || ry <= 0) return mesh->col_tree->c_col_tree->Collide(line, 0, col, tform);
            // In ellipsoid space the mover is a unit sphere.
            ck::Matrix3 s;
            s.i = {1 / rx, 0, 0};
            s.j = {0, 1 / ry, 0};
            s.k = {0, 0, 1 / rx};
            ck::Transform e;
            e.m = tform.m * s;
            e.v = tform.v * s;
            const ck::Line le{line.o * s, line.d * s};
            // Working on a copy leaves col untouched when this test misses.
            ck::Collision c = col;
            if (!mesh->col_tree->c_col_tree->Collide(le, 1, c, e)) return false;
            col = c;
            col.normal = (c.normal * s).normalized();
            return true;
        }
        case 3: {
            ck::Transform unit = tform;
            // Normalising the axes strips the destination's scale, so the box is taken as given.
            unit.m.i = unit.m.i.normalized();
            unit.m.j = unit.m.j.normalized();
            unit.m.k = unit.m.k.normalized();
            ck::Box box;
            box.update({dst->box_x, dst->box_y, dst->box_z});
            box.update({dst->box_x + dst->box_w, dst->box_y + dst->box_h, dst->box_z + dst->box_d});
            return ck::BoxCollide(line, std::max(rx, ry), col, unit, box);
        }
        default:
            return false;
    }
}

void CollideEntity(TEntity* ent, int type) {
    ent->collision.clear();
    ent->no_collisions = 0;
    if (ent->Hidden()) return;
    const ck::Vec to(ent->EntityX(1), ent->EntityY(1), ent->EntityZ(1));
    ck::Vec pos(ent->old_x, ent->old_y, ent->old_z);
    ck::Vec vel = to - pos;
    if (vel.x == 0 && vel.y == 0 && vel.z == 0) return;
    bool corrected = false;
    for (int step = 0; step < kMaxSlides; ++step) {
        Hit best;
        const ck::Line line{pos, vel};
        for (const TCollisionPair& pair : TCollisionPair::cp_list) {
            if (pair.src_type != type || pair.des_type <= 0 || pair.des_type > 99) continue;
            for (TEntity* dst : TGlobal::entity_type_list[pair.des_type]) {
                if (dst == ent || dst->Hidden()) continue;
                // The same best.col goes to every test in this step. best.ent ends as the last
                // destination whose test returned true.
                if (TestPair(ent, dst, pair, line, best.col)) {
                    best.ent = dst;
                    best.pair = &pair;
                }
            }
        }
        if (!best.ent) {
            pos = pos + vel;
            break;
        }
        corrected = true;
        const ck::Vec n = best.col.normal;
        const ck::Vec centre = line.at(best.col.time);
        TCollisionImpact impact;
        // The contact point lies one radius_x from the sphere's centre, against the normal.
        const ck::Vec contact = centre - n * ent->radius_x;
        impact.x = contact.x, impact.y = contact.y, impact.z = contact.z;
        impact.nx = n.x, impact.ny = n.y, impact.nz = n.z;
        impact.time = best.col.time;
        impact.ent = best.ent;
        auto* mesh = dynamic_cast<TMesh*>(best.ent);
        impact.surf = mesh ? mesh->GetSurface(best.col.surface) : nullptr;
        impact.tri = best.col.index;
        ent->collision.push_back(impact);
        ++ent->no_collisions;
        // Stop a hair in front of what was hit.
        pos = centre + n * kSkin;
        if (best.pair->response == 1) break;
        const ck::Vec rest = vel * (1 - best.col.time);
        // The remaining motion is projected onto the hit plane: rest (1, −1, 0) against normal (0,
        // 1, 0) leaves (1, 0, 0).
        ck::Vec slide = rest - n * rest.dot(n);
        // Response 3 drops downward slide on surfaces that face up, so the entity does not creep
        // down slopes.
        if (best.pair->response == 3 && n.y > 0 && slide.y < 0) slide.y = 0;
        vel = slide;
        if (vel.length() < 1e-5f) break;
    }
    // The entity is moved only after a hit; otherwise its position is left as it was.
    if (corrected) ent->PositionEntity(pos.x, pos.y, pos.z, 1);
}

}  // namespace

void UpdateCollisions() {
    for (int type = 0; type < 100; ++type) {
        // Iterating a copy means the loop does not depend on the type list while entities are
        // repositioned.
        const std::vector<TEntity*> ents(TGlobal::entity_type_list[type].begin(),
                                         TGlobal::entity_type_list[type].end());
        for (TEntity* ent : ents) {
            CollideEntity(ent, type);
            // Storing the final position makes it the start of the next update's sweep.
            ent->old_x = ent->EntityX(1);
            ent->old_y = ent->EntityY(1);
            ent->old_z = ent->EntityZ(1);
        }
    }
}
