#include "Props.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "DogMath.h"
#include "DogModel.h"
#include "engine3d/B3DWriter.h"

namespace content::dog {

namespace {

// A static model of a few surfaces, one per brush.
class PropBuilder {
  public:
    explicit PropBuilder(int brushes) : tris_(brushes) {
        for (int b = 0; b < brushes; ++b)
            tris_[b].brush = b;
    }
    int vertex(const Vec3& p, const Vec3& n, double u = 0, double v = 0) {
        TB3DVertex out;
        out.x = static_cast<float>(p.x);
        out.y = static_cast<float>(p.y);
        out.z = static_cast<float>(p.z);
        const Vec3 nn = normalize(n);
        out.nx = static_cast<float>(nn.x);
        out.ny = static_cast<float>(nn.y);
        out.nz = static_cast<float>(nn.z);
        out.u0 = static_cast<float>(u);
        out.v0 = static_cast<float>(v);
        verts_.push_back(out);
        return static_cast<int>(verts_.size()) - 1;
    }
    // Counter-clockwise seen from outside, as the file stores them.
    void triangle(int brush, int a, int b, int c) { tris_[brush].triangles.push_back({a, b, c}); }

    // A surface of revolution about `axis` through `origin`: profile points are (distance along
    // the axis, radius); the ends close on the axis when their radius is 0.
    void lathe(int brush, const Vec3& origin, const Vec3& axis,
               const std::vector<std::pair<double, double>>& profile, int segments, double vScale = 1) {
        const Vec3 ax = normalize(axis);
        const Vec3 side =
            normalize(std::fabs(ax.y) < 0.9 ? cross(ax, Vec3(0, 1, 0)) : cross(ax, Vec3(1, 0, 0)));
        const Vec3 up = cross(side, ax);
        const int rows = static_cast<int>(profile.size());
        std::vector<int> first(rows);
        for (int i = 0; i < rows; ++i) {
            // Normal from the profile's slope.
            const auto& prev = profile[std::max(0, i - 1)];
            const auto& next = profile[std::min(rows - 1, i + 1)];
            const double dAlong = next.first - prev.first, dRadius = next.second - prev.second;
            first[i] = static_cast<int>(verts_.size());
            for (int k = 0; k <= segments; ++k) {
                const double a = 2 * kPi * k / segments;
                const Vec3 radial = side * std::cos(a) + up * std::sin(a);
                const Vec3 p = origin + ax * profile[i].first + radial * profile[i].second;
                const Vec3 n = radial * dAlong - ax * dRadius;
                vertex(p, length(n) > 1e-9 ? n : (i == 0 ? -ax : ax), static_cast<double>(k) / segments,
                       vScale * i / (rows - 1));
            }
        }
        for (int i = 0; i + 1 < rows; ++i)
            for (int k = 0; k < segments; ++k) {
                const int a = first[i] + k, b = first[i] + k + 1, c = first[i + 1] + k,
                          d = first[i + 1] + k + 1;
                triangle(brush, a, c, d);
                triangle(brush, a, d, b);
            }
    }

    void sphere(int brush, const Vec3& centre, double r, int segments = 14, double squashY = 1) {
        std::vector<std::pair<double, double>> profile;
        const int rings = segments / 2 + 1;
        for (int i = 0; i <= rings; ++i) {
            const double t = kPi * i / rings;
            profile.push_back({-r * std::cos(t) * squashY, r * std::sin(t)});
        }
        lathe(brush, centre, Vec3(0, 1, 0), profile, segments);
    }

