/*
 * Reads a B3D model file into an entity hierarchy. LoadAnimB3D loads the whole file into a Stream,
 * checks the header, switches the current folder and hands the rest to a Loader. The Loader's Run
 * scans chunk tags in file order and sends each chunk to a reader, and all readers share the
 * Loader's state. NODE sets the transform and parent that the next MESH or BONE places. VRTS fills
 * a scratch vertex set that later TRIS chunks cut into surfaces. TEXS and BRUS build tables that
 * MESH and TRIS refer to by index, while ANIM, BONE and KEYS add frame counts, weights and keys;
 * nesting is recovered from chunk end positions, since chunks are met as a flat sequence.
 */
#include "engine3d/Model.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine3d/Bone.h"
#include "engine3d/Mesh.h"
#include "engine3d/Quaternion.h"
#include "engine3d/Texture.h"
#include "platform/Log.h"

namespace {

// A function-local static, so the handler exists before first use whichever static code calls
// Fatal.
TModel::FatalHandler& Handler() {
    static TModel::FatalHandler handler;
    return handler;
}

// The chunk tags the reader knows; None stands for any other four bytes.
enum class Tag { None, BB3D, TEXS, BRUS, NODE, ANIM, MESH, VRTS, TRIS, BONE, KEYS };

// Four bytes as a little-endian number (the compiler makes this one load).
inline std::uint32_t Load32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Packs a four-letter name the way Load32 reads it from the file, so a tag's code equals Load32 of
// the tag's four bytes in the file.
constexpr std::uint32_t TagCode(const char (&t)[5]) {
    return static_cast<unsigned char>(t[0]) | (static_cast<unsigned char>(t[1]) << 8) |
           (static_cast<unsigned char>(t[2]) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(t[3])) << 24);
}

// In the order of Tag after None.
constexpr std::uint32_t kTagCodes[] = {TagCode("BB3D"), TagCode("TEXS"), TagCode("BRUS"), TagCode("NODE"),
                                       TagCode("ANIM"), TagCode("MESH"), TagCode("VRTS"), TagCode("TRIS"),
                                       TagCode("BONE"), TagCode("KEYS")};

// Little-endian reads over the whole file; reads past the end give zeros.
class Stream {
  public:
    // Takes ownership of the bytes; bytes_ and size_ are set from data_ after it is moved in,
    // which works because data_ is declared before them.
    explicit Stream(std::string bytes)
        : data_(std::move(bytes)),
          bytes_(reinterpret_cast<const unsigned char*>(data_.data())),
          size_(data_.size()) {}
    // bytes_ points into data_.
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    bool Eof() const { return pos_ >= size_; }
    std::size_t Pos() const { return pos_; }
    // Bytes from here to end, not counting any beyond the file.
    std::size_t LeftUntil(std::size_t end) const { return std::min(end, size_) - std::min(pos_, end); }
    // Clamped to the file size, so pos_ never passes size_; the other methods rely on size_ - pos_
    // never going below zero.
    void Skip(std::size_t n) { pos_ = std::min(size_, pos_ + n); }
    // Skips count four-byte values, or what is left when that is less.
    void SkipValues(std::uint64_t count) {
        // Caps count before multiplying so a huge count cannot overflow: count 2^62 with 10 bytes
        // left gives 10, times 4 is 40, capped to 10 bytes.
        const std::size_t left = size_ - pos_;
        pos_ +=
            static_cast<std::size_t>(std::min<std::uint64_t>(std::min<std::uint64_t>(count, left) * 4, left));
    }

    // Four whole bytes take the fast path; otherwise the one to three bytes left fill the low end
    // and the rest are zero, so a single final byte 0x05 reads as 5.
    int ReadInt() {
        if (size_ - pos_ >= 4) {
            const std::uint32_t u = Load32(bytes_ + pos_);
            pos_ += 4;
            return std::bit_cast<std::int32_t>(u);
        }
        // The last bytes of the file, the missing ones read as zeros.
        unsigned char b[4] = {0, 0, 0, 0};
        for (unsigned char& c : b)
            if (pos_ < size_) c = bytes_[pos_++];
        return std::bit_cast<std::int32_t>(Load32(b));
    }

    // The integer's bits reinterpreted as a float, with no numeric conversion.
    float ReadFloat() { return std::bit_cast<float>(ReadInt()); }

