#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine3d/Brush.h"

// Vertex and triangle arrays with one brush. Positions and normals are stored
// with z negated and each triangle's indices in reverse order (third, second,
// first), which keeps the interface's clockwise front faces front-facing in the
// stored right-handed space. Indices are 16 bits: at most 65536 vertices.
class TSurface {
  public:
    int no_verts = 0, no_tris = 0;
    std::vector<std::uint16_t> tris;
    std::vector<float> vert_coords;
    std::vector<float> vert_tex_coords0, vert_tex_coords1;
    std::vector<float> vert_norm;
    std::vector<float> vert_col;
    // Bone numbers (1-based, 0 = none) and weights, sorted by falling weight.
    // Only animation surfaces carry them.
    std::vector<int> vert_bone1_no, vert_bone2_no, vert_bone3_no, vert_bone4_no;
    std::vector<float> vert_weight1, vert_weight2, vert_weight3, vert_weight4;
    TBrush brush;
    // Buffers: positions, texture coordinates 0 and 1, normals, colours, triangles.
    unsigned vbo_id[7] = {0, 0, 0, 0, 0, 0, 0};
    int vert_array_size = 1, tri_array_size = 1;
    int vmin = 1000000, vmax = 0;
    // Buffers to upload again: 1 positions, 2 texture coordinates, 4 normals,
    // 8 colours, 16 triangles; -1 all.
    int reset_vbo = -1;
    int alpha_enable = 0;
    // Grows with every change of positions or triangles (bounds and collision
    // trees watch it).
    unsigned geom_version = 0;

    static constexpr int kMaxVerts = 65536;

    TSurface() = default;
    TSurface(const TSurface& other);
    TSurface& operator=(const TSurface&) = delete;
    ~TSurface();

    // Appends a vertex (white, zero normal) and returns its index.
    int AddVertex(float x, float y, float z, float u = 0, float v = 0, float w = 0);
    // Appends a triangle; indices outside the vertex range are refused (-1).
    int AddTriangle(int v0, int v1, int v2);
    void VertexCoords(int vid, float x, float y, float z);
    void VertexNormal(int vid, float nx, float ny, float nz);
    // r, g, b in 0..255, a in 0..1.
    void VertexColor(int vid, float r, float g, float b, float a = 1);
    void VertexTexCoords(int vid, float u, float v, float w = 0, int coordSet = 0);
    float VertexX(int vid) const { return vert_coords[vid * 3]; }
    float VertexY(int vid) const { return vert_coords[vid * 3 + 1]; }
    float VertexZ(int vid) const { return -vert_coords[vid * 3 + 2]; }
    float VertexNX(int vid) const { return vert_norm[vid * 3]; }
    float VertexNY(int vid) const { return vert_norm[vid * 3 + 1]; }
    float VertexNZ(int vid) const { return -vert_norm[vid * 3 + 2]; }
    float VertexRed(int vid) const { return vert_col[vid * 4] * 255.0f; }
    float VertexGreen(int vid) const { return vert_col[vid * 4 + 1] * 255.0f; }
    float VertexBlue(int vid) const { return vert_col[vid * 4 + 2] * 255.0f; }
    float VertexAlpha(int vid) const { return vert_col[vid * 4 + 3]; }
    float VertexU(int vid, int coordSet = 0) const;
    float VertexV(int vid, int coordSet = 0) const;
    // Corner 0, 1 or 2 of a triangle, as given to AddTriangle.
    int TriangleVertex(int tri, int corner) const { return tris[tri * 3 + 2 - corner]; }
    // Face normal (unit length) of a triangle, interface orientation.
    float TriangleNX(int tri) const;
    float TriangleNY(int tri) const;
    float TriangleNZ(int tri) const;
    int CountVertices() const { return no_verts; }
    int CountTriangles() const { return no_tris; }
    void ClearSurface(int clearVerts = 1, int clearTris = 1);
    void PaintSurface(const TBrush& b) { brush = b; }
    // Smooth normals: every vertex gets the normalised sum of the face normals of
    // the triangles that use a vertex at its position.
    void UpdateNormals();

    // Cuts the vertex arrays to vmin .. vmax and makes the indices relative to vmin.
    void TrimVerts();
    // Widens vmin .. vmax by an index.
    void WidenRange(int v) {
        if (v < vmin) vmin = v;
        if (v > vmax) vmax = v;
    }
    // Makes room for the four bone slots of every vertex.
    void AllocBones();

    // Uploads the buffers marked in reset_vbo (creating them when needed).
    void UpdateVBO();
    void FreeVBO();
    // Surfaces holding vertex buffers.
    static std::vector<TSurface*>& BufferedSurfaces();

  private:
    void TriangleNormal(int tri, float& nx, float& ny, float& nz) const;
};

// The surface operations as free functions.
inline int AddVertex(TSurface* s, float x, float y, float z, float u = 0, float v = 0, float w = 0) {
    return s->AddVertex(x, y, z, u, v, w);
}
inline int AddTriangle(TSurface* s, int v0, int v1, int v2) {
    return s->AddTriangle(v0, v1, v2);
}
inline void VertexCoords(TSurface* s, int v, float x, float y, float z) {
    s->VertexCoords(v, x, y, z);
}
inline void VertexNormal(TSurface* s, int v, float nx, float ny, float nz) {
    s->VertexNormal(v, nx, ny, nz);
}
inline void VertexColor(TSurface* s, int v, float r, float g, float b, float a = 1) {
    s->VertexColor(v, r, g, b, a);
}
inline void VertexTexCoords(TSurface* s, int v, float u, float vv, float w = 0, int set = 0) {
    s->VertexTexCoords(v, u, vv, w, set);
}
inline float VertexX(const TSurface* s, int v) {
    return s->VertexX(v);
}
inline float VertexY(const TSurface* s, int v) {
    return s->VertexY(v);
}
inline float VertexZ(const TSurface* s, int v) {
    return s->VertexZ(v);
}
inline int TriangleVertex(const TSurface* s, int tri, int corner) {
    return s->TriangleVertex(tri, corner);
}
inline int CountVertices(const TSurface* s) {
    return s->CountVertices();
}
inline int CountTriangles(const TSurface* s) {
    return s->CountTriangles();
}
inline void ClearSurface(TSurface* s, int verts = 1, int tris = 1) {
    s->ClearSurface(verts, tris);
}
inline void PaintSurface(TSurface* s, const TBrush* b) {
    s->PaintSurface(*b);
}
