/*
 * Builds and edits TMesh geometry: loading, primitives, surface bookkeeping, bounds, copying and
 * in-place transforms. Surfaces are held through shared pointers. Entity copies share geometry,
 * while CopyMesh, AddMesh and CollapseAnimMesh make their own surface copies with bone indices and
 * weights cleared. Transforms and flips bump each surface's geom_version, and geometry changes
 * call MarkChanged, which flags both the bounds and the collision tree. GetBounds then rebuilds
 * lazily on the next size query. Bounds use the negation of stored z, which PositionMesh and
 * FitMesh follow.
 */
#include "engine3d/Mesh.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "engine3d/Bone.h"
#include "engine3d/Model.h"

namespace {
constexpr float kPi = 3.14159265358979f;

std::string LowerAscii(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A quad given clockwise as seen from its front.
void AddQuad(TSurface* s, int a, int b, int c, int d) {
    s->AddTriangle(a, b, c);
    s->AddTriangle(a, c, d);
}
}  // namespace

TMesh* TMesh::CreateMesh(TEntity* parent) {
    auto* mesh = new TMesh;
    mesh->AddParent(parent);
    mesh->Register();
    mesh->Refresh();
    return mesh;
}

TMesh* TMesh::LoadAnimMesh(const std::string& file, TEntity* parent) {
    std::string path = file;
    // The extension test ignores case, so "ship.3DS" is opened as "ship.b3d".
    if (path.size() >= 4 && LowerAscii(path.substr(path.size() - 4)) == ".3ds")
        path = path.substr(0, path.size() - 4) + ".b3d";
    std::error_code ec;
    // A missing or non-regular path returns a new, empty, unparented mesh rather than null.
    if (!std::filesystem::is_regular_file(path, ec)) return CreateMesh(nullptr);
    return TModel::LoadAnimB3D(path, parent);
}

TMesh* TMesh::LoadMesh(const std::string& file, TEntity* parent) {
    TMesh* anim = LoadAnimMesh(file, nullptr);
    if (!anim) return nullptr;
    TMesh* mesh = anim->CollapseAnimMesh(parent);
    // The root's own placement from the file is part of the static mesh.
    mesh->TransformMesh(anim->mat);
    // The loaded hierarchy is only a source here. The collapsed mesh holds its own surface copies,
    // so freeing the hierarchy leaves it intact.
    anim->FreeEntity();
    return mesh;
}

void TMesh::MarkChanged() {
    reset_bounds = 1;
    // Both caches rebuild lazily. The collision tree is shared with entity copies, so the flag
    // reaches them too.
    col_tree->reset_col_tree = 1;
}

TSurface* TMesh::CreateSurface(const TBrush* b) {
    auto surf = std::make_shared<TSurface>();
    if (b) surf->brush = *b;
    surf_list.push_back(surf);
    // no_surfs mirrors surf_list.size() and is refreshed by each call here that appends surfaces.
    no_surfs = static_cast<int>(surf_list.size());
    MarkChanged();
    // The returned pointer is owned by the shared surface in surf_list, not by the caller.
    return surf.get();
}

TSurface* TMesh::GetSurface(int n) const {
    if (n < 1 || n > static_cast<int>(surf_list.size())) return nullptr;
    // Numbering is 1-based: n = 1 is surf_list[0], and 0 or a number past the count gives null.
    return surf_list[n - 1].get();
}

TSurface* TMesh::FindSurface(const TBrush* b) const {
    for (const SurfaceRef& s : surf_list)
        if (CompareBrushes(&s->brush, b)) return s.get();
    return nullptr;
}

int TMesh::CountVertices() const {
    int n = 0;
    for (const SurfaceRef& s : surf_list)
        n += s->no_verts;
    return n;
}

int TMesh::CountTriangles() const {
    int n = 0;
    for (const SurfaceRef& s : surf_list)
        n += s->no_tris;
    return n;
}

void TMesh::UpdateNormals() {
    for (const SurfaceRef& s : surf_list)
        s->UpdateNormals();
}

void TMesh::GetBounds() {
    // Surfaces edited since the last time count as a reset too.
    bool changed = bounds_versions_.size() != surf_list.size();
    // A change in surface count forces a rebuild even when reset_bounds is clear. So does any
    // surface whose geom_version moved since the last rebuild.
    for (std::size_t i = 0; !changed && i < surf_list.size(); ++i)
        changed = bounds_versions_[i] != surf_list[i]->geom_version;
    if (!reset_bounds && !changed) return;
    reset_bounds = 0;
    bounds_versions_.clear();
    // These are sentinels. With no vertices they stay as they are, and each extent then comes out
    // as -2e9.
    min_x = min_y = min_z = 1000000000.0f;
    max_x = max_y = max_z = -1000000000.0f;
    for (const SurfaceRef& s : surf_list) {
        bounds_versions_.push_back(s->geom_version);
        for (int v = 0; v < s->no_verts; ++v) {
            const float x = s->vert_coords[v * 3], y = s->vert_coords[v * 3 + 1],
                        z = -s->vert_coords[v * 3 + 2];
            min_x = std::min(min_x, x), max_x = std::max(max_x, x);
            min_y = std::min(min_y, y), max_y = std::max(max_y, y);
            min_z = std::min(min_z, z), max_z = std::max(max_z, z);
        }
    }
    // A negative cull_radius is left untouched. Otherwise it becomes half the largest extent times
    // sqrt(3); a unit cube with extent 2 gives about 1.732.
    if (cull_radius >= 0) {
        const float r = std::max({max_x - min_x, max_y - min_y, max_z - min_z}) / 2;
        cull_radius = r * std::sqrt(3.0f);
    }
}

float TMesh::MeshWidth() {
    GetBounds();
    return max_x - min_x;
}

float TMesh::MeshHeight() {
    GetBounds();
    return max_y - min_y;
}

float TMesh::MeshDepth() {
    GetBounds();
    return max_z - min_z;
}

bool TMesh::Alpha() {
    bool alpha = brush.Transparent();
    for (const SurfaceRef& s : surf_list) {
        if (!alpha) {
            const TBrush& b = s->brush;
            // Once one surface tests transparent, alpha stays set. That surface and every later
            // one get alpha_enable 1, while earlier opaque ones keep 0. A transparent mesh brush
            // marks them all.
            alpha = b.alpha - fade_alpha < 1 || b.blend == 2 || b.blend == 3 || (b.fx & 32) != 0 ||
                    (b.tex[0] && (b.tex[0]->flags & 2) != 0);
        }
        s->alpha_enable = alpha ? 1 : 0;
    }
    return alpha;
}

void TMesh::EntityBlend(int blend) {
    brush.blend = blend;
    for (const SurfaceRef& s : surf_list)
        s->brush.blend = blend;
}

void TMesh::AddBone(TBone* bone) {
    bones.push_back(bone);
    no_bones = static_cast<int>(bones.size());
    // The link is two-way: the bone records this mesh so that FreeEntity and AfterCopy can edit
    // its skin_meshes.
    bone->skin_meshes.push_back(this);
}

void TMesh::MakeAnimSurfaces() {
    anim_surf_list.clear();
    for (const SurfaceRef& s : surf_list) {
        auto a = std::make_shared<TSurface>();
        a->no_verts = s->no_verts;
        a->vert_coords = s->vert_coords;
        a->vmin = s->vmin;
        a->vmax = s->vmax;
        // Each animation surface starts from the current positions and vertex range, and skinning
        // later overwrites those positions.
        a->AllocBones();
        anim_surf_list.push_back(a);
    }
}

void TMesh::FreeEntity() {
    for (TBone* bone : bones) {
        if (!bone) continue;
        auto& users = bone->skin_meshes;
        // This mesh is removed from each bone's user list before the base free, so no bone keeps a
        // pointer to it.
        users.erase(std::remove(users.begin(), users.end(), this), users.end());
    }
    bones.clear();
    TEntity::FreeEntity();
}

void TMesh::CopyMeshFields(TMesh& copy) const {
    copy.min_x = min_x, copy.min_y = min_y, copy.min_z = min_z;
    copy.max_x = max_x, copy.max_y = max_y, copy.max_z = max_z;
    copy.no_surfs = no_surfs;
    copy.surf_list = surf_list;  // geometry is shared
    copy.anim_surf_list.clear();
    for (const SurfaceRef& a : anim_surf_list)
        copy.anim_surf_list.push_back(std::make_shared<TSurface>(*a));
    copy.no_bones = no_bones;
    copy.bones = bones;  // re-pointed to the copied bones by AfterCopy
    copy.mat_sp = mat_sp;
    copy.col_tree = col_tree;
    copy.reset_bounds = reset_bounds;
}

TEntity* TMesh::CopyOne(TEntity* newParent) {
    auto* mesh = new TMesh;
    mesh->AddParent(newParent);
    CopyMeshFields(*mesh);
    mesh->CopyBaseFrom(*this);
    return mesh;
}

void TMesh::AfterCopy(const TCopyMap& map) {
    for (TBone*& bone : bones) {
        if (!bone) continue;
        auto it = map.find(bone);
        // A bone copied in the same operation is found in map and replaced by its copy, while a
        // bone outside the map keeps pointing at the original. Either way, this copy is added to
        // that bone's skin_meshes.
        if (it != map.end()) bone = static_cast<TBone*>(it->second);
        bone->skin_meshes.push_back(this);
    }
}

// ---- Primitives ----

TMesh* TMesh::CreateCube(TEntity* parent) {
    TMesh* mesh = CreateMesh(parent);
    TSurface* s = mesh->CreateSurface();
    // Each face: its outward normal, the axis pointing right and the one pointing
    // up as seen from outside.
    struct Face {
        float n[3], r[3], u[3];
    };
    // Each vertex is n + a*r + b*u. For the first face, a = -1 and b = 1 give (-1, 1, -1).
    const Face faces[6] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    for (const Face& f : faces) {
        // Corners go top-left, top-right, bottom-right, bottom-left as seen from outside, the
        // clockwise order AddQuad expects. With four vertices per face so normals stay flat, the
        // cube ends with 24 vertices and 12 triangles.
        const float corners[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
        const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        int first = -1;
        for (int i = 0; i < 4; ++i) {
            const float a = corners[i][0], b = corners[i][1];
            const int v = s->AddVertex(f.n[0] + a * f.r[0] + b * f.u[0], f.n[1] + a * f.r[1] + b * f.u[1],
                                       f.n[2] + a * f.r[2] + b * f.u[2], uvs[i][0], uvs[i][1]);
            s->VertexNormal(v, f.n[0], f.n[1], f.n[2]);
            // Vertices are appended in sequence, so the face's four vertices are first through
            // first + 3.
            if (first < 0) first = v;
        }
        AddQuad(s, first, first + 1, first + 2, first + 3);
    }
    return mesh;
}

TMesh* TMesh::CreateSphere(int segments, TEntity* parent) {
    if (segments < 2 || segments > 100) return nullptr;
    TMesh* mesh = CreateMesh(parent);
    TSurface* s = mesh->CreateSurface();
    // The sphere has rows + 1 rings of cols + 1 vertices, and the repeated last column duplicates
    // the seam so u runs 0..1. With 8 segments that is 9 x 17 = 153 vertices.
    const int rows = segments, cols = segments * 2;
    for (int r = 0; r <= rows; ++r) {
        const float theta = kPi * r / rows;
        const float y = std::cos(theta), ring = std::sin(theta);
        for (int c = 0; c <= cols; ++c) {
            const float phi = 2 * kPi * c / cols;
            const float x = ring * std::sin(phi), z = -ring * std::cos(phi);
            const int v = s->AddVertex(x, y, z, static_cast<float>(c) / cols, static_cast<float>(r) / rows);
            s->VertexNormal(v, x, y, z);
        }
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const int tl = r * (cols + 1) + c, tr = tl + 1, bl = tl + cols + 1, br = bl + 1;
            // The first row's top edge and the last row's bottom edge collapse to a pole, so one
            // triangle of each quad there is skipped. With 8 segments this gives 2 x 16 x 7 = 224
            // triangles.
            if (r != 0) s->AddTriangle(tl, tr, br);
            if (r != rows - 1) s->AddTriangle(tl, br, bl);
        }
    }
    return mesh;
}

namespace {
// Ring of positions at height y with radial normals (side) or a fixed normal.
void AddCap(TSurface* s, int segments, float y, bool top) {
    // The cap gets new vertices, so its flat normal does not disturb the side's radial normals
    // along the rim.
    const int first = s->no_verts;
    for (int c = 0; c < segments; ++c) {
        const float phi = 2 * kPi * c / segments;
        const float x = std::sin(phi), z = -std::cos(phi);
        const int v = s->AddVertex(x, y, z, x * 0.5f + 0.5f, z * 0.5f + 0.5f);
        s->VertexNormal(v, 0, top ? 1.0f : -1.0f, 0);
    }
    // The cap is a fan from the first ring vertex with segments - 2 triangles. The top is wound
    // the opposite way so that both caps face outward.
    for (int i = 1; i + 1 < segments; ++i) {
        if (top)
            s->AddTriangle(first, first + i + 1, first + i);
        else
            s->AddTriangle(first, first + i, first + i + 1);
    }
}
}  // namespace

TMesh* TMesh::CreateCylinder(int segments, int solid, TEntity* parent) {
    if (segments < 3 || segments > 100) return nullptr;
    TMesh* mesh = CreateMesh(parent);
    TSurface* s = mesh->CreateSurface();
    // Top and bottom vertices interleave, so column c's pair is 2c and 2c + 1. The seam column is
    // repeated so u can reach 1.
    for (int c = 0; c <= segments; ++c) {
        const float phi = 2 * kPi * c / segments;
        const float x = std::sin(phi), z = -std::cos(phi);
        const float u = static_cast<float>(c) / segments;
        const int top = s->AddVertex(x, 1, z, u, 0);
        s->VertexNormal(top, x, 0, z);
        const int bottom = s->AddVertex(x, -1, z, u, 1);
        s->VertexNormal(bottom, x, 0, z);
    }
    for (int c = 0; c < segments; ++c) {
        const int tl = c * 2, bl = tl + 1, tr = tl + 2, br = tl + 3;
        AddQuad(s, tl, tr, br, bl);
    }
    if (solid) {
        AddCap(s, segments, 1, true);
        AddCap(s, segments, -1, false);
    }
    return mesh;
}

TMesh* TMesh::CreateCone(int segments, int solid, TEntity* parent) {
    if (segments < 3 || segments > 100) return nullptr;
    TMesh* mesh = CreateMesh(parent);
    TSurface* s = mesh->CreateSurface();
    for (int c = 0; c <= segments; ++c) {
        const float phi = 2 * kPi * c / segments;
        const float x = std::sin(phi), z = -std::cos(phi);
        const float u = static_cast<float>(c) / segments;
        const float n = 1 / std::sqrt(5.0f);  // slope of a cone of radius 1 and height 2
        // The apex is repeated for each column, so each slice carries its own slant normal and u.
        const int apex = s->AddVertex(0, 1, 0, u, 0);
        // (2x, 1, 2z)/sqrt(5) has length 1 because x*x + z*z = 1. Its dot product with the slant
        // (x, -2, z) is 0.
        s->VertexNormal(apex, x * 2 * n, n, z * 2 * n);
        const int base = s->AddVertex(x, -1, z, u, 1);
        s->VertexNormal(base, x * 2 * n, n, z * 2 * n);
    }
    for (int c = 0; c < segments; ++c) {
        const int apex = c * 2, base = apex + 1, nextBase = apex + 3;
        s->AddTriangle(apex, nextBase, base);
    }
    if (solid) AddCap(s, segments, -1, false);
    return mesh;
}

// ---- Editing ----

TMesh* TMesh::CopyMesh(TEntity* parent) const {
    TMesh* mesh = CreateMesh(parent);
    AddMesh(mesh);
    mesh->brush = brush;
    return mesh;
}

void TMesh::AddMesh(TMesh* dest) const {
    for (const SurfaceRef& s : surf_list) {
        auto copy = std::make_shared<TSurface>(*s);
        // Bone indices and weights are cleared, so the copied surfaces carry no skin data.
        for (auto* b :
             {&copy->vert_bone1_no, &copy->vert_bone2_no, &copy->vert_bone3_no, &copy->vert_bone4_no})
            b->clear();
        for (auto* w : {&copy->vert_weight1, &copy->vert_weight2, &copy->vert_weight3, &copy->vert_weight4})
            w->clear();
        dest->surf_list.push_back(copy);
    }
    dest->no_surfs = static_cast<int>(dest->surf_list.size());
    dest->MarkChanged();
}

void TMesh::FlipMesh() {
    for (const SurfaceRef& s : surf_list) {
        for (int t = 0; t < s->no_tris; ++t)
            std::swap(s->tris[t * 3], s->tris[t * 3 + 2]);
        for (float& n : s->vert_norm)
            n = -n;
        s->reset_vbo |= 4 | 16;
        ++s->geom_version;
    }
    MarkChanged();
}

void TMesh::PaintMesh(const TBrush& b) {
    for (const SurfaceRef& s : surf_list)
        s->brush = b;
}

void TMesh::TransformMesh(const TMatrix& m) {
    // Normals go through the inverse transpose of the 3 x 3 part.
    const TMatrix inv = m.Inverse();
    for (const SurfaceRef& s : surf_list) {
        for (int v = 0; v < s->no_verts; ++v) {
            float* p = &s->vert_coords[v * 3];
            // TransformPoint takes its inputs by value, so the result can be written back into the
            // same floats it read.
            m.TransformPoint(p[0], p[1], p[2], p[0], p[1], p[2]);
            float* n = &s->vert_norm[v * 3];
            // Row j of the inverse dotted with n is column j of its transpose, which gives n x
            // (M^-1)^T in the row-vector convention.
            const float nx = n[0] * inv.grid[0][0] + n[1] * inv.grid[0][1] + n[2] * inv.grid[0][2];
            const float ny = n[0] * inv.grid[1][0] + n[1] * inv.grid[1][1] + n[2] * inv.grid[1][2];
            const float nz = n[0] * inv.grid[2][0] + n[1] * inv.grid[2][1] + n[2] * inv.grid[2][2];
            const float len = std::sqrt(nx * nx + ny * ny + nz * nz);
            // Normals are renormalised because scaling changes their length; a zero-length result
            // keeps the old normal.
            if (len > 0) n[0] = nx / len, n[1] = ny / len, n[2] = nz / len;
        }
        s->reset_vbo |= 1 | 4;
        // Bumping geom_version lets GetBounds notice the change, including in copies that share
        // this surface.
        ++s->geom_version;
    }
    MarkChanged();
}

void TMesh::ScaleMesh(float x, float y, float z) {
    TMatrix m;
    m.Scale(x, y, z);
    TransformMesh(m);
}

void TMesh::RotateMesh(float pitch, float yaw, float roll) {
    TMatrix m;
    m.Rotate(-pitch, yaw, roll);
    TransformMesh(m);
}

void TMesh::PositionMesh(float x, float y, float z) {
    TMatrix m;
    // z is negated to match the stored axis, the same flip GetBounds applies.
    m.Translate(x, y, -z);
    TransformMesh(m);
}

void TMesh::FitMesh(float x, float y, float z, float w, float h, float d, int uniform) {
    reset_bounds = 1;
    GetBounds();
    const float mw = max_x - min_x, mh = max_y - min_y, md = max_z - min_z;
    // An axis with zero extent keeps a factor of 1 instead of dividing by zero.
    float kx = mw > 0 ? w / mw : 1, ky = mh > 0 ? h / mh : 1, kz = md > 0 ? d / md : 1;
    // Uniform fitting takes the smallest factor, so the mesh stays inside the box on every axis.
    if (uniform) kx = ky = kz = std::min({kx, ky, kz});
    // Centre the scaled mesh in the box.
    const float cx = x + w / 2 - (min_x + mw / 2) * kx;
    const float cy = y + h / 2 - (min_y + mh / 2) * ky;
    const float cz = z + d / 2 - (min_z + md / 2) * kz;
    TMatrix m;
    m.Translate(cx, cy, -cz);
    // Scale pre-multiplies after Translate, so points are scaled first and then moved. Fitting x
    // from -1..1 into x = 0, w = 4 gives kx = 2 and cx = 2, so -1 maps to 0 and 1 maps to 4.
    m.Scale(kx, ky, kz);
    TransformMesh(m);
}

TMesh* TMesh::CollapseAnimMesh(TEntity* parent) {
    TMesh* out = CreateMesh(parent);
    out->brush = brush;
    std::vector<TMesh*> meshes;
    // The recursion also passes through non-mesh entities, so meshes below them are still
    // collected; this mesh comes first.
    auto collect = [&](auto&& self, TEntity* e) -> void {
        if (auto* m = dynamic_cast<TMesh*>(e)) meshes.push_back(m);
        for (TEntity* c : e->child_list)
            self(self, c);
    };
    collect(collect, this);
    const TMatrix toThis = mat.Inverse();
    for (TMesh* m : meshes) {
        // Vertices of m into this mesh's space: m's world matrix, then back from ours.
        TMatrix rel = toThis;
        rel.Multiply(m->mat);
        // scratch only borrows the copies. They are shared with out, so transforming them through
        // scratch transforms the output surfaces, and they remain held by out after scratch is
        // destroyed.
        TMesh scratch;
        for (const SurfaceRef& s : m->surf_list) {
            auto copy = std::make_shared<TSurface>(*s);
            for (auto* b :
                 {&copy->vert_bone1_no, &copy->vert_bone2_no, &copy->vert_bone3_no, &copy->vert_bone4_no})
                b->clear();
            for (auto* w :
                 {&copy->vert_weight1, &copy->vert_weight2, &copy->vert_weight3, &copy->vert_weight4})
                w->clear();
            // A child's own material is kept by folding it into its surfaces.
            if (m != this) copy->brush = EffectiveBrush(m->brush, s->brush);
            scratch.surf_list.push_back(copy);
            out->surf_list.push_back(copy);
        }
        scratch.TransformMesh(rel);
    }
    out->no_surfs = static_cast<int>(out->surf_list.size());
    out->MarkChanged();
    return out;
}
