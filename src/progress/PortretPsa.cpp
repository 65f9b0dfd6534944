#include "progress/PortretPsa.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dog/DogOnScreen.h"
#include "engine3d/Camera.h"
#include "engine3d/Entity.h"
#include "engine3d/Global.h"
#include "engine3d/Mesh.h"
#include "frame/Frame.h"
#include "platform/Graphics.h"
#include "platform/Pixmap.h"

TPortretyPsow portretyPsow;

namespace {
constexpr float kRad = 180.0f / 3.14159265358979f;
// The model's yaw at which it faces a camera looking along +z (at 0 it looks to
// the right, at 90 away), and how far it turns from there to show its side.
constexpr float kPrzodem = 270;
constexpr float kTrzyCzwarte = 40;

// Portrait colours: the badge (cream), its rim (honey wood) and the rim's line (dark wood).
constexpr int kTlo[3] = {246, 231, 200};
constexpr int kObwodka[3] = {201, 139, 75};
constexpr int kLinia[3] = {107, 66, 38};

bool isInside(const TEntity* e, const TEntity* root) {
    for (; e; e = e->GetParent())
        if (e == root) return true;
    return false;
}

std::uint32_t argb(float a, float r, float g, float b) {
    const auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
    return byte(a) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b);
}

// The square around what differs from the background, with a margin; the whole
// picture when nothing does.
void contentSquare(const TPixmap& pm, int& x0, int& y0, int& side) {
    const std::uint32_t bg = pm.ReadPixel(0, 0) & 0xFFFFFF;
    int lx = pm.width(), ly = pm.height(), hx = -1, hy = -1;
    for (int y = 0; y < pm.height(); ++y)
        for (int x = 0; x < pm.width(); ++x)
            if ((pm.ReadPixel(x, y) & 0xFFFFFF) != bg) {
                lx = std::min(lx, x);
                hx = std::max(hx, x);
                ly = std::min(ly, y);
                hy = std::max(hy, y);
            }
    if (hx < 0) {
        x0 = y0 = 0;
        side = pm.width();
        return;
    }
    // The badge is round: the square leaves room for the rim around the corners of the dog.
    side = std::min(pm.width(), static_cast<int>(std::max(hx - lx, hy - ly) * 1.3f) + 2);
    x0 = std::clamp((lx + hx) / 2 - side / 2, 0, pm.width() - side);
    y0 = std::clamp((ly + hy) / 2 - side / 2, 0, pm.height() - side);
}

// The picture cut to a round badge: a wooden rim with a soft dark line outside,
// gentle shade towards the lower right, clear outside the circle.
void badge(TPixmap& pm) {
    const float r = pm.width() / 2.0f;
    for (int y = 0; y < pm.height(); ++y)
        for (int x = 0; x < pm.width(); ++x) {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            const float d = std::sqrt(dx * dx + dy * dy);
            const std::uint32_t p = pm.ReadPixel(x, y);
            float c[3] = {static_cast<float>(p >> 16 & 255), static_cast<float>(p >> 8 & 255),
                          static_cast<float>(p & 255)};
            const float shade = 1.0f - 0.08f * std::clamp((dx + dy) / (2 * r), -1.0f, 1.0f);
            for (float& v : c)
                v *= shade;
            // Rim from r - 3.5 outwards, its outer pixel the dark line.
            const float rim = std::clamp(d - (r - 3.5f), 0.0f, 1.0f);
            const float line = std::clamp(d - (r - 1.5f), 0.0f, 1.0f);
            for (int i = 0; i < 3; ++i) {
                c[i] = c[i] * (1 - rim) + kObwodka[i] * rim;
                c[i] = c[i] * (1 - line) + kLinia[i] * line;
            }
            const float a = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
            pm.WritePixel(x, y, argb(a * 255, c[0], c[1], c[2]));
        }
}

