// The 3D engine. Including this header gives the whole engine: entities and the
// scene graph, meshes, textures, the model reader, animation, rendering,
// picking and collisions.
#ifndef MERROW_ENGINE3D_ENTITY_H
#define MERROW_ENGINE3D_ENTITY_H

#include <list>
#include <map>
#include <string>
#include <vector>

#include "engine3d/Brush.h"
#include "engine3d/Collision.h"
#include "engine3d/Global.h"
#include "engine3d/Matrix.h"

class TSurface;
class TMesh;
class TCamera;

// Maps every entity of a copied subtree to its copy.
using TCopyMap = std::map<const TEntity*, TEntity*>;

// Base of every scene object. Coordinates at the interface are left-handed (x
// right, y up, z into the screen); positions are stored with z negated and the
// pitch negated (rx = -pitch), so the stored matrices are right-handed as
// OpenGL expects. World matrices are rebuilt at once after every change.
class TEntity {
  public:
    std::list<TEntity*> child_list;
    TEntity* parent = nullptr;
    TMatrix mat;
    float px = 0, py = 0, pz = 0;
    float sx = 1, sy = 1, sz = 1;
    float rx = 0, ry = 0, rz = 0;
    float qw = 0, qx = 0, qy = 0, qz = 0;
    std::string name;
    // "Camera", "Light", "Pivot", "Mesh", "Sprite" or "Bone".
    std::string class_name;
    int hide = 0;
    int order = 0;
    float alpha_order = 0;
    int auto_fade = 0;
    float fade_near = 0, fade_far = 0, fade_alpha = 0;
    TBrush brush;
    float cull_radius = 0;
    float radius_x = 1, radius_y = 1;
    float box_x = -1, box_y = -1, box_z = -1, box_w = 2, box_h = 2, box_d = 2;
    int collision_type = 0;
    int no_collisions = 0;
    std::vector<TCollisionImpact> collision;
    // 0 unpickable, 1 sphere, 2 polygons, 3 box.
    int pick_mode = 0;
    int obscurer = 0;
    int anim = 0;
    int anim_render = 0;
    // -1 time set by hand, 0 stopped, 1 loop, 2 ping-pong, 3 one-shot.
    int anim_mode = 0;
    float anim_time = 0;
    float anim_speed = 0;
    int anim_seq = 0;
    int anim_trans = 0;
    int anim_dir = 1;
    // First and last frame of each sequence; sequence 0 is the whole animation.
    std::vector<int> anim_seqs_first{0};
    std::vector<int> anim_seqs_last{0};
    int no_seqs = 0;
    int anim_update = 0;
    float old_x = 0, old_y = 0, old_z = 0;
    // The entity's node in the entity list, valid while linked.
    std::list<TEntity*>::iterator link;
    bool linked = false;

    TEntity() = default;
    TEntity(const TEntity&) = delete;
    TEntity& operator=(const TEntity&) = delete;
    virtual ~TEntity();

    // Deep copy of the entity and its children, registered like the source.
    TEntity* CopyEntity(TEntity* parent = nullptr);
    // Removes the entity from every engine list and its parent, frees its children
    // and deletes it.
    virtual void FreeEntity();
    // Draws the entity (meshes and sprites); nothing for the other kinds.
    virtual void Update() {}

    // Transform.
    void PositionEntity(float x, float y, float z, int glob = 0);
    void MoveEntity(float x, float y, float z);
    void TranslateEntity(float x, float y, float z, int glob = 0);
    void ScaleEntity(float x, float y, float z, int glob = 0);
    void RotateEntity(float pitch, float yaw, float roll, int glob = 0);
    void TurnEntity(float pitch, float yaw, float roll, int glob = 0);
    void PointEntity(TEntity* target, float roll = 0);
    float EntityX(int glob = 0) const;
    float EntityY(int glob = 0) const;
    float EntityZ(int glob = 0) const;
    float EntityPitch(int glob = 0) const;
    float EntityYaw(int glob = 0) const;
    float EntityRoll(int glob = 0) const;
    float EntityScaleX(int glob = 0) const;
    float EntityScaleY(int glob = 0) const;
    float EntityScaleZ(int glob = 0) const;
    float GetMatElement(int row, int col) const { return mat.grid[row][col]; }

