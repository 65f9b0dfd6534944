/*
 * Manages an entity's transform, hierarchy, material, picking and collision bookkeeping. Each
 * entity holds local position, rotation and scale, and UpdateMat composes its world mat from the
 * parent's mat. Setters change local values and then call Refresh, while world queries read mat.
 * Interface z is negated on the way in and out, and pitch is stored negated in rx. Membership in
 * entity_list, the per-type entity_type_list (types 1..99) and TPick::ent_list is added in
 * Register, EntityType, EntityPickMode and CopyBaseFrom, and removed in Unregister, so these must
 * stay in step. The TForm functions leave their result in file-level values read by TFormedX/Y/Z.
 */
#include "engine3d/Entity.h"

#include <algorithm>
#include <cmath>

#include "engine3d/Pick.h"
#include "engine3d/Vector.h"

namespace {
// Holds the result of the last TFormPoint, TFormVector or TFormNormal call; each call overwrites
// it.
float tformed_x = 0, tformed_y = 0, tformed_z = 0;

// Pitch, yaw and roll (interface degrees) of a world matrix with the scale taken out.
void MatrixAngles(const TMatrix& m, float& pitch, float& yaw, float& roll) {
    // Each row is divided by its length to remove scale. Values within 0.0001 of zero are snapped
    // to zero so that rounding noise does not decide the ATan2 results.
    float g[3][3];
    for (int r = 0; r < 3; ++r) {
        const float len = std::sqrt(m.grid[r][0] * m.grid[r][0] + m.grid[r][1] * m.grid[r][1] +
                                    m.grid[r][2] * m.grid[r][2]);
        for (int c = 0; c < 3; ++c) {
            float v = len > 0 ? m.grid[r][c] / len : 0;
            if (v > -0.0001f && v < 0.0001f) v = 0;
            g[r][c] = v;
        }
    }
    // Pitch and yaw come from row 2, roll from the y parts of rows 0 and 1.
    pitch = deg::ATan2(g[2][1], std::sqrt(g[2][0] * g[2][0] + g[2][2] * g[2][2]));
    yaw = deg::ATan2(g[2][0], g[2][2]);
    roll = deg::ATan2(g[0][1], g[1][1]);
}

// Maps into (-180, 180]: 270 becomes -90 and -180 becomes 180.
float WrapAngle(float a) {
    while (a > 180)
        a -= 360;
    while (a <= -180)
        a += 360;
    return a;
}
}  // namespace

TEntity::~TEntity() = default;

void TEntity::Register() {
    // The stored position lets Unregister erase the entity directly, and linked prevents a second
    // erase.
    link = TGlobal::EntityListAdd(TGlobal::entity_list, this);
    linked = true;
}

void TEntity::Unregister() {
    if (linked) {
        TGlobal::entity_list.erase(link);
        linked = false;
    }
    // Only types 1..99 have a list in entity_type_list.
    if (collision_type > 0 && collision_type < 100) TGlobal::entity_type_list[collision_type].remove(this);
    if (pick_mode != 0) TPick::ent_list.remove(this);
}

// Steps run in order: leave the engine lists, detach from the parent, then free the children.
void TEntity::FreeEntity() {
    Unregister();
    if (parent) {
        parent->child_list.remove(this);
        parent = nullptr;
    }
    std::list<TEntity*> children;
    // Swapping the children out means each child's own FreeEntity does not touch a list being
    // iterated. Clearing child->parent first stops the child from removing itself from this
    // entity.
    children.swap(child_list);
    for (TEntity* child : children) {
        child->parent = nullptr;
        child->FreeEntity();
    }
    // The object is gone after this line, so callers must drop their pointer.
    delete this;
}

// Does not remove the entity from a previous parent's list; callers detach first, as EntityParent
// does.
void TEntity::AddParent(TEntity* newParent) {
    parent = newParent;
    if (parent) parent->child_list.push_back(this);
}

// Starts from the parent's world matrix (identity for a root) and applies the local translation,
// rotation and scale. The result is the world matrix read by the glob queries.
void TEntity::UpdateMat() {
    if (parent)
        mat = parent->mat;
    else
        mat.LoadIdentity();
    mat.Translate(px, py, pz);
    mat.Rotate(rx, ry, rz);
    mat.Scale(sx, sy, sz);
}

// Each child's mat is rebuilt before its own children, which read it.
void TEntity::UpdateChildren() {
    for (TEntity* child : child_list) {
        child->UpdateMat();
        child->UpdateChildren();
    }
}

