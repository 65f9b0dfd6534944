// b3d and render: a loaded model summarised as JSON, or rendered headless into a PNG.
#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "Commands.h"
#include "engine3d/Entity.h"
#include "platform/Graphics.h"
#include "platform/Pixmap.h"

namespace {

// Model-reader failures become exceptions for the length of one command.
class ThrowingReader {
  public:
    // Installing the handler here and clearing it in the destructor turns any fatal report from
    // the model reader into a std::runtime_error for the guard's lifetime, and removes the handler
    // again even when that exception unwinds the scope.
    ThrowingReader() {
        TModel::SetFatalHandler([](const std::string& m) { throw std::runtime_error(m); });
    }
    ~ThrowingReader() { TModel::SetFatalHandler(nullptr); }
};

// Visits the entity, then each child depth-first in child_list order, so a parent is always seen
// before its children.
void Walk(TEntity* e, const std::function<void(TEntity*)>& f) {
    f(e);
    for (TEntity* c : e->child_list)
        Walk(c, f);
}

// The reader guard covers only the load; a fatal reader message is printed to standard error and
// nullptr is returned, which both commands turn into kExitFileMissing.
TMesh* LoadModel(const std::string& path) {
    ThrowingReader reader;
    try {
        return TModel::LoadAnimB3D(path);
    } catch (const std::runtime_error& e) {
        std::cerr << e.what() << "\n";
        return nullptr;
    }
}

}  // namespace

// b3d FILE: {"entities": [{"name", "class", "parent" (name or null), "surfaces": [{"verts",
// "tris", "brush"}]}], "bones": count, "frames": frame count}. A load error prints its message.
int cmdB3d(const ToolArgs& args) {
    if (args.size() != 1) {
        std::cerr << "usage: b3d FILE\n";
        return kExitUsage;
    }
    TMesh* root = LoadModel(args[0]);
    if (!root) return kExitFileMissing;
    nlohmann::json entities = nlohmann::json::array();
    int bones = 0, frames = 0;
    bool animated = false;
    Walk(root, [&](TEntity* e) {
        nlohmann::json j;
        j["name"] = e->name;
        j["class"] = e->class_name;
        // The loaded root always reports a null parent, so the listing starts at the model itself.
        j["parent"] = e == root || !e->parent ? nlohmann::json(nullptr) : nlohmann::json(e->parent->name);
        j["surfaces"] = nlohmann::json::array();
        if (auto* m = dynamic_cast<TMesh*>(e)) {
            for (const SurfaceRef& s : m->surf_list)
                j["surfaces"].push_back(
                    {{"verts", s->no_verts}, {"tris", s->no_tris}, {"brush", s->brush.name}});
            // Bone counts are summed over every mesh in the tree.
            bones += m->no_bones;
            // Only the first animated mesh in walk order sets frames, from the last frame of its
            // first sequence; later animated meshes leave it unchanged.
            if (m->anim == 1 && !animated) {
                animated = true;
                frames = m->anim_seqs_last[0];
            }
        }
        entities.push_back(j);
    });
    nlohmann::json out;
    out["entities"] = entities;
    out["bones"] = bones;
    out["frames"] = frames;
    // The replace handler substitutes invalid UTF-8 in names instead of letting dump throw.
    std::cout << out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    // The whole loaded tree is freed only after the JSON is written.
    root->FreeEntity();
    return kExitOk;
}

