#pragma once
#include <memory>
#include <string>
#include <vector>

#define MERROW_ENGINE3D_PART
#include "engine3d/Entity.h"
#undef MERROW_ENGINE3D_PART
#include "engine3d/ColTree.h"
#include "engine3d/Surface.h"

class TBone;

using SurfaceRef = std::shared_ptr<TSurface>;

// A mesh entity: surfaces (shared with its copies), the deformed copies that
// skinning writes, and the bones of its skeleton.
class TMesh : public TEntity {
  public:
    float min_x = 0, min_y = 0, min_z = 0, max_x = 0, max_y = 0, max_z = 0;
    int no_surfs = 0;
    std::vector<SurfaceRef> surf_list;
    // Per surface (same order), the copy whose positions skinning writes.
    std::vector<SurfaceRef> anim_surf_list;
    int no_bones = 0;
    // Bone number n (1-based) is bones[n - 1].
    std::vector<TBone*> bones;
    // The camera-facing matrix of a sprite.
    TMatrix mat_sp;
    std::shared_ptr<TColTree> col_tree = std::make_shared<TColTree>();
    int reset_bounds = 1;

    TMesh() { class_name = "Mesh"; }
    void FreeEntity() override;
    void Update() override;
    void EntityBlend(int blend) override;
    // The matrix the mesh is drawn with (a sprite's camera-facing one).
    virtual const TMatrix& DrawMatrix() const { return mat; }

    static TMesh* CreateMesh(TEntity* parent = nullptr);
    // Loads a model file and collapses its hierarchy into one static mesh.
    static TMesh* LoadMesh(const std::string& file, TEntity* parent = nullptr);
    // Loads a model file as an animated hierarchy (the root is returned).
    static TMesh* LoadAnimMesh(const std::string& file, TEntity* parent = nullptr);
    // Unit primitives (from -1 to 1 on each axis).
    static TMesh* CreateCube(TEntity* parent = nullptr);
    // Segments 2..100, else nothing.
    static TMesh* CreateSphere(int segments = 8, TEntity* parent = nullptr);
    static TMesh* CreateCylinder(int segments = 8, int solid = 1, TEntity* parent = nullptr);
    static TMesh* CreateCone(int segments = 8, int solid = 1, TEntity* parent = nullptr);

    // A new mesh with its own copies of the surfaces (no children, no bones).
    TMesh* CopyMesh(TEntity* parent = nullptr) const;
    // Appends copies of this mesh's surfaces to dest.
    void AddMesh(TMesh* dest) const;
    void FlipMesh();
    void PaintMesh(const TBrush& b);
    void FitMesh(float x, float y, float z, float w, float h, float d, int uniform = 0);
    void ScaleMesh(float x, float y, float z);
    void RotateMesh(float pitch, float yaw, float roll);
    void PositionMesh(float x, float y, float z);
    void UpdateNormals();
    TSurface* CreateSurface(const TBrush* b = nullptr);
    float MeshWidth();
    float MeshHeight();
    float MeshDepth();
    int CountSurfaces() const { return static_cast<int>(surf_list.size()); }
    // 1-based; none when out of range.
    TSurface* GetSurface(int n) const;
    // The first surface whose brush draws like b.
    TSurface* FindSurface(const TBrush* b) const;
    int CountVertices() const;
    int CountTriangles() const;
    // The bones of the skeleton, in bone-number order.
    const std::vector<TBone*>& CopyBonesList() const { return bones; }
    // A new static mesh of this mesh and every mesh below it, in this mesh's space.
    TMesh* CollapseAnimMesh(TEntity* parent = nullptr);
    // Same as CollapseAnimMesh (children included).
    TMesh* CollapseChildren(TEntity* parent = nullptr) { return CollapseAnimMesh(parent); }
    // Transforms every vertex (and normal) by a matrix given in stored space.
    void TransformMesh(const TMatrix& m);
    // Refreshes min_x .. max_z and cull_radius when the geometry changed.
    void GetBounds();
    // Marks the surfaces drawn with blending; true when any is.
    bool Alpha();

    // Adds a bone to the skeleton (as the next bone number).
    void AddBone(TBone* bone);
    // Gives the mesh an animation surface per surface (positions, four bone and
    // weight slots, vmin and vmax).
    void MakeAnimSurfaces();

  protected:
    TEntity* CopyOne(TEntity* newParent) override;
    void AfterCopy(const TCopyMap& map) override;
    // Copies the mesh fields (surfaces shared) into a new mesh of the caller's kind.
    void CopyMeshFields(TMesh& copy) const;

  private:
    std::vector<unsigned> bounds_versions_;
    void MarkChanged();
};

inline TMesh* CreateMesh(TEntity* parent = nullptr) {
    return TMesh::CreateMesh(parent);
}
inline TMesh* LoadMesh(const std::string& file, TEntity* parent = nullptr) {
    return TMesh::LoadMesh(file, parent);
}
inline TMesh* LoadAnimMesh(const std::string& file, TEntity* parent = nullptr) {
    return TMesh::LoadAnimMesh(file, parent);
}
inline TMesh* CreateCube(TEntity* parent = nullptr) {
    return TMesh::CreateCube(parent);
}
inline TMesh* CreateSphere(int segments = 8, TEntity* parent = nullptr) {
    return TMesh::CreateSphere(segments, parent);
}
inline TMesh* CreateCylinder(int segments = 8, int solid = 1, TEntity* parent = nullptr) {
    return TMesh::CreateCylinder(segments, solid, parent);
}
inline TMesh* CreateCone(int segments = 8, int solid = 1, TEntity* parent = nullptr) {
    return TMesh::CreateCone(segments, solid, parent);
}
inline TSurface* CreateSurface(TMesh* mesh, const TBrush* b = nullptr) {
    return mesh->CreateSurface(b);
}
inline TSurface* GetSurface(const TMesh* mesh, int n) {
    return mesh->GetSurface(n);
}
inline int CountSurfaces(const TMesh* mesh) {
    return mesh->CountSurfaces();
}
inline void UpdateNormals(TMesh* mesh) {
    mesh->UpdateNormals();
}
inline float MeshWidth(TMesh* mesh) {
    return mesh->MeshWidth();
}
inline float MeshHeight(TMesh* mesh) {
    return mesh->MeshHeight();
}
inline float MeshDepth(TMesh* mesh) {
    return mesh->MeshDepth();
}
inline void ScaleMesh(TMesh* mesh, float x, float y, float z) {
    mesh->ScaleMesh(x, y, z);
}
inline void RotateMesh(TMesh* mesh, float p, float y, float r) {
    mesh->RotateMesh(p, y, r);
}
inline void PositionMesh(TMesh* mesh, float x, float y, float z) {
    mesh->PositionMesh(x, y, z);
}
inline void FlipMesh(TMesh* mesh) {
    mesh->FlipMesh();
}
inline void PaintMesh(TMesh* mesh, const TBrush* b) {
    mesh->PaintMesh(*b);
}
inline void FitMesh(TMesh* mesh, float x, float y, float z, float w, float h, float d, int uniform = 0) {
    mesh->FitMesh(x, y, z, w, h, d, uniform);
}
inline void AddMesh(const TMesh* src, TMesh* dest) {
    src->AddMesh(dest);
}
inline TMesh* CopyMesh(const TMesh* mesh, TEntity* parent = nullptr) {
    return mesh->CopyMesh(parent);
}