void TEntity::CopyBaseFrom(const TEntity& src) {
    mat = src.mat;
    px = src.px, py = src.py, pz = src.pz;
    sx = src.sx, sy = src.sy, sz = src.sz;
    rx = src.rx, ry = src.ry, rz = src.rz;
    qw = src.qw, qx = src.qx, qy = src.qy, qz = src.qz;
    name = src.name;
    class_name = src.class_name;
    // A copy always starts visible. Parent, children and collision impacts are not copied here.
    hide = 0;
    order = src.order;
    alpha_order = src.alpha_order;
    auto_fade = src.auto_fade;
    fade_near = src.fade_near, fade_far = src.fade_far, fade_alpha = src.fade_alpha;
    brush = src.brush;
    cull_radius = src.cull_radius;
    radius_x = src.radius_x, radius_y = src.radius_y;
    box_x = src.box_x, box_y = src.box_y, box_z = src.box_z;
    box_w = src.box_w, box_h = src.box_h, box_d = src.box_d;
    collision_type = src.collision_type;
    pick_mode = src.pick_mode;
    obscurer = src.obscurer;
    anim = src.anim;
    anim_render = src.anim_render;
    anim_mode = src.anim_mode;
    anim_time = src.anim_time;
    anim_speed = src.anim_speed;
    anim_seq = src.anim_seq;
    anim_trans = src.anim_trans;
    anim_dir = src.anim_dir;
    anim_seqs_first = src.anim_seqs_first;
    anim_seqs_last = src.anim_seqs_last;
    no_seqs = src.no_seqs;
    anim_update = src.anim_update;
    old_x = src.old_x, old_y = src.old_y, old_z = src.old_z;
    // The same engine lists as the source.
    if (src.linked) Register();
    if (collision_type > 0 && collision_type < 100) TGlobal::entity_type_list[collision_type].push_back(this);
    if (pick_mode != 0) TPick::ent_list.push_back(this);
}

TEntity* TEntity::CopyTree(TEntity* newParent, TCopyMap& map) {
    // The map pairs each source with its copy and is filled parent first.
    TEntity* copy = CopyOne(newParent);
    map[this] = copy;
    for (TEntity* child : child_list)
        child->CopyTree(copy, map);
    return copy;
}

TEntity* TEntity::CopyEntity(TEntity* newParent) {
    TCopyMap map;
    TEntity* copy = CopyTree(newParent, map);
    // AfterCopy runs only once the whole tree exists, so each copy can find the copies of the
    // other entities through map.
    for (auto& [src, dst] : map)
        dst->AfterCopy(map);
    if (newParent != parent) copy->Refresh();
    return copy;
}

// ---- Transform ----

void TEntity::PositionEntity(float x, float y, float z, int glob) {
    // Interface z is stored negated.
    z = -z;
    // A global position is converted into the parent's space through the inverse of the parent's
    // world matrix.
    if (glob && parent) {
        const TMatrix inv = parent->mat.Inverse();
        inv.TransformPoint(x, y, z, x, y, z);
    }
    px = x, py = y, pz = z;
    Refresh();
}

void TEntity::MoveEntity(float x, float y, float z) {
    // Moves along the entity's own rotated axes, using only its local rotation: neither scale nor
    // the parent is applied.
    TMatrix rot;
    rot.Rotate(rx, ry, rz);
    float wx, wy, wz;
    rot.TransformVector(x, y, -z, wx, wy, wz);
    px += wx, py += wy, pz += wz;
    Refresh();
}

void TEntity::TranslateEntity(float x, float y, float z, int glob) {
    z = -z;
    if (glob && parent) {
        // World axes: the movement expressed in the parent's space.
        const TMatrix inv = parent->mat.Inverse();
        inv.TransformVector(x, y, z, x, y, z);
    }
    px += x, py += y, pz += z;
    Refresh();
}

void TEntity::ScaleEntity(float x, float y, float z, int glob) {
    if (glob) {
        // Dividing by each ancestor's scale turns a world scale into a local one. A parent sx of 2
        // under a grandparent of 3 with a global value of 12 gives a local sx of 2.
        for (const TEntity* a = parent; a; a = a->parent) {
            x /= a->sx;
            y /= a->sy;
            z /= a->sz;
        }
    }
    sx = x, sy = y, sz = z;
    Refresh();
}

void TEntity::RotateEntity(float pitch, float yaw, float roll, int glob) {
    if (glob && parent) {
        // Global angles are made local by subtracting the parent's world angles one by one.
        pitch -= parent->EntityPitch(1);
        yaw -= parent->EntityYaw(1);
        roll -= parent->EntityRoll(1);
    }
    // Pitch is stored negated in rx, which EntityPitch(0) undoes.
    rx = -pitch, ry = yaw, rz = roll;
    Refresh();
}

