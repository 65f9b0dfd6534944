/*
 * Stores a surface's geometry as flat per-vertex arrays plus 16-bit triangle indices, with z
 * stored negated and winding reversed. Edits set reset_vbo bits (1 positions, 2 texture
 * coordinates, 4 normals, 8 colours, 16 indices) and geometry edits bump geom_version. UpdateVBO
 * uploads only the marked arrays and clears the bits; BufferedSurfaces lists surfaces owning
 * buffers so FreeVBO and the global release can find them.
 */
#include "engine3d/Surface.h"

#include <GL/glew.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine3d/Global.h"

// vbo_id is not copied and reset_vbo of -1 marks everything dirty, so the copy uploads buffers of
// its own.
TSurface::TSurface(const TSurface& o)
    : no_verts(o.no_verts),
      no_tris(o.no_tris),
      tris(o.tris),
      vert_coords(o.vert_coords),
      vert_tex_coords0(o.vert_tex_coords0),
      vert_tex_coords1(o.vert_tex_coords1),
      vert_norm(o.vert_norm),
      vert_col(o.vert_col),
      vert_bone1_no(o.vert_bone1_no),
      vert_bone2_no(o.vert_bone2_no),
      vert_bone3_no(o.vert_bone3_no),
      vert_bone4_no(o.vert_bone4_no),
      vert_weight1(o.vert_weight1),
      vert_weight2(o.vert_weight2),
      vert_weight3(o.vert_weight3),
      vert_weight4(o.vert_weight4),
      brush(o.brush),
      vert_array_size(o.vert_array_size),
      tri_array_size(o.tri_array_size),
      vmin(o.vmin),
      vmax(o.vmax),
      reset_vbo(-1),
      alpha_enable(o.alpha_enable),
      geom_version(o.geom_version) {}

TSurface::~TSurface() {
    // Buffers are deleted with the surface and it leaves the registry.
    FreeVBO();
}

int TSurface::AddVertex(float x, float y, float z, float u, float v, float) {
    ++no_verts;
    while (no_verts > vert_array_size)
        vert_array_size *= 2;
    // z is stored negated, as in VertexCoords and VertexNormal; the TriangleN functions flip it
    // back.
    vert_coords.insert(vert_coords.end(), {x, y, -z});
    vert_tex_coords0.insert(vert_tex_coords0.end(), {u, v});
    vert_tex_coords1.insert(vert_tex_coords1.end(), {0.0f, 0.0f});
    vert_norm.insert(vert_norm.end(), {0.0f, 0.0f, 0.0f});
    vert_col.insert(vert_col.end(), {1.0f, 1.0f, 1.0f, 1.0f});
    // Bone arrays exist only after AllocBones, and then grow with each vertex to stay one entry
    // per vertex.
    if (!vert_bone1_no.empty() || !vert_weight1.empty()) {
        for (auto* b : {&vert_bone1_no, &vert_bone2_no, &vert_bone3_no, &vert_bone4_no})
            b->push_back(0);
        for (auto* w : {&vert_weight1, &vert_weight2, &vert_weight3, &vert_weight4})
            w->push_back(0);
    }
    reset_vbo |= 1 | 2 | 4 | 8;
    ++geom_version;
    return no_verts - 1;
}

int TSurface::AddTriangle(int v0, int v1, int v2) {
    // An index outside the existing vertices, or at kMaxVerts or above, rejects the triangle with
    // -1 and changes nothing.
    for (int v : {v0, v1, v2})
        if (v < 0 || v >= no_verts || v >= kMaxVerts) return -1;
    ++no_tris;
    while (no_tris > tri_array_size)
        tri_array_size *= 2;
    // Stored in reverse order, flipping the winding to match the negated z.
    tris.push_back(static_cast<std::uint16_t>(v2));
    tris.push_back(static_cast<std::uint16_t>(v1));
    tris.push_back(static_cast<std::uint16_t>(v0));
    WidenRange(v0);
    WidenRange(v1);
    WidenRange(v2);
    reset_vbo |= 1 | 2 | 16;
    ++geom_version;
    return no_tris - 1;
}

void TSurface::VertexCoords(int vid, float x, float y, float z) {
    if (vid < 0 || vid >= no_verts) return;
    vert_coords[vid * 3] = x;
    vert_coords[vid * 3 + 1] = y;
    vert_coords[vid * 3 + 2] = -z;
    reset_vbo |= 1;
    ++geom_version;
}

void TSurface::VertexNormal(int vid, float nx, float ny, float nz) {
    if (vid < 0 || vid >= no_verts) return;
    vert_norm[vid * 3] = nx;
    vert_norm[vid * 3 + 1] = ny;
    vert_norm[vid * 3 + 2] = -nz;
    reset_vbo |= 4;
}