    std::string ReadString() {
        const auto* start = reinterpret_cast<const char*>(bytes_ + pos_);
        // Searches only the bytes left, so a name without a terminator takes the rest of the file;
        // at the end of the file the search length is zero and the result is empty.
        const auto* zero = static_cast<const char*>(std::memchr(start, 0, size_ - pos_));
        const std::size_t length = zero ? static_cast<std::size_t>(zero - start) : size_ - pos_;
        // The terminator is consumed but not returned.
        pos_ += zero ? length + 1 : length;
        return std::string(start, length);
    }

    // The next four bytes as a known tag, else None.
    Tag PeekTag() const {
        // Fewer than four bytes left can never be a tag, so the tail of a file reads as None.
        if (size_ - pos_ < 4) return Tag::None;
        const std::uint32_t code = Load32(bytes_ + pos_);
        // Index i in kTagCodes is enumerator i + 1, skipping None.
        for (std::size_t i = 0; i < std::size(kTagCodes); ++i)
            if (code == kTagCodes[i]) return static_cast<Tag>(i + 1);
        return Tag::None;
    }

    // Records of a chunk go on until a known tag or the end.
    bool MoreRecords() const { return !Eof() && PeekTag() == Tag::None; }

  private:
    std::string data_;
    // Points into data_; stays valid because data_ is never changed after construction and copying
    // is disabled.
    const unsigned char* bytes_;
    std::size_t size_;
    // Never exceeds size_: Skip and SkipValues clamp, and reads advance only over bytes that
    // exist.
    std::size_t pos_ = 0;
};

// Restores the current folder when loading ends.
class FolderGuard {
  public:
    explicit FolderGuard(const std::filesystem::path& folder) {
        std::error_code ec;
        // Errors are ignored: if the current folder cannot be read, saved_ stays empty and nothing
        // is restored; an empty folder leaves the current folder as it is.
        saved_ = std::filesystem::current_path(ec);
        if (!folder.empty()) std::filesystem::current_path(folder, ec);
    }
    ~FolderGuard() {
        std::error_code ec;
        if (!saved_.empty()) std::filesystem::current_path(saved_, ec);
    }

  private:
    std::filesystem::path saved_;
};

// The transform of the most recent NODE chunk, kept until a MESH, BONE or empty node places an
// entity with it; the defaults (unit scale, identity rotation) apply only when a MESH or BONE
// comes before any NODE.
struct NodeValues {
    std::string name;
    float px = 0, py = 0, pz = 0;
    float sx = 1, sy = 1, sz = 1;
    float qw = 1, qx = 0, qy = 0, qz = 0;
};

// Holds the state the chunk readers share while one Run goes over one file.
class Loader {
  public:
    Loader(Stream& in, TEntity* parent) : in_(in), loader_parent_(parent) {}
    TMesh* Run();

  private:
    Stream& in_;
    TEntity* loader_parent_;
    // Depth of the current NODE chunk, -1 before the first.
    int level_ = -1;
    // ends_[d] is the stream position where the NODE chunk open at depth d ends.
    std::vector<std::size_t> ends_;
    // The first entity placed; it is attached to the loader's parent and becomes the result, or
    // the holder's child.
    TEntity* root_ = nullptr;
    // The entity placed most recently; a NODE nested inside the previous one becomes its child.
    TEntity* last_ = nullptr;
    TEntity* parent_ = nullptr;
    // The mesh that surfaces, animation and bones go to; it stays set across later nodes until
    // another mesh replaces it.
    TMesh* mesh_ = nullptr;
    TBone* bone_ = nullptr;
    // False while bone_ has been placed but not yet registered and added to mesh_.
    bool bone_done_ = true;
    NodeValues node_;
    // Vertices of the last VRTS chunk, copied into each new surface.
    TSurface scratch_;
    // Bit 1: records carry normals; bit 2: records carry colours.
    int vrts_flags_ = 0;
    std::vector<TextureRef> textures_;
    std::vector<TBrush> brushes_;
    // Brush index from the MESH chunk, painted on the mesh by each TRIS chunk.
    int mesh_brush_ = -1;
    Tag last_tag_ = Tag::None;
    // With last_tag_, lets back-to-back TRIS chunks with the same brush fill one surface.
    int last_tris_brush_ = -1;
    // The surface that pending_ belongs to, null when none is open.
    TSurface* surf_ = nullptr;
    std::vector<int> pending_;  // triangles of surf_ as read (untrimmed indices)