// Renders the breed's model alone into the top-left corner of the frame and reads it back.
PixmapRef renderBreed(const TDogRase& rase, int size) {
    TEntity* model = rase.mesh->CopyEntity(nullptr);
    if (auto tex = rase.getTexture(0)) model->EntityTexture(tex);
    model->ShowEntity();
    if (rase._dogMesh)
        if (auto a = rase._dogMesh->getAnimByID("oddychanie")) model->SetAnimTime(a->startTime, 0);
    model->PositionEntity(0, 0, 0);
    model->RotateEntity(0, kPrzodem - kTrzyCzwarte, 0);

    // The model's box in the world, to fit the camera around it.
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    if (auto* mesh = dynamic_cast<TMesh*>(model)) {
        mesh->GetBounds();
        for (int i = 0; i < 8; ++i) {
            TFormPoint(i & 1 ? mesh->max_x : mesh->min_x, i & 2 ? mesh->max_y : mesh->min_y,
                       i & 4 ? mesh->max_z : mesh->min_z, mesh, nullptr);
            const float p[3] = {TFormedX(), TFormedY(), TFormedZ()};
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], p[k]);
                hi[k] = std::max(hi[k], p[k]);
            }
        }
    }
    if (lo[0] > hi[0]) {
        model->FreeEntity();
        return nullptr;
    }

    // Everything else out of sight while the picture is taken.
    std::vector<TEntity*> hidden;
    for (TEntity* e : TGlobal::entity_list)
        if (!e->hide && !isInside(e, model) &&
            (e->class_name == "Mesh" || e->class_name == "Sprite" || e->class_name == "Camera")) {
            e->HideEntity();
            hidden.push_back(e);
        }

    // A level camera with a narrow view, as near as the box allows with a margin.
    constexpr float kZoom = 2.4f;
    constexpr float kFill = 0.86f;
    const float px = (lo[0] + hi[0]) / 2, py = (lo[1] + hi[1]) / 2;
    float pz = 1e9f;
    for (int i = 0; i < 8; ++i) {
        const float x = i & 1 ? hi[0] : lo[0], y = i & 2 ? hi[1] : lo[1], z = i & 4 ? hi[2] : lo[2];
        pz = std::min(pz, z - std::max(std::fabs(x - px), std::fabs(y - py)) * kZoom / kFill);
    }
    TCamera* camera = CreateCamera();
    camera->CameraViewport(0, 0, size, size);
    camera->CameraClsMode(1, 1);
    camera->CameraClsColor(kTlo[0], kTlo[1], kTlo[2]);
    camera->CameraRange(1, 20000);
    camera->CameraZoom(kZoom);
    camera->PositionEntity(px, py, pz);
    camera->RotateEntity(0, 0, 0);

    PixmapRef shot;
    {
        TDrawingForCapture drawn;
        renderWorldPass();
        shot = GrabPixmap(0, 0, size, size);
    }

    camera->FreeEntity();
    model->FreeEntity();
    for (TEntity* e : hidden)
        e->ShowEntity();
    return shot;
}

}  // namespace

float yawTrzyCzwarte(float x, float z, float camX, float camZ, bool wPrawo) {
    // Off the axis of the view the model turns with the line of sight, so every
    // dog shows the same side.
    const float sight = std::atan2(x - camX, z - camZ) * kRad;
    return kPrzodem + (wPrawo ? kTrzyCzwarte : -kTrzyCzwarte) - sight;
}

float odwrotOdKamery(float yaw, float x, float z, float camX, float camZ) {
    const float facing = yawTrzyCzwarte(x, z, camX, camZ) + kTrzyCzwarte;
    const float d = std::fmod(std::fabs(yaw - facing), 360.0f);
    return d > 180 ? 360 - d : d;
}

float modelFloorOffset(TEntity* model) {
    auto* mesh = dynamic_cast<TMesh*>(model);
    if (!mesh) return 0;
    mesh->GetBounds();
    return -mesh->min_y;
}

bool modelScreenBox(TEntity* model, TCamera* camera, int& x1, int& y1, int& x2, int& y2) {
    float lx, ly, hx, hy;
    if (!projectedBounds(model, camera, lx, ly, hx, hy)) return false;
    x1 = static_cast<int>(std::floor(lx));
    y1 = static_cast<int>(std::floor(ly));
    x2 = static_cast<int>(std::ceil(hx));
    y2 = static_cast<int>(std::ceil(hy));
    return x2 > x1 && y2 > y1 && x2 > 0 && x1 < 800 && y2 > 0 && y1 < 600;
}

ImageRef TPortretyPsow::portret(const DogRaseRef& rase) {
    if (!rase) return nullptr;
    for (const auto& e : portrety_)
        if (e.id == rase->id) return e.img;
    ImageRef img;
    if (rase->mesh) {
        // Rendered large, cut to the dog and scaled down in halves: smooth edges
        // without multisampling.
        if (PixmapRef shot = renderBreed(*rase, kSize * 6)) {
            int x0 = 0, y0 = 0, side = 0;
            contentSquare(*shot, x0, y0, side);
            TPixmap cut(side, side);
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x)
                    cut.WritePixel(x, y, shot->ReadPixel(x0 + x, y0 + y));
            PixmapRef half = ResizePixmap(cut, kSize * 2, kSize * 2);
            PixmapRef small = half ? ResizePixmap(*half, kSize, kSize) : nullptr;
            if (small) {
                badge(*small);
                img = LoadImage(*small);
            }
        }
    }
    portrety_.push_back({rase->id, img});
    return img;
}

void TPortretyPsow::clear() {
    portrety_.clear();
}