// The last argument is ignored, so turning is always local.
void TEntity::TurnEntity(float pitch, float yaw, float roll, int) {
    rx -= pitch;
    ry += yaw;
    rz += roll;
    Refresh();
}

void TEntity::PointEntity(TEntity* target, float roll) {
    // Interface (left-handed) coordinates: yaw 0 faces +z.
    const float dx = EntityX(1) - target->EntityX(1);
    const float dy = EntityY(1) - target->EntityY(1);
    const float dz = EntityZ(1) - target->EntityZ(1);
    const float pitch = deg::ATan2(dy, std::sqrt(dx * dx + dz * dz));
    const float yaw = deg::ATan2(dx, -dz);
    RotateEntity(pitch, yaw, roll, 1);
}

float TEntity::EntityX(int glob) const {
    // The world position is read from the translation row of mat.
    return glob ? mat.grid[3][0] : px;
}
float TEntity::EntityY(int glob) const {
    return glob ? mat.grid[3][1] : py;
}
float TEntity::EntityZ(int glob) const {
    return glob ? -mat.grid[3][2] : -pz;
}

float TEntity::EntityPitch(int glob) const {
    if (!glob) return -rx;
    float p, y, r;
    MatrixAngles(mat, p, y, r);
    return p;
}

float TEntity::EntityYaw(int glob) const {
    if (!glob) return ry;
    float p, y, r;
    MatrixAngles(mat, p, y, r);
    return y;
}

float TEntity::EntityRoll(int glob) const {
    if (!glob) return rz;
    float p, y, r;
    MatrixAngles(mat, p, y, r);
    return r;
}

float TEntity::EntityScaleX(int glob) const {
    // A global scale is the product of all ancestors' local scales, ignoring rotation.
    float s = sx;
    if (glob)
        for (const TEntity* a = parent; a; a = a->parent)
            s *= a->sx;
    return s;
}

float TEntity::EntityScaleY(int glob) const {
    float s = sy;
    if (glob)
        for (const TEntity* a = parent; a; a = a->parent)
            s *= a->sy;
    return s;
}

float TEntity::EntityScaleZ(int glob) const {
    float s = sz;
    if (glob)
        for (const TEntity* a = parent; a; a = a->parent)
            s *= a->sz;
    return s;
}

// ---- Hierarchy ----

void TEntity::EntityParent(TEntity* newParent, int glob) {
    if (newParent == this) return;
    // Refuses a new parent that is this entity or one of its descendants.
    for (const TEntity* a = newParent; a; a = a->parent)
        if (a == this) return;  // would make a cycle
    // World values are captured before detaching because they depend on the old parent.
    const float gx = EntityX(1), gy = EntityY(1), gz = EntityZ(1);
    const float gp = EntityPitch(1), gyaw = EntityYaw(1), gr = EntityRoll(1);
    const float gsx = EntityScaleX(1), gsy = EntityScaleY(1), gsz = EntityScaleZ(1);
    if (parent) {
        parent->child_list.remove(this);
        parent = nullptr;
    }
    // Detached, the world values become the local ones.
    px = gx, py = gy, pz = -gz;
    rx = -gp, ry = gyaw, rz = gr;
    sx = gsx, sy = gsy, sz = gsz;
    AddParent(newParent);
    // With glob set and a new parent, the captured world values are re-expressed in the new
    // parent's space. Otherwise the old world values become local values under the new parent.
    if (glob && parent) {
        PositionEntity(gx, gy, gz, 1);
        RotateEntity(gp, gyaw, gr, 1);
        ScaleEntity(gsx, gsy, gsz, 1);
    } else {
        Refresh();
    }
}

TEntity* TEntity::GetChild(int n) const {
    // n is 1-based; out of range returns nullptr. Reaching a child on the list takes n - 1 steps.
    if (n < 1 || n > static_cast<int>(child_list.size())) return nullptr;
    auto it = child_list.begin();
    std::advance(it, n - 1);
    return *it;
}

TEntity* TEntity::FindChild(const std::string& childName) const {
    // Searches each child's subtree before the next sibling and returns the first match.
    for (TEntity* child : child_list) {
        if (child->name == childName) return child;
        if (TEntity* found = child->FindChild(childName)) return found;
    }
    return nullptr;
}

int TEntity::Hidden() const {
    // An entity is hidden if it or any ancestor is hidden.
    for (const TEntity* e = this; e; e = e->parent)
        if (e->hide) return 1;
    return 0;
}