    void ReadNode(std::size_t chunkEnd);
    void ReadMesh();
    void ReadVrts(std::size_t chunkEnd);
    void ReadTris(std::size_t chunkEnd);
    void ReadAnim();
    void ReadBone();
    void ReadKeys();
    void ReadTexs();
    void ReadBrus();
    void FinishSurface();
    void FinishBone();
    // Creates the entity the current node describes and hangs it in the hierarchy.
    void Place(TEntity* ent, bool isBone);
    TMesh* NewNodeMesh();
};

TMesh* Loader::Run() {
    while (!in_.Eof()) {
        const Tag tag = in_.PeekTag();
        // Bytes that are not a known tag are stepped over one at a time, so the scan
        // resynchronises on the next tag; this is also how any unread rest of a chunk is passed.
        if (tag == Tag::None) {
            in_.Skip(1);
            continue;
        }
        // Tag and size are consumed here, so each reader starts at the chunk's first content byte.
        in_.Skip(4);
        const int size = in_.ReadInt();
        // A negative size counts as zero; chunkEnd serves NODE nesting and reservations, and does
        // not stop any reader.
        const std::size_t chunkEnd = in_.Pos() + static_cast<std::size_t>(std::max(size, 0));
        switch (tag) {
            case Tag::NODE:
                ReadNode(chunkEnd);
                break;
            case Tag::MESH:
                ReadMesh();
                break;
            case Tag::VRTS:
                ReadVrts(chunkEnd);
                break;
            case Tag::TRIS:
                ReadTris(chunkEnd);
                break;
            case Tag::ANIM:
                ReadAnim();
                break;
            case Tag::BONE:
                ReadBone();
                break;
            case Tag::KEYS:
                ReadKeys();
                break;
            case Tag::TEXS:
                ReadTexs();
                break;
            case Tag::BRUS:
                ReadBrus();
                break;
            // A BB3D met here only has its tag and size consumed; the file header was already read
            // by LoadAnimB3D.
            case Tag::BB3D:
            case Tag::None:
                break;
        }
        // Recorded after the reader runs, so ReadTris sees the tag of the chunk before it.
        last_tag_ = tag;
    }
    // A surface or bone still open at the end of the file is completed here.
    if (surf_) FinishSurface();
    if (!bone_done_) FinishBone();
    // No MESH, BONE or empty node was found, so an empty mesh is returned.
    if (!root_) {
        TMesh* empty = TMesh::CreateMesh(loader_parent_);
        return empty;
    }
    // root_ is a mesh or a bone, since only NewNodeMesh, ReadMesh and ReadBone place entities.
    if (auto* rootMesh = dynamic_cast<TMesh*>(root_)) return rootMesh;
    // A file whose first node is a bone: hang it under an empty root mesh.
    TMesh* holder = TMesh::CreateMesh(loader_parent_);
    // Place first attached the bone to loader_parent_; this moves it under the holder.
    root_->EntityParent(holder, 0);
    return holder;
}

void Loader::ReadNode(std::size_t chunkEnd) {
    // Assumes the new node is a child of the previous one, then climbs out of each enclosing node
    // whose chunk has ended.
    ++level_;
    bool fell = false;
    // Pos is 8 bytes past this chunk's start, so the test asks whether this chunk starts at or
    // after the enclosing one's end: a parent ending at 500 and this tag at 500 give Pos 508, and
    // the level drops.
    while (level_ > 0 && in_.Pos() >= ends_[level_ - 1] + 8) {
        --level_;
        fell = true;
    }
    if (static_cast<std::size_t>(level_) >= ends_.size()) ends_.resize(level_ + 1);
    ends_[level_] = chunkEnd;
    // Without a climb the parent is the entity placed last; after one it is found by following the
    // last child from root_ down to depth level_ - 1.
    if (!fell) {
        parent_ = level_ == 0 ? nullptr : last_;
    } else if (level_ == 0) {
        parent_ = nullptr;
    } else {
        // For level 1 this is root_ itself; the walk stops early at an entity without children.
        parent_ = root_;
        for (int i = 1; i < level_ && parent_ && !parent_->child_list.empty(); ++i)
            parent_ = parent_->child_list.back();
    }
    // Keys after this node no longer go to an earlier bone.
    bone_ = nullptr;
    // Only read here: the entity is created by the next MESH or BONE chunk, or below.
    node_.name = in_.ReadString();
    node_.px = in_.ReadFloat(), node_.py = in_.ReadFloat(), node_.pz = in_.ReadFloat();
    node_.sx = in_.ReadFloat(), node_.sy = in_.ReadFloat(), node_.sz = in_.ReadFloat();
    // The rotation is stored w first.
    node_.qw = in_.ReadFloat(), node_.qx = in_.ReadFloat(), node_.qy = in_.ReadFloat(),
    node_.qz = in_.ReadFloat();
    const Tag next = in_.PeekTag();
    // A node followed directly by a child node or ANIM gets an empty mesh so it still exists;
    // before other tags nothing is placed and last_ keeps the previous entity.
    if (next == Tag::NODE || next == Tag::ANIM) {
        TMesh* empty = NewNodeMesh();
        // An animation directly after an empty node belongs to it.
        if (next == Tag::ANIM) mesh_ = empty;
    }
}