    // A tube along a path, its colour alternating between two brushes every `band` points.
    // Each band has its own rings, the bands of one brush first, so a surface's vertices stay
    // together in the file.
    void tube(int brushA, int brushB, const std::vector<Vec3>& path, double r, int segments, int band) {
        // One frame per path point, carried along the path so the rope does not twist at random.
        std::vector<Vec3> sides(path.size()), ups(path.size());
        Vec3 ref(0, 1, 0);
        for (size_t i = 0; i < path.size(); ++i) {
            const Vec3 dir =
                normalize((i + 1 < path.size() ? path[i + 1] : path[i]) - (i > 0 ? path[i - 1] : path[i]));
            sides[i] = normalize(cross(dir, ref));
            ups[i] = cross(sides[i], dir);
            ref = ups[i];
        }
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t from = 0; from + 1 < path.size(); from += band) {
                const int brush = (static_cast<int>(from) / band) % 2 == 0 ? brushA : brushB;
                if ((brush == brushA) != (pass == 0)) continue;
                const size_t to = std::min(path.size() - 1, from + band);
                std::vector<int> first;
                for (size_t i = from; i <= to; ++i) {
                    first.push_back(static_cast<int>(verts_.size()));
                    for (int k = 0; k <= segments; ++k) {
                        const double a =
                            2 * kPi * k / segments + 0.5 * static_cast<double>(i);  // the strands twist
                        const Vec3 radial = sides[i] * std::cos(a) + ups[i] * std::sin(a);
                        vertex(path[i] + radial * r, radial, static_cast<double>(k) / segments,
                               static_cast<double>(i) / path.size());
                    }
                }
                for (size_t i = 0; i + 1 < first.size(); ++i)
                    for (int k = 0; k < segments; ++k) {
                        const int a = first[i] + k, b = first[i] + k + 1, c = first[i + 1] + k,
                                  d = first[i + 1] + k + 1;
                        triangle(brush, a, c, d);
                        triangle(brush, a, d, b);
                    }
            }
        }
    }

    std::string write(const std::vector<TB3DBrush>& brushes, const std::vector<TB3DTexture>& textures,
                      const std::string& name) const {
        TB3DModel model;
        model.textures = textures;
        model.brushes = brushes;
        TB3DNode root;
        root.name = name;
        TB3DMesh mesh;
        mesh.vertex_flags = 1;
        mesh.vertices = verts_;
        for (const TB3DTris& t : tris_)
            if (!t.triangles.empty()) mesh.tris.push_back(t);
        root.mesh = std::move(mesh);
        model.nodes.push_back(std::move(root));
        return TB3DWriter::Write(model);
    }

  private:
    std::vector<TB3DVertex> verts_;
    std::vector<TB3DTris> tris_;
};

TB3DBrush brush(const std::string& name, double r, double g, double b, double shine = 0.1, int texture = -1) {
    TB3DBrush out;
    out.name = name;
    out.red = static_cast<float>(r);
    out.green = static_cast<float>(g);
    out.blue = static_cast<float>(b);
    out.shininess = static_cast<float>(shine);
    out.textures = {texture};
    return out;
}

// The carry point in the model files' units and axes (their origin is above the ground).
Vec3 carry() {
    return (kCarryPoint - Vec3(0, kOriginHeight, 0)) * kUnit;
}

}  // namespace

std::string shadowModel() {
    // Long enough for a medium dog at the scale the house gives it; the picture fades out
    // well inside the quad's edges.
    PropBuilder p(1);
    const double halfL = 420, halfW = 200, y = 0.5;
    const int a = p.vertex({-halfL, y, -halfW}, {0, 1, 0}, 0, 0);
    const int b = p.vertex({halfL, y, -halfW}, {0, 1, 0}, 1, 0);
    const int c = p.vertex({halfL, y, halfW}, {0, 1, 0}, 1, 1);
    const int d = p.vertex({-halfL, y, halfW}, {0, 1, 0}, 0, 1);
    p.triangle(0, a, c, b);
    p.triangle(0, a, d, c);
    TB3DBrush shade = brush("cien", 1, 1, 1, 0);
    shade.blend = 1;        // alpha: the picture's alpha says how dark the ground gets
    shade.fx = 1 | 8 | 32;  // no lighting, no fog, always blended
    return p.write({shade}, {}, "cien");
}

Raster shadowTexture() {
    const int w = 256, h = 128;
    Raster out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = (x + 0.5 - w / 2.0) / (w * 0.42), dy = (y + 0.5 - h / 2.0) / (h * 0.4);
            const double r = std::sqrt(dx * dx + dy * dy);
            const double dark = 0.5 * (1 - smoothstep(0.1, 1.0, r));
            std::uint8_t* px = out.at(x, y);
            // A warm dark brown, more or less transparent.
            px[0] = 60;
            px[1] = 42;
            px[2] = 30;
            px[3] = static_cast<std::uint8_t>(std::lround(255 * dark));
        }
    return out;
}