    // Hierarchy.
    void EntityParent(TEntity* newParent, int glob = 1);
    TEntity* GetParent() const { return parent; }
    int CountChildren() const { return static_cast<int>(child_list.size()); }
    // 1-based; none when out of range.
    TEntity* GetChild(int n) const;
    // Depth-first search of the descendants by name.
    TEntity* FindChild(const std::string& childName) const;
    void NameEntity(const std::string& n) { name = n; }
    const std::string& EntityName() const { return name; }
    const std::string& EntityClass() const { return class_name; }

    // Visibility and drawing.
    void HideEntity() { hide = 1; }
    void ShowEntity() { hide = 0; }
    // 1 when the entity or any ancestor is hidden.
    int Hidden() const;
    void EntityOrder(int order);
    void EntityAutoFade(float nearDist, float farDist);
    void MeshCullRadius(float radius) { cull_radius = -radius; }
    void EntityColor(float r, float g, float b);
    void EntityAlpha(float a);
    void EntityShininess(float s);
    virtual void EntityBlend(int blend);
    void EntityFX(int fx);
    void EntityTexture(const TextureRef& tex, int frame = 0, int index = 0);
    void PaintEntity(const TBrush& b);

    // Picking.
    void EntityPickMode(int mode, int obscurer = 1);
    TEntity* EntityPick(float range);
    TEntity* LinePick(float x, float y, float z, float dx, float dy, float dz, float radius = 0);
    int EntityVisible(TEntity* dest);

    // Collisions.
    void EntityType(int type, int recursive = 0);
    int GetEntityType() const { return collision_type; }
    void EntityRadius(float rx, float ry = 0);
    void EntityBox(float x, float y, float z, float w, float h, float d);
    void ResetEntity();
    int CountCollisions() const { return no_collisions; }
    float CollisionX(int index) const;
    float CollisionY(int index) const;
    float CollisionZ(int index) const;
    float CollisionNX(int index) const;
    float CollisionNY(int index) const;
    float CollisionNZ(int index) const;
    float CollisionTime(int index) const;
    TEntity* CollisionEntity(int index) const;
    TSurface* CollisionSurface(int index) const;
    int CollisionTriangle(int index) const;
    TEntity* EntityCollided(int type) const;

    // Animation (meshes loaded with an animation).
    void SetAnimTime(float time, int seq = 0);
    void Animate(int mode = 1, float speed = 1, int seq = 0, int trans = 0);
    int ExtractAnimSeq(int first, int last, int seq = 0);
    int LoadAnimSeq(const std::string& file);
    int AnimSeq() const { return anim_seq; }
    int AnimLength() const;
    float AnimTime() const;
    int Animating() const;

    // Matrix upkeep: rebuilds this entity's world matrix from its parent's (or the
    // identity) and its own translation, rotation and scale, then its children's.
    void UpdateMat();
    void UpdateChildren();
    void Refresh() {
        UpdateMat();
        UpdateChildren();
    }
    // Attaches to a parent (or none) without touching the local values.
    void AddParent(TEntity* newParent);
    // Registers a new entity in the entity list.
    void Register();

    // Copies the fields every kind shares (transform, names, settings, brush).
    void CopyBaseFrom(const TEntity& src);

  protected:
    // Makes the copy of this one entity (without children) and registers it.
    virtual TEntity* CopyOne(TEntity* newParent) = 0;
    // After the whole subtree was copied (meshes re-point their bones).
    virtual void AfterCopy(const TCopyMap& map) {}
    TEntity* CopyTree(TEntity* newParent, TCopyMap& map);
    // The engine lists shared by every kind.
    void Unregister();
};

// Results of TFormPoint, TFormVector and TFormNormal.
float TFormedX();
float TFormedY();
float TFormedZ();
// Transforms between the spaces of two entities (none = world).
void TFormPoint(float x, float y, float z, TEntity* src, TEntity* dest);
void TFormVector(float x, float y, float z, TEntity* src, TEntity* dest);
void TFormNormal(float x, float y, float z, TEntity* src, TEntity* dest);
float EntityDistance(TEntity* a, TEntity* b);
// Yaw and pitch that would turn src to face dest, relative to its own.
float DeltaYaw(TEntity* src, TEntity* dest);
float DeltaPitch(TEntity* src, TEntity* dest);