void TEntity::EntityOrder(int newOrder) {
    order = newOrder;
    if (class_name == "Camera") {
        auto it = std::find(TGlobal::camera_list.begin(), TGlobal::camera_list.end(), this);
        if (it != TGlobal::camera_list.end()) {
            TGlobal::camera_list.erase(it);
            // A camera is removed and re-added through EntityListAdd, the same call Register uses,
            // so its list place is redone after the order changes.
            TGlobal::EntityListAdd(TGlobal::camera_list, this);
        }
    }
}

void TEntity::EntityAutoFade(float nearDist, float farDist) {
    auto_fade = 1;
    fade_near = nearDist;
    fade_far = farDist;
}

// ---- Material ----

void TEntity::EntityColor(float r, float g, float b) {
    // Components given as 0..255 are stored as 0..1, so 128 becomes about 0.502.
    brush.red = r / 255.0f;
    brush.green = g / 255.0f;
    brush.blue = b / 255.0f;
}

void TEntity::EntityAlpha(float a) {
    brush.alpha = a;
}
void TEntity::EntityShininess(float s) {
    brush.shine = s;
}
void TEntity::EntityBlend(int blend) {
    brush.blend = blend;
}
void TEntity::EntityFX(int fx) {
    brush.fx = fx;
}

void TEntity::EntityTexture(const TextureRef& tex, int frame, int index) {
    // There are eight texture slots, 0..7; any other index is ignored.
    if (index < 0 || index > 7) return;
    brush.tex[index] = tex;
    // no_texs grows to cover the highest slot used and never shrinks here.
    if (brush.no_texs < index + 1) brush.no_texs = index + 1;
    const int frames = tex ? tex->no_frames : 1;
    // A null texture counts as one frame. With 4 frames, frame 9 clamps to 3 and -2 clamps to 0.
    brush.tex_frame = std::clamp(frame, 0, std::max(0, frames - 1));
}

void TEntity::PaintEntity(const TBrush& b) {
    brush.no_texs = b.no_texs;
    brush.name = b.name;
    brush.red = b.red, brush.green = b.green, brush.blue = b.blue;
    brush.alpha = b.alpha;
    brush.shine = b.shine;
    brush.blend = b.blend;
    brush.fx = b.fx;
    brush.tex = b.tex;
}

// ---- Picking ----

void TEntity::EntityPickMode(int mode, int obs) {
    // The list changes only when the mode moves between zero and nonzero, so the entity is never
    // added twice.
    if (mode != 0 && pick_mode == 0) TPick::ent_list.push_back(this);
    if (mode == 0 && pick_mode != 0) TPick::ent_list.remove(this);
    pick_mode = mode;
    obscurer = obs;
}

TEntity* TEntity::EntityPick(float range) {
    return TPick::EntityPick(this, range);
}

TEntity* TEntity::LinePick(float x, float y, float z, float dx, float dy, float dz, float radius) {
    return TPick::LinePick(x, y, z, dx, dy, dz, radius);
}

int TEntity::EntityVisible(TEntity* dest) {
    return TPick::EntityVisible(this, dest);
}

// ---- Collisions ----

void TEntity::EntityType(int type, int recursive) {
    // Types outside 0..99 are ignored; 0 removes the entity from every type list.
    if (type < 0 || type > 99) return;
    if (collision_type > 0) TGlobal::entity_type_list[collision_type].remove(this);
    collision_type = type;
    if (type > 0) TGlobal::entity_type_list[type].push_back(this);
    // Resets the old position to the current world position, so the next collision sweep starts
    // here.
    old_x = EntityX(1), old_y = EntityY(1), old_z = EntityZ(1);
    if (recursive)
        for (TEntity* child : child_list)
            child->EntityType(type, 1);
}

void TEntity::EntityRadius(float rx_, float ry_) {
    radius_x = rx_;
    // A y radius of 0 means a sphere: it copies the x radius.
    radius_y = ry_ != 0 ? ry_ : rx_;
}

void TEntity::EntityBox(float x, float y, float z, float w, float h, float d) {
    box_x = x, box_y = y, box_z = z;
    box_w = w, box_h = h, box_d = d;
}

void TEntity::ResetEntity() {
    // With impacts cleared and the old position at the current place, the next step will not sweep
    // from where the entity was before.
    collision.clear();
    no_collisions = 0;
    old_x = EntityX(1), old_y = EntityY(1), old_z = EntityZ(1);
}