void TSurface::VertexColor(int vid, float r, float g, float b, float a) {
    if (vid < 0 || vid >= no_verts) return;
    // Colour channels come as 0-255 and are stored 0-1, while alpha is stored as given: red 255
    // becomes 1, alpha 1 stays 1.
    vert_col[vid * 4] = r / 255.0f;
    vert_col[vid * 4 + 1] = g / 255.0f;
    vert_col[vid * 4 + 2] = b / 255.0f;
    vert_col[vid * 4 + 3] = a;
    reset_vbo |= 8;
}

void TSurface::VertexTexCoords(int vid, float u, float v, float, int coordSet) {
    if (vid < 0 || vid >= no_verts) return;
    // Set 1 is the second coordinate set; any other value writes the first.
    auto& arr = coordSet == 1 ? vert_tex_coords1 : vert_tex_coords0;
    arr[vid * 2] = u;
    arr[vid * 2 + 1] = v;
    reset_vbo |= 2;
}

float TSurface::VertexU(int vid, int coordSet) const {
    return (coordSet == 1 ? vert_tex_coords1 : vert_tex_coords0)[vid * 2];
}

float TSurface::VertexV(int vid, int coordSet) const {
    return (coordSet == 1 ? vert_tex_coords1 : vert_tex_coords0)[vid * 2 + 1];
}

// Unnormalized cross product of the edges from the first stored corner, in stored coordinates; its
// length is twice the area and 0 for a degenerate triangle.
void TSurface::TriangleNormal(int tri, float& nx, float& ny, float& nz) const {
    const float* a = &vert_coords[tris[tri * 3] * 3];
    const float* b = &vert_coords[tris[tri * 3 + 1] * 3];
    const float* c = &vert_coords[tris[tri * 3 + 2] * 3];
    const float ux = b[0] - a[0], uy = b[1] - a[1], uz = b[2] - a[2];
    const float vx = c[0] - a[0], vy = c[1] - a[1], vz = c[2] - a[2];
    nx = uy * vz - uz * vy;
    ny = uz * vx - ux * vz;
    nz = ux * vy - uy * vx;
}

namespace {
// Normalizes, leaving a zero vector as is, then flips z back to the callers' sign.
void UnitInterfaceNormal(float& nx, float& ny, float& nz) {
    const float len = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (len > 0) nx /= len, ny /= len, nz /= len;
    nz = -nz;
}
}  // namespace

float TSurface::TriangleNX(int tri) const {
    float x, y, z;
    TriangleNormal(tri, x, y, z);
    UnitInterfaceNormal(x, y, z);
    return x;
}

float TSurface::TriangleNY(int tri) const {
    float x, y, z;
    TriangleNormal(tri, x, y, z);
    UnitInterfaceNormal(x, y, z);
    return y;
}

float TSurface::TriangleNZ(int tri) const {
    float x, y, z;
    TriangleNormal(tri, x, y, z);
    UnitInterfaceNormal(x, y, z);
    return z;
}

// Vertices and triangles can be cleared apart; the index range resets to vmin 1000000 and vmax 0,
// which TrimVerts reads as empty.
void TSurface::ClearSurface(int clearVerts, int clearTris) {
    if (clearVerts) {
        no_verts = 0;
        vert_coords.clear();
        vert_tex_coords0.clear();
        vert_tex_coords1.clear();
        vert_norm.clear();
        vert_col.clear();
        for (auto* b : {&vert_bone1_no, &vert_bone2_no, &vert_bone3_no, &vert_bone4_no})
            b->clear();
        for (auto* w : {&vert_weight1, &vert_weight2, &vert_weight3, &vert_weight4})
            w->clear();
    }
    if (clearTris) {
        no_tris = 0;
        tris.clear();
        vmin = 1000000;
        vmax = 0;
    }
    // -1 sets every bit, so all arrays upload next time.
    reset_vbo = -1;
    ++geom_version;
}

namespace {
// Keys are the raw float bits, so only bit-identical positions match; 0.0 and -0.0 count as
// different.
struct PosKey {
    std::uint32_t x, y, z;
    bool operator==(const PosKey& o) const { return x == o.x && y == o.y && z == o.z; }
};
struct PosHash {
    std::size_t operator()(const PosKey& k) const {
        return (static_cast<std::size_t>(k.x) * 73856093u) ^ (static_cast<std::size_t>(k.y) * 19349663u) ^
               (static_cast<std::size_t>(k.z) * 83492791u);
    }
};
PosKey KeyOf(const float* p) {
    PosKey k;
    std::memcpy(&k.x, &p[0], 4);
    std::memcpy(&k.y, &p[1], 4);
    std::memcpy(&k.z, &p[2], 4);
    return k;
}
}  // namespace