TMesh* Loader::NewNodeMesh() {
    auto* mesh = new TMesh;
    Place(mesh, false);
    mesh->Register();
    return mesh;
}

void Loader::Place(TEntity* ent, bool isBone) {
    const NodeValues& n = node_;
    ent->name = n.name;
    // Every position this reader stores has z negated, with matching sign changes on the
    // quaternion's w and z.
    ent->px = n.px, ent->py = n.py, ent->pz = -n.pz;
    // Bones take no scale, in neither their fields nor their matrix.
    if (!isBone) ent->sx = n.sx, ent->sy = n.sy, ent->sz = n.sz;
    // The same rotation as the matrix below, as angles.
    float pitch, yaw, roll;
    TQuaternion::QuatToEuler(-n.qw, n.qx, n.qy, -n.qz, pitch, yaw, roll);
    ent->rx = -pitch, ent->ry = yaw, ent->rz = roll;
    ent->qw = n.qw, ent->qx = n.qx, ent->qy = n.qy, ent->qz = n.qz;
    TMatrix own;
    TQuaternion::QuatToMat(-n.qw, n.qx, n.qy, -n.qz, own);
    own.grid[3][0] = n.px, own.grid[3][1] = n.py, own.grid[3][2] = -n.pz;
    if (!isBone) own.Scale(n.sx, n.sy, n.sz);

    TEntity* attachTo = nullptr;
    // Depth 0 nodes have no parent within the file.
    if (level_ > 0 && parent_) attachTo = parent_;
    // The first entity placed goes under the caller's parent, whatever its depth.
    if (!root_) {
        root_ = ent;
        attachTo = loader_parent_;
    }
    ent->AddParent(attachTo);
    ent->mat = own;
    // mat is the parent's matrix times own, except that a bone whose parent is not a bone keeps
    // its local matrix as mat.
    if (attachTo && (!isBone || dynamic_cast<TBone*>(attachTo))) {
        ent->mat = attachTo->mat;
        ent->mat.Multiply(own);
    }
    if (auto* bone = dynamic_cast<TBone*>(ent)) {
        bone->inv_mat = bone->mat.Inverse();
        bone->n_px = n.px, bone->n_py = n.py, bone->n_pz = -n.pz;
        bone->n_sx = n.sx, bone->n_sy = n.sy, bone->n_sz = n.sz;
        bone->n_rx = ent->rx, bone->n_ry = ent->ry, bone->n_rz = ent->rz;
        bone->n_qw = n.qw, bone->n_qx = n.qx, bone->n_qy = n.qy, bone->n_qz = n.qz;
        bone->kx = bone->n_px, bone->ky = bone->n_py, bone->kz = bone->n_pz;
        bone->kqw = -n.qw, bone->kqx = n.qx, bone->kqy = n.qy, bone->kqz = -n.qz;
        bone->mat2 = bone->mat;
    }
    // A NODE nested next attaches its entity here.
    last_ = ent;
}

void Loader::ReadMesh() {
    // Index into brushes_, with -1 or out of range meaning none; painting happens in ReadTris.
    mesh_brush_ = in_.ReadInt();
    auto* mesh = new TMesh;
    Place(mesh, false);
    mesh->Register();
    mesh_ = mesh;
    // The next TRIS always starts a new surface on this mesh.
    surf_ = nullptr;
}