float TEntity::CollisionX(int i) const {
    // Impacts are numbered from 1; out of range yields 0 or nullptr.
    return i >= 1 && i <= no_collisions ? collision[i - 1].x : 0;
}
float TEntity::CollisionY(int i) const {
    return i >= 1 && i <= no_collisions ? collision[i - 1].y : 0;
}
float TEntity::CollisionZ(int i) const {
    return i >= 1 && i <= no_collisions ? collision[i - 1].z : 0;
}
float TEntity::CollisionNX(int i) const {
    return i >= 1 && i <= no_collisions ? collision[i - 1].nx : 0;
}
float TEntity::CollisionNY(int i) const {
    return i >= 1 && i <= no_collisions ? collision[i - 1].ny : 0;
}
float TEntity::CollisionNZ(int i) const {
    return i >= 1 && i <= no_collisions ? collision[i - 1].nz : 0;
}
float TEntity::CollisionTime(int i) const {
    return i >= 1 && i <= no_collisions ? collision[i - 1].time : 0;
}
TEntity* TEntity::CollisionEntity(int i) const {
    return i >= 1 && i <= no_collisions ? collision[i - 1].ent : nullptr;
}
TSurface* TEntity::CollisionSurface(int i) const {
    return i >= 1 && i <= no_collisions ? collision[i - 1].surf : nullptr;
}
int TEntity::CollisionTriangle(int i) const {
    return i >= 1 && i <= no_collisions ? collision[i - 1].tri : 0;
}

TEntity* TEntity::EntityCollided(int type) const {
    // Checks this entity's own impacts first, then impacts of entities of that type that name this
    // one, since the impact may be recorded only on the moving side.
    for (int i = 0; i < no_collisions; ++i) {
        TEntity* other = collision[i].ent;
        if (other && other->collision_type == type) return other;
    }
    if (type > 0 && type < 100) {
        for (TEntity* other : TGlobal::entity_type_list[type])
            for (int i = 0; i < other->no_collisions; ++i)
                if (other->collision[i].ent == this) return other;
    }
    return nullptr;
}

// ---- Free functions ----

float TFormedX() {
    return tformed_x;
}
float TFormedY() {
    return tformed_y;
}
float TFormedZ() {
    return tformed_z;
}

namespace {
enum class TFormKind { Point, Vector, Normal };

void TForm(float x, float y, float z, TEntity* src, TEntity* dest, TFormKind kind) {
    // z is negated on input and again on output, so the caller always sees interface coordinates.
    z = -z;
    // A null src means world space in; a null dest means world space out.
    if (src) {
        if (kind == TFormKind::Point)
            src->mat.TransformPoint(x, y, z, x, y, z);
        else
            src->mat.TransformVector(x, y, z, x, y, z);
    }
    if (dest) {
        const TMatrix inv = dest->mat.Inverse();
        if (kind == TFormKind::Point)
            inv.TransformPoint(x, y, z, x, y, z);
        else
            inv.TransformVector(x, y, z, x, y, z);
    }
    // Normals are transformed as vectors and then normalised; a zero result stays zero.
    if (kind == TFormKind::Normal) {
        const float len = std::sqrt(x * x + y * y + z * z);
        if (len > 0) x /= len, y /= len, z /= len;
    }
    tformed_x = x;
    tformed_y = y;
    tformed_z = -z;
}
}  // namespace

void TFormPoint(float x, float y, float z, TEntity* src, TEntity* dest) {
    TForm(x, y, z, src, dest, TFormKind::Point);
}
void TFormVector(float x, float y, float z, TEntity* src, TEntity* dest) {
    TForm(x, y, z, src, dest, TFormKind::Vector);
}
void TFormNormal(float x, float y, float z, TEntity* src, TEntity* dest) {
    TForm(x, y, z, src, dest, TFormKind::Normal);
}

// Straight-line distance between the two world positions.
float EntityDistance(TEntity* a, TEntity* b) {
    const float dx = a->EntityX(1) - b->EntityX(1);
    const float dy = a->EntityY(1) - b->EntityY(1);
    const float dz = a->EntityZ(1) - b->EntityZ(1);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

float DeltaYaw(TEntity* src, TEntity* dest) {
    const float yaw = VectorYaw(dest->EntityX(1) - src->EntityX(1), dest->EntityY(1) - src->EntityY(1),
                                dest->EntityZ(1) - src->EntityZ(1));
    // The direction to dest is taken relative to src's world yaw and wrapped to (-180, 180].
    return WrapAngle(yaw - src->EntityYaw(1));
}

float DeltaPitch(TEntity* src, TEntity* dest) {
    const float pitch = VectorPitch(dest->EntityX(1) - src->EntityX(1), dest->EntityY(1) - src->EntityY(1),
                                    dest->EntityZ(1) - src->EntityZ(1));
    // The same as DeltaYaw, but for pitch against src's world pitch.
    return WrapAngle(pitch - src->EntityPitch(1));
}
