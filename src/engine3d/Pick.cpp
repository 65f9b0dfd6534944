/*
 * Casts a segment through the pickable entities and records where it hits. CameraPick, EntityPick,
 * LinePick and EntityVisible each turn their inputs into two end points and call Pick, which tests
 * every entity in ent_list by its pick mode (sphere, polygon tree or box) and fills the shared
 * picked_* results. KernelTransform turns each entity's matrix into a left-handed kernel transform
 * before its test. EntityVisible saves and restores those results around its own pick.
 */
#include "engine3d/Pick.h"

#include <cmath>

#include "engine3d/Camera.h"
#include "engine3d/Mesh.h"

ck::Transform TPick::KernelTransform(const TMatrix& m) {
    // Elements with exactly one index on the z axis change sign (right- to left-handed).
    auto g = [&](int r, int c) {
        // Mirrors z on both sides: grid[2][0], grid[0][2] and the translation's z grid[3][2]
        // change sign, while grid[2][2] and the rest keep theirs.
        const float s = ((r == 2) != (c == 2)) ? -1.0f : 1.0f;
        return m.grid[r][c] * s;
    };
    ck::Transform t;
    t.m.i = {g(0, 0), g(0, 1), g(0, 2)};
    t.m.j = {g(1, 0), g(1, 1), g(1, 2)};
    t.m.k = {g(2, 0), g(2, 1), g(2, 2)};
    t.v = {g(3, 0), g(3, 1), g(3, 2)};
    return t;
}

TEntity* TPick::Pick(float ax, float ay, float az, float bx, float by, float bz, float radius) {
    picked_ent = nullptr;
    // Time 1 with no entity marks a miss; the other results keep the values of the last hit.
    picked_time = 1;
    // The direction is b - a, so col.time is measured along b - a from a.
    const ck::Line line{{ax, ay, az}, {bx - ax, by - ay, bz - az}};
    // One record for all entities: each test gets what earlier tests stored, and hit ends as the
    // last entity whose test reported a hit.
    ck::Collision col;
    TEntity* hit = nullptr;
    for (TEntity* ent : ent_list) {
        if (ent->pick_mode == 0 || ent->Hidden()) continue;
        const ck::Transform tform = KernelTransform(ent->mat);
        auto* mesh = dynamic_cast<TMesh*>(ent);
        // Runs for every mesh before the switch, since mode 2 reads mesh->col_tree.
        if (mesh) TColTree::TreeCheck(mesh);
        bool found = false;
        switch (ent->pick_mode) {
            case 1:
                // A sphere at the entity's world position with radius radius_x.
                found = ck::SphereCollide(line, radius, col, tform.v, ent->radius_x);
                break;
            case 2:
                if (mesh && mesh->col_tree->c_col_tree)
                    found = mesh->col_tree->c_col_tree->Collide(line, radius, col, tform);
                break;
            case 3: {
                // Normalised axes keep the entity's rotation and position but drop its scale; the
                // box spans box_x to box_x + box_w on x, and likewise for y and z.
                ck::Transform unit = tform;
                unit.m.i = unit.m.i.normalized();
                unit.m.j = unit.m.j.normalized();
                unit.m.k = unit.m.k.normalized();
                ck::Box box;
                box.update({ent->box_x, ent->box_y, ent->box_z});
                box.update({ent->box_x + ent->box_w, ent->box_y + ent->box_h, ent->box_z + ent->box_d});
                found = ck::BoxCollide(line, radius, col, unit, box);
                break;
            }
            default:
                break;
        }
        if (found) hit = ent;
    }
    if (!hit) return nullptr;
    // The hit position pulled back along the normal by radius; with radius 0 it lies on the
    // segment.
    const ck::Vec p = line.at(col.time) - col.normal * radius;
    picked_x = p.x, picked_y = p.y, picked_z = p.z;
    picked_nx = col.normal.x, picked_ny = col.normal.y, picked_nz = col.normal.z;
    picked_time = col.time;
    auto* mesh = dynamic_cast<TMesh*>(hit);
    picked_surface = mesh ? mesh->GetSurface(col.surface) : nullptr;
    picked_triangle = col.index;
    picked_ent = hit;
    return hit;
}

TEntity* TPick::CameraPick(TCamera* cam, float x, float y) {
    if (!cam || !cam->has_pass) {
        picked_ent = nullptr;
        return nullptr;
    }
    // Screen y runs down and the unprojection counts up: with height 600, y = 100 becomes 500.
    const double wy = TGlobal::height - y;
    double nx, ny, nz, fx, fy, fz;
    // Depths 0 and 1 give the near and far ends of the ray, and both must succeed.
    if (!cam->UnprojectStored(x, wy, 0, nx, ny, nz) || !cam->UnprojectStored(x, wy, 1, fx, fy, fz)) {
        picked_ent = nullptr;
        return nullptr;
    }
    // z is negated from the unprojected space into interface space.
    return Pick(static_cast<float>(nx), static_cast<float>(ny), static_cast<float>(-nz),
                static_cast<float>(fx), static_cast<float>(fy), static_cast<float>(-fz), 0);
}

TEntity* TPick::EntityPick(TEntity* ent, float range) {
    float ex, ey, ez;
    // The entity's matrix uses negated z, so -range there is range along the entity's +z; the
    // end's z is negated back.
    ent->mat.TransformPoint(0, 0, -range, ex, ey, ez);
    return Pick(ent->EntityX(1), ent->EntityY(1), ent->EntityZ(1), ex, ey, -ez, 0);
}

TEntity* TPick::LinePick(float x, float y, float z, float dx, float dy, float dz, float radius) {
    return Pick(x, y, z, x + dx, y + dy, z + dz, radius);
}

int TPick::EntityVisible(TEntity* src, TEntity* dest) {
    // All results are saved, so the caller's last pick survives this test.
    const float sx = picked_x, sy = picked_y, sz = picked_z;
    const float snx = picked_nx, sny = picked_ny, snz = picked_nz;
    const float st = picked_time;
    TEntity* se = picked_ent;
    TSurface* ss = picked_surface;
    const int stri = picked_triangle;
    TEntity* hit = Pick(src->EntityX(1), src->EntityY(1), src->EntityZ(1), dest->EntityX(1), dest->EntityY(1),
                        dest->EntityZ(1), 0);
    picked_x = sx, picked_y = sy, picked_z = sz;
    picked_nx = snx, picked_ny = sny, picked_nz = snz;
    picked_time = st;
    picked_ent = se;
    picked_surface = ss;
    picked_triangle = stri;
    // A miss counts as visible, and so does hitting dest itself.
    return hit == nullptr || hit == dest ? 1 : 0;
}