void Loader::ReadVrts(std::size_t chunkEnd) {
    // A surface in progress is finished first: its vertices come from the
    // scratch surface that this chunk replaces.
    if (surf_) FinishSurface();
    vrts_flags_ = in_.ReadInt();
    int sets = in_.ReadInt();
    int coords = in_.ReadInt();
    // Negative counts read as zero.
    if (sets < 0) sets = 0;
    if (coords < 0) coords = 0;
    scratch_.ClearSurface();
    // Declared outside the loop and never set when the flags omit them, so such vertices get zero
    // normals, colours or second coordinates.
    float nx = 0, ny = 0, nz = 0, r = 0, g = 0, b = 0, a = 0;
    float uv[2][2] = {{0, 0}, {0, 0}};
    // Room for the records the chunk's size announces, never beyond the file.
    const std::uint64_t recordBytes =
        4 * (3 + (vrts_flags_ & 1 ? 3 : 0) + (vrts_flags_ & 2 ? 4 : 0) +
             static_cast<std::uint64_t>(sets) * static_cast<std::uint64_t>(coords));
    // Used only to reserve; LeftUntil stops at the file end, so a huge declared size cannot
    // reserve much. With normals, colours and 1 set of 2 coordinates a record is 4 * (3 + 3 + 4 +
    // 2) = 48 bytes.
    const auto expected = static_cast<std::size_t>(in_.LeftUntil(chunkEnd) / recordBytes);
    scratch_.vert_coords.reserve(expected * 3);
    scratch_.vert_norm.reserve(expected * 3);
    scratch_.vert_col.reserve(expected * 4);
    scratch_.vert_tex_coords0.reserve(expected * 2);
    scratch_.vert_tex_coords1.reserve(expected * 2);
    int count = 0;
    while (in_.MoreRecords()) {
        const float x = in_.ReadFloat(), y = in_.ReadFloat(), z = in_.ReadFloat();
        if (vrts_flags_ & 1) nx = in_.ReadFloat(), ny = in_.ReadFloat(), nz = in_.ReadFloat();
        if (vrts_flags_ & 2)
            r = in_.ReadFloat(), g = in_.ReadFloat(), b = in_.ReadFloat(), a = in_.ReadFloat();
        // Two coordinates of two sets are kept; the others are skipped, whatever
        // counts the chunk declares.
        const int keptSets = std::min(sets, 2), keptCoords = std::min(coords, 2);
        // With 3 sets of 4 coordinates, two sets each read 2 and skip 2, then one set of 4 is
        // skipped: 12 values in all.
        for (int s = 0; s < keptSets; ++s) {
            for (int k = 0; k < keptCoords; ++k)
                uv[s][k] = in_.ReadFloat();
            in_.SkipValues(static_cast<std::uint64_t>(coords - keptCoords));
        }
        in_.SkipValues(static_cast<std::uint64_t>(sets - keptSets) * static_cast<std::uint64_t>(coords));
        auto& c = scratch_.vert_coords;
        // z of position and normal is negated like node positions.
        c.push_back(x), c.push_back(y), c.push_back(-z);
        auto& n = scratch_.vert_norm;
        n.push_back(nx), n.push_back(ny), n.push_back(-nz);
        auto& col = scratch_.vert_col;
        col.push_back(r * 255.0f / 255.0f);
        col.push_back(g * 255.0f / 255.0f);
        col.push_back(b * 255.0f / 255.0f);
        col.push_back(a);
        scratch_.vert_tex_coords0.push_back(uv[0][0]), scratch_.vert_tex_coords0.push_back(uv[0][1]);
        scratch_.vert_tex_coords1.push_back(uv[1][0]), scratch_.vert_tex_coords1.push_back(uv[1][1]);
        ++count;
    }
    // Counts records begun before the end; one cut short by the file end still counts, its missing
    // values read as zero.
    scratch_.no_verts = count;
}

