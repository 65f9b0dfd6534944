/*
 * Builds a B3D file in a memory buffer. BeginChunk writes a tag and a size placeholder and pushes
 * the placeholder's offset on open_. EndChunk pops that offset and fills in the size, so chunks
 * nest and must be closed in reverse order. Write lays out a whole model inside one BB3D chunk,
 * and each node's children are nested inside that node's chunk. Save writes the bytes to a file.
 */
#include "engine3d/B3DWriter.h"

#include <algorithm>
#include <cstring>
#include <fstream>

void TB3DWriter::BeginChunk(const std::string& tag) {
    std::string t = tag;
    // Tags are padded with spaces or cut to 4 characters, so "FOO" becomes "FOO ".
    t.resize(4, ' ');
    data_ += t;
    open_.push_back(data_.size());
    WriteInt(0);
}

// An EndChunk with no open chunk does nothing.
void TB3DWriter::EndChunk() {
    if (open_.empty()) return;
    const std::size_t at = open_.back();
    open_.pop_back();
    // The size counts the bytes after the size field. A chunk holding one int gets size 4.
    const int size = static_cast<int>(data_.size() - at - 4);
    // The size is written little-endian, whatever the host's byte order.
    for (int i = 0; i < 4; ++i)
        data_[at + i] = static_cast<char>((static_cast<unsigned>(size) >> (8 * i)) & 0xFF);
}

void TB3DWriter::WriteInt(int v) {
    // The int goes through unsigned so the shifts are well defined, and -1 becomes four 0xFF
    // bytes.
    const auto u = static_cast<unsigned>(v);
    for (int i = 0; i < 4; ++i)
        data_ += static_cast<char>((u >> (8 * i)) & 0xFF);
}

void TB3DWriter::WriteFloat(float v) {
    int i;
    // The float's bits are written unchanged as an int.
    std::memcpy(&i, &v, 4);
    WriteInt(i);
}

void TB3DWriter::WriteString(const std::string& s) {
    data_ += s;
    data_ += '\0';
}

bool TB3DWriter::Save(const std::string& path) const {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(data_.data(), static_cast<std::streamsize>(data_.size()));
    // The result is false if the open or the write failed.
    return static_cast<bool>(f);
}

void TB3DWriter::WriteNode(const TB3DNode& node) {
    BeginChunk("NODE");
    WriteString(node.name);
    for (float v : node.position)
        WriteFloat(v);
    for (float v : node.scale)
        WriteFloat(v);
    for (float v : node.rotation)
        WriteFloat(v);
    if (node.mesh) {
        const TB3DMesh& m = *node.mesh;
        BeginChunk("MESH");
        WriteInt(m.brush);
        BeginChunk("VRTS");
        WriteInt(m.vertex_flags);
        WriteInt(m.tex_coord_sets);
        WriteInt(m.tex_coord_size);
        for (const TB3DVertex& v : m.vertices) {
            WriteFloat(v.x), WriteFloat(v.y), WriteFloat(v.z);
            if (m.vertex_flags & 1) WriteFloat(v.nx), WriteFloat(v.ny), WriteFloat(v.nz);
            if (m.vertex_flags & 2)
                WriteFloat(v.red), WriteFloat(v.green), WriteFloat(v.blue), WriteFloat(v.alpha);
            // Only sets 0 and 1, components 0 and 1, carry values. Anything beyond is written as
            // 0, so a tex_coord_size of 3 gives u, v, 0.
            for (int s = 0; s < m.tex_coord_sets; ++s) {
                for (int k = 0; k < m.tex_coord_size; ++k) {
                    float value = 0;
                    if (s == 0 && k == 0) value = v.u0;
                    if (s == 0 && k == 1) value = v.v0;
                    if (s == 1 && k == 0) value = v.u1;
                    if (s == 1 && k == 1) value = v.v1;
                    WriteFloat(value);
                }
            }
        }
        EndChunk();
        for (const TB3DTris& t : m.tris) {
            // Each triangle group becomes its own TRIS chunk inside MESH.
            BeginChunk("TRIS");
            WriteInt(t.brush);
            for (const auto& tri : t.triangles)
                for (int i : tri)
                    WriteInt(i);
            EndChunk();
        }
        EndChunk();
    }
    // A bone node with no pairs still gets an empty BONE chunk.
    if (node.bone) {
        BeginChunk("BONE");
        for (const auto& [vertex, weight] : *node.bone) {
            WriteInt(vertex);
            WriteFloat(weight);
        }
        EndChunk();
    }
    for (const TB3DKeys& k : node.keys) {
        BeginChunk("KEYS");
        WriteInt(k.flags);
        for (const TB3DKey& key : k.keys) {
            // Each key writes only the fields its KEYS chunk's flags name.
            WriteInt(key.frame);
            if (k.flags & 1)
                for (float v : key.position)
                    WriteFloat(v);
            if (k.flags & 2)
                for (float v : key.scale)
                    WriteFloat(v);
            if (k.flags & 4)
                for (float v : key.rotation)
                    WriteFloat(v);
        }
        EndChunk();
    }
    if (node.anim) {
        BeginChunk("ANIM");
        WriteInt(node.anim->flags);
        WriteInt(node.anim->frames);
        WriteFloat(node.anim->fps);
        EndChunk();
    }
    // Children are written before the node's chunk closes, and that nesting records the hierarchy.
    for (const TB3DNode& child : node.children)
        WriteNode(child);
    EndChunk();
}

std::string TB3DWriter::Write(const TB3DModel& model) {
    TB3DWriter w;
    w.BeginChunk("BB3D");
    w.WriteInt(model.version);
    // TEXS and BRUS are left out when they would be empty.
    if (!model.textures.empty()) {
        w.BeginChunk("TEXS");
        for (const TB3DTexture& t : model.textures) {
            w.WriteString(t.file);
            w.WriteInt(t.flags);
            w.WriteInt(t.blend);
            w.WriteFloat(t.x), w.WriteFloat(t.y);
            w.WriteFloat(t.scale_x), w.WriteFloat(t.scale_y);
            w.WriteFloat(t.rotation);
        }
        w.EndChunk();
    }
    if (!model.brushes.empty()) {
        // Every brush writes the same number of texture layers, the largest count of any brush.
        // Shorter lists are padded with -1, so brushes with 1 and 3 textures both write 3 numbers.
        std::size_t n = 0;
        for (const TB3DBrush& b : model.brushes)
            n = std::max(n, b.textures.size());
        w.BeginChunk("BRUS");
        w.WriteInt(static_cast<int>(n));
        for (const TB3DBrush& b : model.brushes) {
            w.WriteString(b.name);
            w.WriteFloat(b.red), w.WriteFloat(b.green), w.WriteFloat(b.blue), w.WriteFloat(b.alpha);
            w.WriteFloat(b.shininess);
            w.WriteInt(b.blend);
            w.WriteInt(b.fx);
            for (std::size_t i = 0; i < n; ++i)
                w.WriteInt(i < b.textures.size() ? b.textures[i] : -1);
        }
        w.EndChunk();
    }
    for (const TB3DNode& node : model.nodes)
        w.WriteNode(node);
    w.EndChunk();
    return w.Bytes();
}

bool TB3DWriter::Save(const TB3DModel& model, const std::string& path) {
    TB3DWriter w;
    w.WriteBytes(Write(model));
    return w.Save(path);
}
