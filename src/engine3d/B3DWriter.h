#pragma once
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Writing B3D model files: a chunk writer for files of any shape, and a writer
// of whole models described by the plain structures below. What it writes is
// exactly what the model reader reads: little-endian ints and floats,
// zero-ended strings, chunks of a 4-byte tag and the size of what follows.

struct TB3DTexture {
    std::string file;
    int flags = 1;
    int blend = 2;
    float x = 0, y = 0;
    float scale_x = 1, scale_y = 1;
    float rotation = 0;  // radians
};

struct TB3DBrush {
    std::string name;
    float red = 1, green = 1, blue = 1, alpha = 1;
    float shininess = 0;
    int blend = 1;
    int fx = 0;
    // Texture numbers, one per layer; -1 leaves a layer empty.
    std::vector<int> textures;
};

struct TB3DVertex {
    float x = 0, y = 0, z = 0;
    float nx = 0, ny = 0, nz = 0;
    float red = 1, green = 1, blue = 1, alpha = 1;
    // Texture coordinates of sets 0 and 1.
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

struct TB3DTris {
    int brush = -1;
    std::vector<std::array<int, 3>> triangles;
};

struct TB3DMesh {
    int brush = -1;
    // 1 normals, 2 colours.
    int vertex_flags = 1;
    int tex_coord_sets = 1;
    int tex_coord_size = 2;
    std::vector<TB3DVertex> vertices;
    // Each becomes one TRIS chunk, in order.
    std::vector<TB3DTris> tris;
};

struct TB3DKey {
    int frame = 0;
    float position[3] = {0, 0, 0};
    float scale[3] = {1, 1, 1};
    float rotation[4] = {1, 0, 0, 0};  // w, x, y, z
};

struct TB3DKeys {
    // 1 position, 2 scale, 4 rotation.
    int flags = 0;
    std::vector<TB3DKey> keys;
};

struct TB3DAnim {
    int flags = 0;
    int frames = 0;
    float fps = 60;
};

struct TB3DNode {
    std::string name;
    float position[3] = {0, 0, 0};
    float scale[3] = {1, 1, 1};
    float rotation[4] = {1, 0, 0, 0};  // w, x, y, z
    std::optional<TB3DMesh> mesh;
    // A bone node: (vertex, weight) pairs, possibly none.
    std::optional<std::vector<std::pair<int, float>>> bone;
    std::vector<TB3DKeys> keys;
    std::optional<TB3DAnim> anim;
    std::vector<TB3DNode> children;
};

struct TB3DModel {
    int version = 1;
    std::vector<TB3DTexture> textures;
    std::vector<TB3DBrush> brushes;
    std::vector<TB3DNode> nodes;  // usually one root
};

class TB3DWriter {
  public:
    // Opens a chunk; its size is filled in by the matching EndChunk.
    void BeginChunk(const std::string& tag);
    void EndChunk();
    void WriteInt(int v);
    void WriteFloat(float v);
    void WriteString(const std::string& s);
    void WriteBytes(const std::string& bytes) { data_ += bytes; }

    const std::string& Bytes() const { return data_; }
    // Writes the bytes to a file; false when it cannot be written.
    bool Save(const std::string& path) const;

    // A whole model: BB3D with the version, TEXS, BRUS, then the nodes. Inside a
    // node: MESH (VRTS, TRIS...), BONE, KEYS..., ANIM, then the child nodes.
    static std::string Write(const TB3DModel& model);
    static bool Save(const TB3DModel& model, const std::string& path);

  private:
    std::string data_;
    std::vector<std::size_t> open_;
    void WriteNode(const TB3DNode& node);
};