void Loader::ReadTris(std::size_t chunkEnd) {
    const int brush = in_.ReadInt();
    // Two TRIS chunks in a row with brush 2 fill one surface; brush 2 then brush 3 make two.
    const bool newSurface = last_tag_ != Tag::TRIS || brush != last_tris_brush_ || !surf_;
    // Without a mesh no surface is made and the triangles are read and dropped.
    if (newSurface && mesh_) {
        if (surf_) FinishSurface();
        // The vertices are copied from the scratch surface when it is finished,
        // only those its triangles use.
        surf_ = mesh_->CreateSurface();
        // The scratch vertex count bounds the indices FinishSurface accepts.
        surf_->no_verts = scratch_.no_verts;
        pending_.clear();
    }
    // One int per four bytes left in the chunk.
    if (surf_) pending_.reserve(pending_.size() + in_.LeftUntil(chunkEnd) / 4);
    while (in_.MoreRecords()) {
        const int v0 = in_.ReadInt(), v1 = in_.ReadInt(), v2 = in_.ReadInt();
        if (surf_) pending_.push_back(v0), pending_.push_back(v1), pending_.push_back(v2);
    }
    // The mesh brush is painted again by every TRIS chunk.
    if (mesh_ && mesh_brush_ >= 0 && mesh_brush_ < static_cast<int>(brushes_.size()))
        mesh_->PaintEntity(brushes_[mesh_brush_]);
    if (surf_ && brush >= 0 && brush < static_cast<int>(brushes_.size()))
        surf_->PaintSurface(brushes_[brush]);
    last_tris_brush_ = brush;
    // The surface stays open only if another TRIS follows and may continue it; normals are
    // computed when VRTS supplied none.
    if (in_.PeekTag() != Tag::TRIS && surf_) {
        FinishSurface();
        if (!(vrts_flags_ & 1) && mesh_) mesh_->UpdateNormals();
    }
}

// Trims the surface to the vertices its triangles use and stores the triangles.
// Triangles naming vertices that do not exist, or lying beyond the 65536
// vertices a surface can address, are left out.
void Loader::FinishSurface() {
    TSurface* s = surf_;
    // Cleared first, so later calls see no open surface.
    surf_ = nullptr;
    if (!s) return;
    const int nverts = s->no_verts;
    auto exists = [nverts](const int* t) {
        return t[0] >= 0 && t[1] >= 0 && t[2] >= 0 && t[0] < nverts && t[1] < nverts && t[2] < nverts;
    };
    const std::size_t corners = pending_.size() - pending_.size() % 3;
    // The lowest index of any valid triangle; it stays 1000000 only when none is valid, and then
    // no triangle is kept.
    int vmin = 1000000, vmax = 0;
    for (std::size_t i = 0; i < corners; i += 3) {
        const int* t = &pending_[i];
        if (exists(t)) vmin = std::min({vmin, t[0], t[1], t[2]});
    }
    s->tris.clear();
    s->no_tris = 0;
    s->tris.reserve(corners);
    for (std::size_t i = 0; i < corners; i += 3) {
        const int* t = &pending_[i];
        if (!exists(t)) continue;
        const int hi = std::max({t[0], t[1], t[2]});
        // Triangles reaching kMaxVerts or more above vmin are dropped so the rest fit in 16 bits.
        if (hi - vmin >= TSurface::kMaxVerts) continue;
        // Rebased to vmin and written in reverse, flipping the winding to match the negated z:
        // (10, 11, 12) with vmin 10 is stored as 2, 1, 0.
        s->tris.push_back(static_cast<std::uint16_t>(t[2] - vmin));
        s->tris.push_back(static_cast<std::uint16_t>(t[1] - vmin));
        s->tris.push_back(static_cast<std::uint16_t>(t[0] - vmin));
        ++s->no_tris;
        // Taken only from kept triangles, so dropped ones widen no range.
        vmax = std::max(vmax, hi);
    }
    pending_.clear();
    // A surface left without triangles stays in the mesh but is emptied.
    if (s->no_tris == 0) {
        s->ClearSurface();
        return;
    }
    s->vmin = vmin;
    s->vmax = vmax;
    // The vertices vmin .. vmax (the indices are already relative).
    const int count = vmax - vmin + 1;
    auto take = [&](std::vector<float>& to, const std::vector<float>& from, int per) {
        to.assign(from.begin() + static_cast<long>(vmin) * per,
                  from.begin() + static_cast<long>(vmin + count) * per);
    };
    take(s->vert_coords, scratch_.vert_coords, 3);
    take(s->vert_norm, scratch_.vert_norm, 3);
    take(s->vert_col, scratch_.vert_col, 4);
    take(s->vert_tex_coords0, scratch_.vert_tex_coords0, 2);
    take(s->vert_tex_coords1, scratch_.vert_tex_coords1, 2);
    s->no_verts = count;
    s->reset_vbo = -1;
    ++s->geom_version;
}