// render FILE OUT.png [--frame F] [--yaw DEG] [--texture PNG] [--size WxH]: the model lit as the
// game lights its scenes, framed to its posed bounds.
int cmdRender(const ToolArgs& args) {
    const char* usage = "usage: render FILE OUT.png [--frame F] [--yaw DEG] [--texture PNG] [--size WxH]\n";
    if (args.size() < 2) {
        std::cerr << usage;
        return kExitUsage;
    }
    float frame = 0, yaw = 0;
    int width = 800, height = 600;
    std::string texture;
    // Options are read as flag and value pairs after FILE and OUT.png; a flag with no value, an
    // unknown flag or an unparsable value prints usage. For example "--size 640x480" gives 640 by
    // 480, while "--size 640" (no 'x') and "--size 0x10" (below 1) are both rejected.
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (i + 1 >= args.size()) {
            std::cerr << usage;
            return kExitUsage;
        }
        const std::string& v = args[++i];
        try {
            if (a == "--frame") {
                frame = std::stof(v);
            } else if (a == "--yaw") {
                yaw = std::stof(v);
            } else if (a == "--texture") {
                texture = v;
            } else if (a == "--size") {
                const auto x = v.find('x');
                if (x == std::string::npos) throw std::invalid_argument(v);
                width = std::stoi(v.substr(0, x));
                height = std::stoi(v.substr(x + 1));
                if (width < 1 || height < 1 || width > 8192 || height > 8192) throw std::out_of_range(v);
            } else {
                throw std::invalid_argument(a);
            }
        } catch (const std::exception&) {
            std::cerr << usage;
            return kExitUsage;
        }
    }

    SetHeadless(true);
    if (!TGlobal::Graphics3D(width, height, 0, 2, 60)) {
        std::cerr << "render: no graphics mode\n";
        return kExitFileMissing;
    }
    TMesh* root = LoadModel(args[0]);
    if (!root) return kExitFileMissing;
    TextureRef tex;
    if (!texture.empty()) {
        tex = LoadTexture(texture, 1);
        if (!tex) {
            std::cerr << "render: cannot read " << texture << "\n";
            return kExitFileMissing;
        }
    }
    Walk(root, [&](TEntity* e) {
        auto* m = dynamic_cast<TMesh*>(e);
        if (!m) return;
        // Every mesh in the tree gets the texture and is posed at the requested frame, not only
        // the root.
        if (tex) m->EntityTexture(tex);
        if (m->anim == 1) m->SetAnimTime(frame);
    });
    RotateEntity(root, 0, yaw, 0);
    if (root->anim == 1) root->SetAnimTime(frame);

    // World bounds of every drawn vertex (the posed ones for skinned meshes).
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    Walk(root, [&](TEntity* e) {
        auto* m = dynamic_cast<TMesh*>(e);
        if (!m) return;
        for (std::size_t i = 0; i < m->surf_list.size(); ++i) {
            const TSurface* s = m->surf_list[i].get();
            if (m->anim_render && i < m->anim_surf_list.size()) s = m->anim_surf_list[i].get();
            for (int v = 0; v < s->no_verts; ++v) {
                float p[3];
                m->mat.TransformPoint(s->vert_coords[v * 3], s->vert_coords[v * 3 + 1],
                                      s->vert_coords[v * 3 + 2], p[0], p[1], p[2]);
                p[2] = -p[2];
                for (int k = 0; k < 3; ++k)
                    lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
            }
        }
    });
    // When no vertex was seen, lo is still above hi, so the bounds fall back to the cube from -1
    // to 1.
    if (lo[0] > hi[0]) {
        for (int k = 0; k < 3; ++k)
            lo[k] = -1, hi[k] = 1;
    }
    const float cx = (lo[0] + hi[0]) / 2, cy = (lo[1] + hi[1]) / 2, cz = (lo[2] + hi[2]) / 2;
    // The largest extent sets the whole framing, and the 1e-3 floor keeps a flat or single-point
    // model from giving a zero near plane. For example, extents 2, 4 and 1 give size 4, a range of
    // 0.2 to 80, and a camera 6.4 back and 1.4 above the centre.
    const float size = std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2], 1e-3f});

    TCamera* cam = CreateCamera();
    CameraClsColor(cam, 96, 104, 112);
    CameraRange(cam, size * 0.05f, size * 20);
    PositionEntity(cam, cx, cy + size * 0.35f, cz - size * 1.6f);
    TPivot* target = CreatePivot();
    PositionEntity(target, cx, cy, cz);
    // The camera is aimed through a pivot placed at the bounds' centre.
    PointEntity(cam, target);
    AmbientLight(140, 140, 140);
    TLight* key = CreateLight(1);
    // A light that cannot be created is skipped, and the render goes ahead without it.
    if (key) RotateEntity(key, 60, -90, 0);
    TLight* fill = CreateLight(1);
    if (fill) RotateEntity(fill, 0, 90, 0);

    Cls();
    // The world is rendered outside plain 2D mode, and the grab then reads the frame at the
    // requested size.
    EndPlain2D();
    RenderWorld();
    BeginPlain2D();
    PixmapRef shot = GrabPixmap(0, 0, width, height);
    const bool saved = shot && SavePixmapPNG(*shot, args[1]);
    TGlobal::ClearWorld(1, 1, 1);
    if (!saved) {
        std::cerr << "render: cannot write " << args[1] << "\n";
        return kExitFileMissing;
    }
    return kExitOk;
}