std::string toyModel(const std::string& kind) {
    const Vec3 c = carry();
    if (kind == "pilka") {
        PropBuilder p(1);
        p.sphere(0, c + Vec3(24, -16, 0), 42, 16);
        TB3DTexture tex;
        tex.file = "pilka_gum.png";
        tex.flags = 1;
        return p.write({brush("pilka", 1, 1, 1, 0.4, 0)}, {tex}, "pilka");
    }
    if (kind == "frisbee") {
        // Held by the rim, the disc lying forwards of the mouth and tipped down a little.
        PropBuilder p(2);
        const Vec3 centre = c + Vec3(78, -10, 0);
        const Vec3 axis = normalize(Vec3(-0.25, 1, 0));
        p.lathe(0, centre, axis, {{10, 0}, {10, 40}, {8, 64}, {4, 78}, {-4, 82}, {-8, 80}, {-9, 74}}, 24);
        p.lathe(1, centre, axis, {{-9, 74}, {-6, 70}, {-5, 40}, {-5, 0}}, 24);
        return p.write({brush("frisbee", 0.37, 0.69, 0.85, 0.3), brush("frisbee-spod", 0.3, 0.58, 0.75, 0.2)},
                       {}, "frisbee");
    }
    if (kind == "kosc") {
        // A chew bone held across the mouth.
        PropBuilder p(1);
        const Vec3 centre = c + Vec3(4, -8, 0);
        p.lathe(0, centre + Vec3(0, 0, -72), Vec3(0, 0, 1), {{0, 0}, {0, 13}, {144, 13}, {144, 0}}, 12);
        for (double z : {-76.0, 76.0})
            for (double y : {-13.0, 13.0})
                p.sphere(0, centre + Vec3(0, y, z), 19, 12);
        return p.write({brush("kosc", 0.96, 0.9, 0.78, 0.15)}, {}, "kosc");
    }
    if (kind == "sznur") {
        // A two-coloured rope from a knot beside the mouth forwards to the player's end.
        PropBuilder p(2);
        std::vector<Vec3> path;
        for (int i = 0; i <= 60; ++i) {
            const double t = i / 60.0;
            const double x = -30 + t * 760;
            const double y = -12 - 90 * std::sin(kPi * t * 0.9) * t;
            const double z = -48 * (1 - t) * (1 - t) * (i < 6 ? 1 : 0.6);
            path.push_back(c + Vec3(x, y, z));
        }
        p.sphere(0, path.front(), 20, 12);
        p.tube(0, 1, path, 11, 10, 3);
        p.sphere(1, path.back(), 22, 12);
        return p.write({brush("sznur", 0.94, 0.54, 0.36, 0.05), brush("sznur-jasny", 0.97, 0.91, 0.78, 0.05)},
                       {}, "sznur");
    }
    throw std::invalid_argument("no toy called " + kind);
}

Raster toyBallTexture() {
    const int size = 128;
    Raster out(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double v = (y + 0.5) / size, u = (x + 0.5) / size;
            // Coral rubber with a sunflower band round the middle and a cream line either side.
            double r = 0.94, g = 0.54, b = 0.36;
            const double band = std::fabs(v - 0.5);
            if (band < 0.07)
                r = 0.96, g = 0.77, b = 0.26;
            else if (band < 0.095)
                r = 0.97, g = 0.91, b = 0.78;
            const double grain = 0.03 * std::sin(u * 97.0 + v * 31.0) * std::sin(v * 83.0);
            std::uint8_t* px = out.at(x, y);
            px[0] = static_cast<std::uint8_t>(std::lround(255 * std::clamp(r + grain, 0.0, 1.0)));
            px[1] = static_cast<std::uint8_t>(std::lround(255 * std::clamp(g + grain, 0.0, 1.0)));
            px[2] = static_cast<std::uint8_t>(std::lround(255 * std::clamp(b + grain, 0.0, 1.0)));
            px[3] = 255;
        }
    return out;
}

std::string brushModel() {
    PropBuilder p(2);
    // Handle along x, an oval back with the bristles under it.
    p.lathe(0, Vec3(-40, 40, 0), Vec3(-1, 0.15, 0),
            {{0, 0}, {0, 16}, {90, 13}, {120, 15}, {126, 9}, {128, 0}}, 14);
    p.sphere(0, Vec3(20, 40, 0), 62, 18, 0.32);
    for (int i = 0; i < 5; ++i)
        for (int k = 0; k < 3; ++k) {
            const Vec3 base(-20 + i * 20, 30, -24 + k * 24);
            p.lathe(1, base, Vec3(0, -1, 0), {{0, 7}, {26, 6}, {28, 0}}, 8);
        }
    return p.write({brush("szczotka", 0.79, 0.55, 0.29, 0.3), brush("wlosie", 0.96, 0.91, 0.8, 0.05)}, {},
                   "szczotka");
}

}  // namespace content::dog