// The entity operations as free functions, the entity first.
inline TEntity* CopyEntity(TEntity* ent, TEntity* parent = nullptr) {
    return ent->CopyEntity(parent);
}
inline void FreeEntity(TEntity* ent) {
    ent->FreeEntity();
}
inline void PositionEntity(TEntity* ent, float x, float y, float z, int glob = 0) {
    ent->PositionEntity(x, y, z, glob);
}
inline void MoveEntity(TEntity* ent, float x, float y, float z) {
    ent->MoveEntity(x, y, z);
}
inline void TranslateEntity(TEntity* ent, float x, float y, float z, int glob = 0) {
    ent->TranslateEntity(x, y, z, glob);
}
inline void ScaleEntity(TEntity* ent, float x, float y, float z, int glob = 0) {
    ent->ScaleEntity(x, y, z, glob);
}
inline void RotateEntity(TEntity* ent, float p, float y, float r, int glob = 0) {
    ent->RotateEntity(p, y, r, glob);
}
inline void TurnEntity(TEntity* ent, float p, float y, float r, int glob = 0) {
    ent->TurnEntity(p, y, r, glob);
}
inline void PointEntity(TEntity* ent, TEntity* target, float roll = 0) {
    ent->PointEntity(target, roll);
}
inline float EntityX(const TEntity* ent, int glob = 0) {
    return ent->EntityX(glob);
}
inline float EntityY(const TEntity* ent, int glob = 0) {
    return ent->EntityY(glob);
}
inline float EntityZ(const TEntity* ent, int glob = 0) {
    return ent->EntityZ(glob);
}
inline float EntityPitch(const TEntity* ent, int glob = 0) {
    return ent->EntityPitch(glob);
}
inline float EntityYaw(const TEntity* ent, int glob = 0) {
    return ent->EntityYaw(glob);
}
inline float EntityRoll(const TEntity* ent, int glob = 0) {
    return ent->EntityRoll(glob);
}
inline float EntityScaleX(const TEntity* ent, int glob = 0) {
    return ent->EntityScaleX(glob);
}
inline float EntityScaleY(const TEntity* ent, int glob = 0) {
    return ent->EntityScaleY(glob);
}
inline float EntityScaleZ(const TEntity* ent, int glob = 0) {
    return ent->EntityScaleZ(glob);
}
inline float GetMatElement(const TEntity* ent, int row, int col) {
    return ent->GetMatElement(row, col);
}
inline void EntityParent(TEntity* ent, TEntity* newParent, int glob = 1) {
    ent->EntityParent(newParent, glob);
}
inline TEntity* GetParent(const TEntity* ent) {
    return ent->GetParent();
}
inline int CountChildren(const TEntity* ent) {
    return ent->CountChildren();
}
inline TEntity* GetChild(const TEntity* ent, int n) {
    return ent->GetChild(n);
}
inline TEntity* FindChild(const TEntity* ent, const std::string& n) {
    return ent->FindChild(n);
}
inline void NameEntity(TEntity* ent, const std::string& n) {
    ent->NameEntity(n);
}
inline std::string EntityName(const TEntity* ent) {
    return ent->EntityName();
}
inline std::string EntityClass(const TEntity* ent) {
    return ent->EntityClass();
}
inline void HideEntity(TEntity* ent) {
    ent->HideEntity();
}
inline void ShowEntity(TEntity* ent) {
    ent->ShowEntity();
}
inline int Hidden(const TEntity* ent) {
    return ent->Hidden();
}
inline void EntityOrder(TEntity* ent, int order) {
    ent->EntityOrder(order);
}
inline void EntityAutoFade(TEntity* ent, float n, float f) {
    ent->EntityAutoFade(n, f);
}
inline void MeshCullRadius(TEntity* ent, float radius) {
    ent->MeshCullRadius(radius);
}
inline void EntityColor(TEntity* ent, float r, float g, float b) {
    ent->EntityColor(r, g, b);
}
inline void EntityAlpha(TEntity* ent, float a) {
    ent->EntityAlpha(a);
}
inline void EntityShininess(TEntity* ent, float s) {
    ent->EntityShininess(s);
}
inline void EntityBlend(TEntity* ent, int blend) {
    ent->EntityBlend(blend);
}
inline void EntityFX(TEntity* ent, int fx) {
    ent->EntityFX(fx);
}
inline void EntityTexture(TEntity* ent, const TextureRef& tex, int frame = 0, int index = 0) {
    ent->EntityTexture(tex, frame, index);
}
inline void PaintEntity(TEntity* ent, const TBrush* b) {
    ent->PaintEntity(*b);
}
inline void EntityPickMode(TEntity* ent, int mode, int obscurer = 1) {
    ent->EntityPickMode(mode, obscurer);
}
inline void EntityType(TEntity* ent, int type, int recursive = 0) {
    ent->EntityType(type, recursive);
}
inline int GetEntityType(const TEntity* ent) {
    return ent->GetEntityType();
}
inline void EntityRadius(TEntity* ent, float rx, float ry = 0) {
    ent->EntityRadius(rx, ry);
}
inline void EntityBox(TEntity* ent, float x, float y, float z, float w, float h, float d) {
    ent->EntityBox(x, y, z, w, h, d);
}
inline void ResetEntity(TEntity* ent) {
    ent->ResetEntity();
}
inline int CountCollisions(const TEntity* ent) {
    return ent->CountCollisions();
}
inline float CollisionX(const TEntity* ent, int i) {
    return ent->CollisionX(i);
}
inline float CollisionY(const TEntity* ent, int i) {
    return ent->CollisionY(i);
}
inline float CollisionZ(const TEntity* ent, int i) {
    return ent->CollisionZ(i);
}
inline float CollisionNX(const TEntity* ent, int i) {
    return ent->CollisionNX(i);
}
inline float CollisionNY(const TEntity* ent, int i) {
    return ent->CollisionNY(i);
}
inline float CollisionNZ(const TEntity* ent, int i) {
    return ent->CollisionNZ(i);
}
inline float CollisionTime(const TEntity* ent, int i) {
    return ent->CollisionTime(i);
}
inline TEntity* CollisionEntity(const TEntity* ent, int i) {
    return ent->CollisionEntity(i);
}
inline TSurface* CollisionSurface(const TEntity* ent, int i) {
    return ent->CollisionSurface(i);
}
inline int CollisionTriangle(const TEntity* ent, int i) {
    return ent->CollisionTriangle(i);
}
inline TEntity* EntityCollided(const TEntity* ent, int type) {
    return ent->EntityCollided(type);
}
inline void SetAnimTime(TEntity* ent, float time, int seq = 0) {
    ent->SetAnimTime(time, seq);
}
inline void Animate(TEntity* ent, int mode = 1, float speed = 1, int seq = 0, int trans = 0) {
    ent->Animate(mode, speed, seq, trans);
}
inline int ExtractAnimSeq(TEntity* ent, int first, int last, int seq = 0) {
    return ent->ExtractAnimSeq(first, last, seq);
}
inline int LoadAnimSeq(TEntity* ent, const std::string& file) {
    return ent->LoadAnimSeq(file);
}
inline int AnimSeq(const TEntity* ent) {
    return ent->AnimSeq();
}
inline int AnimLength(const TEntity* ent) {
    return ent->AnimLength();
}
inline float AnimTime(const TEntity* ent) {
    return ent->AnimTime();
}
inline int Animating(const TEntity* ent) {
    return ent->Animating();
}

#endif  // MERROW_ENGINE3D_ENTITY_H

// The rest of the engine, unless one of its own headers is including this one.
#if !defined(MERROW_ENGINE3D_PART) && !defined(MERROW_ENGINE3D_ALL)
#define MERROW_ENGINE3D_ALL
#include "engine3d/Animation.h"
#include "engine3d/AnimationKeys.h"
#include "engine3d/Bone.h"
#include "engine3d/Camera.h"
#include "engine3d/ColTree.h"
#include "engine3d/Flat2D.h"
#include "engine3d/HardwareInfo.h"
#include "engine3d/Light.h"
#include "engine3d/Mesh.h"
#include "engine3d/Model.h"
#include "engine3d/Pick.h"
#include "engine3d/Pivot.h"
#include "engine3d/Sprite.h"
#include "engine3d/Surface.h"
#endif