void Loader::ReadAnim() {
    in_.ReadInt();  // flags
    const int frames = in_.ReadInt();
    in_.ReadFloat();  // frames per second
    // Without a mesh the chunk is read and ignored.
    if (!mesh_) return;
    mesh_->anim = 1;
    mesh_->anim_seqs_first[0] = 0;
    // Clamped to 0..kMaxFrames, so 100000 frames become 65536.
    mesh_->anim_seqs_last[0] = std::clamp(frames, 0, TModel::kMaxFrames);
    mesh_->MakeAnimSurfaces();
}

void Loader::ReadBone() {
    // A bone still open, waiting for KEYS, is completed before the next one.
    if (!bone_done_) FinishBone();
    auto* bone = new TBone;
    Place(bone, true);
    // The key table is sized by the mesh's animation length, 0 without a mesh.
    bone->keys = std::make_shared<TAnimationKeys>(mesh_ ? mesh_->anim_seqs_last[0] : 0);
    bone_ = bone;
    bone_done_ = false;
    // 1-based, counting bones already added; this bone is added only in FinishBone, so with two
    // added it gets 3. Without a mesh it is 0.
    const int boneNo = mesh_ ? static_cast<int>(mesh_->bones.size()) + 1 : 0;
    while (in_.MoreRecords()) {
        const int vertex = in_.ReadInt();
        const float weight = in_.ReadFloat();
        if (!mesh_) continue;
        for (const SurfaceRef& a : mesh_->anim_surf_list) {
            // The vertex number is in VRTS order, matched against each animated surface's
            // vmin..vmax range, then rebased like the triangle indices.
            if (vertex < a->vmin || vertex > a->vmax) continue;
            const int v = vertex - a->vmin;
            if (v >= a->no_verts || static_cast<std::size_t>(v) >= a->vert_bone1_no.size()) continue;
            int* bones[4] = {&a->vert_bone1_no[v], &a->vert_bone2_no[v], &a->vert_bone3_no[v],
                             &a->vert_bone4_no[v]};
            float* weights[4] = {&a->vert_weight1[v], &a->vert_weight2[v], &a->vert_weight3[v],
                                 &a->vert_weight4[v]};
            // Keeps the four largest weights in descending order: [0.6, 0.3, 0, 0] plus 0.5 gives
            // [0.6, 0.5, 0.3, 0], dropping the smallest; a weight not greater than any stored one
            // is ignored.
            for (int slot = 0; slot < 4; ++slot) {
                if (!(weight > *weights[slot])) continue;
                for (int k = 3; k > slot; --k) {
                    *bones[k] = *bones[k - 1];
                    *weights[k] = *weights[k - 1];
                }
                *bones[slot] = boneNo;
                *weights[slot] = weight;
                break;
            }
        }
    }
    // A following KEYS chunk keeps the bone open and completes it later.
    if (in_.PeekTag() != Tag::KEYS) FinishBone();
}

void Loader::ReadKeys() {
    // Bit 1 position, bit 2 scale, bit 4 rotation; all records of the chunk carry the same fields.
    const int flags = in_.ReadInt();
    while (in_.MoreRecords()) {
        const int frame = in_.ReadInt();
        float p[3] = {0, 0, 0}, s[3] = {1, 1, 1}, q[4] = {1, 0, 0, 0};
        if (flags & 1)
            for (float& v : p)
                v = in_.ReadFloat();
        if (flags & 2)
            for (float& v : s)
                v = in_.ReadFloat();
        if (flags & 4)
            for (float& v : q)
                v = in_.ReadFloat();
        // Records are consumed even without a bone, so the stream stays aligned.
        if (!bone_) continue;
        TAnimationKeys& k = *bone_->keys;
        // Frames outside 0..frames are dropped; a frame equal to frames is kept.
        if (frame < 0 || frame > k.frames) continue;
        // Flags accumulate, so several KEYS chunks can fill different fields of one frame.
        k.flags[frame] |= flags & 7;
        // Same sign changes as Place: z of position, w and z of the quaternion.
        if (flags & 1) k.px[frame] = p[0], k.py[frame] = p[1], k.pz[frame] = -p[2];
        if (flags & 2) k.sx[frame] = s[0], k.sy[frame] = s[1], k.sz[frame] = s[2];
        if (flags & 4) k.qw[frame] = -q[0], k.qx[frame] = q[1], k.qy[frame] = q[2], k.qz[frame] = -q[3];
    }
    // The last of consecutive KEYS chunks completes the bone.
    if (in_.PeekTag() != Tag::KEYS && !bone_done_) FinishBone();
}