// Each non-degenerate triangle adds its unit normal at every distinct position it touches, so
// vertices split at one spot share a smoothed normal. A vertex used by no triangle gets a zero
// normal. Results stay in stored coordinates, without the z flip VertexNormal applies.
void TSurface::UpdateNormals() {
    std::unordered_map<PosKey, std::array<float, 3>, PosHash> sums;
    sums.reserve(no_verts);
    for (int t = 0; t < no_tris; ++t) {
        float nx, ny, nz;
        TriangleNormal(t, nx, ny, nz);
        const float len = std::sqrt(nx * nx + ny * ny + nz * nz);
        if (len <= 0) continue;
        nx /= len, ny /= len, nz /= len;
        for (int c = 0; c < 3; ++c) {
            auto& s = sums[KeyOf(&vert_coords[tris[t * 3 + c] * 3])];
            s[0] += nx, s[1] += ny, s[2] += nz;
        }
    }
    for (int v = 0; v < no_verts; ++v) {
        auto it = sums.find(KeyOf(&vert_coords[v * 3]));
        float nx = 0, ny = 0, nz = 0;
        if (it != sums.end()) {
            nx = it->second[0], ny = it->second[1], nz = it->second[2];
            const float len = std::sqrt(nx * nx + ny * ny + nz * nz);
            if (len > 0) nx /= len, ny /= len, nz /= len;
        }
        vert_norm[v * 3] = nx;
        vert_norm[v * 3 + 1] = ny;
        vert_norm[v * 3 + 2] = nz;
    }
    reset_vbo |= 4;
}

// Keeps only vertices vmin..vmax and shifts every index down by vmin: vmin 4 and vmax 9 keep 6
// vertices and index 5 becomes 1. With no triangles or an empty range all vertices go.
void TSurface::TrimVerts() {
    if (no_tris == 0 || vmin > vmax) {
        ClearSurface(1, 0);
        return;
    }
    const int first = vmin, count = vmax - vmin + 1;
    auto cut = [&](auto& arr, int per) {
        if (arr.empty()) return;
        // The tail goes first so the front offsets stay valid.
        arr.erase(arr.begin() + static_cast<long>(first + count) * per, arr.end());
        arr.erase(arr.begin(), arr.begin() + static_cast<long>(first) * per);
    };
    cut(vert_coords, 3);
    cut(vert_tex_coords0, 2);
    cut(vert_tex_coords1, 2);
    cut(vert_norm, 3);
    cut(vert_col, 4);
    for (auto* b : {&vert_bone1_no, &vert_bone2_no, &vert_bone3_no, &vert_bone4_no})
        cut(*b, 1);
    for (auto* w : {&vert_weight1, &vert_weight2, &vert_weight3, &vert_weight4})
        cut(*w, 1);
    for (auto& i : tris)
        i = static_cast<std::uint16_t>(i - first);
    no_verts = count;
    reset_vbo = -1;
    ++geom_version;
}

// Sizes all eight bone and weight arrays to one zero per current vertex, which also switches
// UpdateVBO to dynamic usage.
void TSurface::AllocBones() {
    for (auto* b : {&vert_bone1_no, &vert_bone2_no, &vert_bone3_no, &vert_bone4_no})
        b->assign(no_verts, 0);
    for (auto* w : {&vert_weight1, &vert_weight2, &vert_weight3, &vert_weight4})
        w->assign(no_verts, 0.0f);
}

void TSurface::UpdateVBO() {
    if (!TGlobal::gl_ready) return;
    if (vbo_id[0] == 0) {
        // First upload: six buffers are made, everything is marked dirty and the surface joins the
        // registry.
        glGenBuffers(6, vbo_id);
        reset_vbo = -1;
        BufferedSurfaces().push_back(this);
    }
    const GLenum usage = vert_bone1_no.empty() ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
    auto upload = [&](int bit, int slot, const std::vector<float>& data) {
        // Unmarked or empty arrays keep their previous buffer contents.
        if (!(reset_vbo & bit) || data.empty()) return;
        glBindBuffer(GL_ARRAY_BUFFER, vbo_id[slot]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                     usage);
    };
    upload(1, 0, vert_coords);
    upload(2, 1, vert_tex_coords0);
    upload(2, 2, vert_tex_coords1);
    upload(4, 3, vert_norm);
    upload(8, 4, vert_col);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if ((reset_vbo & 16) && !tris.empty()) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, vbo_id[5]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(tris.size() * sizeof(std::uint16_t)),
                     tris.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    reset_vbo = 0;
}

std::vector<TSurface*>& TSurface::BufferedSurfaces() {
    static std::vector<TSurface*> list;
    return list;
}

void TSurface::FreeVBO() {
    if (vbo_id[0] != 0) {
        // Without a context the names are not deleted, but the registry entry and ids are still
        // cleared.
        if (TGlobal::gl_ready) glDeleteBuffers(6, vbo_id);
        auto& list = BufferedSurfaces();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    for (unsigned& id : vbo_id)
        id = 0;
    reset_vbo = -1;
}