void Loader::FinishBone() {
    // Marked done even without a bone, so Run's end check and ReadBone skip it.
    bone_done_ = true;
    if (!bone_) return;
    bone_->Register();
    if (mesh_) mesh_->AddBone(bone_);
}

void Loader::ReadTexs() {
    while (in_.MoreRecords()) {
        const std::string file = in_.ReadString();
        const int flags = in_.ReadInt();
        const int blend = in_.ReadInt();
        const float x = in_.ReadFloat(), y = in_.ReadFloat();
        const float sx = in_.ReadFloat(), sy = in_.ReadFloat();
        const float rot = in_.ReadFloat();
        auto prepared = std::make_shared<TTexture>();
        prepared->blend = blend;
        // Flag 65536 selects the second coordinate set and is removed before LoadTexture.
        prepared->coords = (flags & 65536) ? 1 : 0;
        prepared->u_pos = x, prepared->v_pos = y;
        prepared->u_scale = sx, prepared->v_scale = sy;
        // Radians to degrees.
        prepared->angle = rot * 57.29577951308232f;
        // A texture's position in textures_ is the index BRUS records use.
        textures_.push_back(LoadTexture(file, flags & ~65536, prepared));
    }
}

void Loader::ReadBrus() {
    // The number of texture slots in every brush record of this chunk.
    const int n = in_.ReadInt();
    while (in_.MoreRecords()) {
        TBrush b;
        b.name = in_.ReadString();
        b.red = in_.ReadFloat(), b.green = in_.ReadFloat(), b.blue = in_.ReadFloat();
        b.alpha = in_.ReadFloat();
        b.shine = in_.ReadFloat();
        b.blend = in_.ReadInt();
        b.fx = in_.ReadInt();
        // At most eight are read; a negative count reads none.
        b.no_texs = std::clamp(n, 0, 8);
        // Eight layers are kept; the other texture numbers are skipped.
        for (int i = 0; i < b.no_texs; ++i) {
            const int id = in_.ReadInt();
            // An index outside textures_ leaves that layer as a fresh TBrush has it.
            if (id >= 0 && id < static_cast<int>(textures_.size())) b.tex[i] = textures_[id];
        }
        // n = 10 reads 8 ids and skips 2.
        if (n > b.no_texs) in_.SkipValues(static_cast<std::uint64_t>(n - b.no_texs));
        // A brush's position is the index MESH and TRIS use.
        brushes_.push_back(b);
    }
}

}  // namespace

void TModel::SetFatalHandler(FatalHandler handler) {
    Handler() = std::move(handler);
}

void TModel::Fatal(const std::string& message) {
    // When a handler returns, Fatal returns too and LoadAnimB3D gives back nullptr.
    if (Handler()) {
        Handler()(message);
        return;
    }
    Log(message);
    std::exit(1);
}

TMesh* TModel::LoadAnimB3D(const std::string& file, TEntity* parent) {
    std::ifstream f(file, std::ios::binary);
    if (!f) {
        Fatal("File not found");
        return nullptr;
    }
    // The whole file in one read of the size it has, then anything beyond it.
    std::error_code ec;
    // If the size cannot be read the buffer starts empty and the loop below reads everything.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    std::string bytes(ec ? 0 : static_cast<std::size_t>(size), '\0');
    const std::streamsize got = f.rdbuf()->sgetn(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Shrinks to what was read when the file is shorter than reported.
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(got, 0)));
    char block[16384];
    // Keeps reading past the reported size, for a file that grew or whose size was unknown.
    for (std::streamsize n; (n = f.rdbuf()->sgetn(block, sizeof block)) > 0;)
        bytes.append(block, static_cast<std::size_t>(n));
    Stream in(std::move(bytes));
    // The tag and the size are read together and the size is not used.
    const int tag = in.ReadInt();
    in.ReadInt();
    if (std::memcmp(&tag, "BB3D", 4) != 0) {
        Fatal("Invalid b3d file");
        return nullptr;
    }
    const int version = in.ReadInt();
    // Integer division truncates, so any version from -99 to 99 passes and 100 fails.
    if (version / 100 != 0) {
        Fatal("Invalid b3d file version");
        return nullptr;
    }
    // Set up only after the header checks and restored when this function returns, after Run.
    FolderGuard folder(std::filesystem::path(file).parent_path());
    Loader loader(in, parent);
    return loader.Run();
}
