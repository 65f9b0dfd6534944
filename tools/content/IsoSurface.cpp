/*
 * Turns an implicit field into a triangle mesh and thins it. polygonize samples the field on a
 * grid and cuts each cell into six tetrahedra. It places a vertex wherever an edge changes sign,
 * shared through a map so neighbouring cells reuse it, then relaxes the vertices back onto the
 * interpolated field. simplify collapses edges in order of quadric error, using per-vertex stamps
 * to invalidate heap entries lazily, until the target triangle count is reached or its retries run
 * out. vertexNormals gives area-weighted normals for any mesh.
 */
#include "IsoSurface.h"

#include <algorithm>
#include <cstdint>
#include <queue>
#include <thread>
#include <unordered_map>

namespace content::dog {

TriMesh polygonize(const std::function<double(const Vec3&)>& field, Vec3 low, Vec3 high, double step,
                   int threads) {
    // Samples run from low to at least high, ending past high when the span is not a multiple of
    // step. A span of 1 with step 0.3 gives ceil(3.34) = 4 cells, so 5 samples at 0, 0.3, ...,
    // 1.2.
    const int nx = static_cast<int>(std::ceil((high.x - low.x) / step)) + 1;
    const int ny = static_cast<int>(std::ceil((high.y - low.y) / step)) + 1;
    const int nz = static_cast<int>(std::ceil((high.z - low.z) / step)) + 1;
    // Flat index with x changing fastest, then y, then z; point turns an index back into a grid
    // position.
    auto index = [&](int x, int y, int z) { return (static_cast<int64_t>(z) * ny + y) * nx + x; };
    auto point = [&](int64_t i) {
        const int x = static_cast<int>(i % nx), y = static_cast<int>((i / nx) % ny),
                  z = static_cast<int>(i / (nx * ny));
        return Vec3(low.x + x * step, low.y + y * step, low.z + z * step);
    };
    std::vector<float> value(static_cast<size_t>(nx) * ny * nz);
    {
        // Slices of z per thread: each value is computed alone, so the split changes nothing.
        std::vector<std::thread> pool;
        // Thread t takes slices t, t+count, and so on. Each thread writes its own entries of
        // value, and the pool is joined before any value is read.
        const int count = std::max(1, threads);
        for (int t = 0; t < count; ++t) {
            pool.emplace_back([&, t] {
                for (int z = t; z < nz; z += count)
                    for (int y = 0; y < ny; ++y)
                        for (int x = 0; x < nx; ++x) {
                            double v = field(Vec3(low.x + x * step, low.y + y * step, low.z + z * step));
                            // Never exactly on the surface: keeps edge crossings distinct.
                            if (std::fabs(v) < 1e-9) v = 1e-9;
                            value[index(x, y, z)] = static_cast<float>(v);
                        }
            });
        }
        for (auto& th : pool)
            th.join();
    }

    TriMesh mesh;
    std::unordered_map<uint64_t, int> edgeVertex;
    // Each grid edge gets one vertex, keyed by its ordered ends. Both indices are below
    // value.size(), so a * size + b cannot collide.
    auto crossing = [&](int64_t a, int64_t b) {
        if (a > b) std::swap(a, b);
        const uint64_t key =
            static_cast<uint64_t>(a) * static_cast<uint64_t>(value.size()) + static_cast<uint64_t>(b);
        auto it = edgeVertex.find(key);
        if (it != edgeVertex.end()) return it->second;
        const double va = value[a], vb = value[b];
        // The two values have opposite signs, so t lies in (0,1). Example: va = -0.2 and vb = 0.6
        // give t = 0.25, a quarter of the way from a.
        const double t = va / (va - vb);
        mesh.vertices.push_back(lerp(point(a), point(b), t));
        const int id = static_cast<int>(mesh.vertices.size()) - 1;
        edgeVertex.emplace(key, id);
        return id;
    };
    // Flips the winding when the triangle's normal points against outward, so every face points
    // from the inside samples towards the outside ones.
    auto emit = [&](int a, int b, int c, const Vec3& outward) {
        const Vec3& pa = mesh.vertices[a];
        const Vec3 n = cross(mesh.vertices[b] - pa, mesh.vertices[c] - pa);
        if (dot(n, outward) < 0) std::swap(b, c);
        mesh.triangles.push_back({a, b, c});
    };
    // Kuhn split of the cube into six tetrahedra along its main diagonal; neighbouring cubes
    // split their shared faces the same way.
    static const int kTets[6][4] = {{0, 1, 3, 7}, {0, 1, 5, 7}, {0, 2, 3, 7},
                                    {0, 2, 6, 7}, {0, 4, 5, 7}, {0, 4, 6, 7}};
    // Corner c uses bit 0 for x, bit 1 for y and bit 2 for z, so corner 7 is diagonal to corner 0.
    // All six tetrahedra share that diagonal.
    for (int z = 0; z + 1 < nz; ++z)
        for (int y = 0; y + 1 < ny; ++y)
            for (int x = 0; x + 1 < nx; ++x) {
                int64_t corner[8];
                int inside = 0;
                for (int c = 0; c < 8; ++c) {
                    corner[c] = index(x + (c & 1), y + ((c >> 1) & 1), z + ((c >> 2) & 1));
                    if (value[corner[c]] < 0) ++inside;
                }
                // A cell with all corners on one side holds no surface and is skipped.
                if (inside == 0 || inside == 8) continue;
                for (const auto& tet : kTets) {
                    int64_t in[4], out[4];
                    int ni = 0, no = 0;
                    for (int k = 0; k < 4; ++k) {
                        const int64_t g = corner[tet[k]];
                        if (value[g] < 0)
                            in[ni++] = g;
                        else
                            out[no++] = g;
                    }
                    if (ni == 0 || no == 0) continue;
                    Vec3 ci, co;
                    for (int k = 0; k < ni; ++k)
                        ci += point(in[k]);
                    for (int k = 0; k < no; ++k)
                        co += point(out[k]);
                    // Points from the centroid of the inside corners towards the outside ones; it
                    // is used only to orient triangles.
                    const Vec3 outward = co / no - ci / ni;
                    // When one corner is alone against the other three, the surface cuts the three
                    // edges at that corner, giving one triangle.
                    if (ni == 1 || no == 1) {
                        const int64_t lone = ni == 1 ? in[0] : out[0];
                        const int64_t* others = ni == 1 ? out : in;
                        emit(crossing(lone, others[0]), crossing(lone, others[1]), crossing(lone, others[2]),
                             outward);
                    } else {
                        // In the two-against-two case, the four crossings form a quad around the
                        // tetrahedron in the order ac, ad, bd, bc, which is split into two
                        // triangles.
                        const int ac = crossing(in[0], out[0]), ad = crossing(in[0], out[1]);
                        const int bd = crossing(in[1], out[1]), bc = crossing(in[1], out[0]);
                        emit(ac, ad, bd, outward);
                        emit(ac, bd, bc, outward);
                    }
                }
            }
    // Relax the irregular triangles of the tetrahedra: move every vertex towards the middle of
    // its neighbours, then back onto the surface of the sampled field.
    auto sample = [&](const Vec3& p, Vec3* gradient) {
        // Positions are clamped into the grid and the cell index is held at most n-2. So the eight
        // corners read below always exist, and a point on the far face uses the last cell with t
        // near 1.
        const double fx = std::clamp((p.x - low.x) / step, 0.0, nx - 1.000001);
        const double fy = std::clamp((p.y - low.y) / step, 0.0, ny - 1.000001);
        const double fz = std::clamp((p.z - low.z) / step, 0.0, nz - 1.000001);
        const int ix = std::min(static_cast<int>(fx), nx - 2), iy = std::min(static_cast<int>(fy), ny - 2),
                  iz = std::min(static_cast<int>(fz), nz - 2);
        const double tx = fx - ix, ty = fy - iy, tz = fz - iz;
        double c[2][2][2];
        for (int a = 0; a < 2; ++a)
            for (int b = 0; b < 2; ++b)
                for (int d = 0; d < 2; ++d)
                    c[a][b][d] = value[index(ix + a, iy + b, iz + d)];
        auto lerp1 = [](double a, double b, double t) { return a + (b - a) * t; };
        const double c00 = lerp1(c[0][0][0], c[1][0][0], tx), c10 = lerp1(c[0][1][0], c[1][1][0], tx);
        const double c01 = lerp1(c[0][0][1], c[1][0][1], tx), c11 = lerp1(c[0][1][1], c[1][1][1], tx);
        const double c0 = lerp1(c00, c10, ty), c1 = lerp1(c01, c11, ty);
        if (gradient) {
            // These are the trilinear interpolant's derivatives along x, y and z. Dividing by step
            // turns per-cell differences into gradients per unit length.
            const double dx0 = lerp1(lerp1(c[1][0][0] - c[0][0][0], c[1][1][0] - c[0][1][0], ty),
                                     lerp1(c[1][0][1] - c[0][0][1], c[1][1][1] - c[0][1][1], ty), tz);
            const double dy = lerp1(c10 - c00, c11 - c01, tz);
            const double dz = c1 - c0;
            *gradient = Vec3(dx0, dy, dz) / step;
        }
        return lerp1(c0, c1, tz);
    };
    // Neighbour lists built from triangle edges, then sorted and deduplicated.
    std::vector<std::vector<int>> ring(mesh.vertices.size());
    for (const auto& t : mesh.triangles)
        for (int k = 0; k < 3; ++k) {
            ring[t[k]].push_back(t[(k + 1) % 3]);
            ring[t[k]].push_back(t[(k + 2) % 3]);
        }
    for (auto& r : ring) {
        std::sort(r.begin(), r.end());
        r.erase(std::unique(r.begin(), r.end()), r.end());
    }
    // Four passes. Each pass reads only the previous positions and writes into moved, so the
    // result does not depend on vertex order.
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<Vec3> moved(mesh.vertices.size());
        for (size_t i = 0; i < mesh.vertices.size(); ++i) {
            Vec3 centre;
            for (int n : ring[i])
                centre += mesh.vertices[n];
            // Moves the vertex 60% of the way towards the average of its neighbours.
            Vec3 p =
                ring[i].empty() ? mesh.vertices[i] : lerp(mesh.vertices[i], centre / ring[i].size(), 0.6);
            // Up to three Newton steps along the gradient towards f = 0. Each step is capped at
            // one grid step so a weak gradient cannot throw the vertex far, and a near-zero
            // gradient ends the search.
            for (int newton = 0; newton < 3; ++newton) {
                Vec3 g;
                const double f = sample(p, &g);
                const double g2 = dot(g, g);
                if (g2 < 1e-12) break;
                Vec3 stepTo = g * (f / g2);
                const double len = length(stepTo);
                if (len > step) stepTo = stepTo * (step / len);
                p -= stepTo;
            }
            moved[i] = p;
        }
        mesh.vertices.swap(moved);
    }
    return mesh;
}

namespace {

struct Quadric {
    // Only the upper triangle is stored, row by row, in the order listed.
    double a[10] = {};  // symmetric 4x4: xx xy xz xw yy yz yw zz zw ww
    // Adds w times p p^T for the plane n·x + d = 0. With a unit n, error(v) then grows by w times
    // the squared distance from v to that plane.
    void addPlane(const Vec3& n, double d, double w) {
        const double p[4] = {n.x, n.y, n.z, d};
        int k = 0;
        for (int i = 0; i < 4; ++i)
            for (int j = i; j < 4; ++j)
                a[k++] += w * p[i] * p[j];
    }
    void add(const Quadric& o) {
        for (int i = 0; i < 10; ++i)
            a[i] += o.a[i];
    }
    double error(const Vec3& v) const {
        const double x = v.x, y = v.y, z = v.z;
        return a[0] * x * x + 2 * a[1] * x * y + 2 * a[2] * x * z + 2 * a[3] * x + a[4] * y * y +
               2 * a[5] * y * z + 2 * a[6] * y + a[7] * z * z + 2 * a[8] * z + a[9];
    }
    // The point of least error, when the system is well conditioned.
    bool optimum(Vec3& out) const {
        // Solves for the point where the quadric's gradient is zero, using Cramer's rule. The
        // determinant is compared with the cube of the diagonal's size so the test does not depend
        // on the quadric's overall scale.
        const double m[3][3] = {{a[0], a[1], a[2]}, {a[1], a[4], a[5]}, {a[2], a[5], a[7]}};
        const double b[3] = {-a[3], -a[6], -a[8]};
        const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        const double scale = std::fabs(a[0]) + std::fabs(a[4]) + std::fabs(a[7]);
        if (std::fabs(det) < 1e-9 * scale * scale * scale || scale == 0) return false;
        auto solve = [&](int col) {
            double c[3][3];
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    c[i][j] = j == col ? b[i] : m[i][j];
            return (c[0][0] * (c[1][1] * c[2][2] - c[1][2] * c[2][1]) -
                    c[0][1] * (c[1][0] * c[2][2] - c[1][2] * c[2][0]) +
                    c[0][2] * (c[1][0] * c[2][1] - c[1][1] * c[2][0])) /
                   det;
        };
        out = Vec3(solve(0), solve(1), solve(2));
        return true;
    }
};

struct Candidate {
    double cost;
    int u, v;
    // The stamps of u and v at the time of the push; an entry whose stamps no longer match is
    // stale.
    unsigned stampU, stampV;
    // Ties on cost fall back to u, then v, so equal costs pop in a fixed order. With std::greater
    // the heap yields the cheapest candidate first.
    bool operator>(const Candidate& o) const {
        if (cost != o.cost) return cost > o.cost;
        if (u != o.u) return u > o.u;
        return v > o.v;
    }
};

}  // namespace

TriMesh simplify(const TriMesh& input, size_t targetTriangles) {
    std::vector<Vec3> pos = input.vertices;
    std::vector<std::array<int, 3>> tris = input.triangles;
    std::vector<char> triAlive(tris.size(), 1);
    std::vector<std::vector<int>> around(pos.size());
    for (size_t t = 0; t < tris.size(); ++t)
        for (int k = 0; k < 3; ++k)
            around[tris[t][k]].push_back(static_cast<int>(t));
    // Each vertex sums the planes of its triangles, weighted by the cross-product length (twice
    // the area). Degenerate triangles add nothing.
    std::vector<Quadric> q(pos.size());
    for (const auto& t : tris) {
        const Vec3 n = cross(pos[t[1]] - pos[t[0]], pos[t[2]] - pos[t[0]]);
        const double area = length(n);
        if (area <= 0) continue;
        const Vec3 nn = n / area;
        for (int k = 0; k < 3; ++k)
            q[t[k]].addPlane(nn, -dot(nn, pos[t[0]]), area);
    }
    std::vector<unsigned> stamp(pos.size(), 0);
    std::vector<char> vertAlive(pos.size(), 1);
    size_t alive = tris.size();

    auto neighbours = [&](int v, std::vector<int>& out) {
        out.clear();
        for (int t : around[v])
            for (int k = 0; k < 3; ++k)
                if (tris[t][k] != v) out.push_back(tris[t][k]);
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    };
    // Uses the quadric's optimum only when it lies within twice the edge length of the midpoint.
    // Otherwise it takes the cheapest of the two ends and the midpoint.
    auto placement = [&](int u, int v, Vec3& where) {
        Quadric sum = q[u];
        sum.add(q[v]);
        Vec3 best;
        double bestCost;
        if (sum.optimum(best) &&
            length(best - (pos[u] + pos[v]) * 0.5) < 2 * length(pos[u] - pos[v]) + 1e-9) {
            bestCost = sum.error(best);
        } else {
            best = pos[u];
            bestCost = sum.error(best);
            for (const Vec3& c : {pos[v], (pos[u] + pos[v]) * 0.5}) {
                const double e = sum.error(c);
                if (e < bestCost) bestCost = e, best = c;
            }
        }
        where = best;
        // A small length term keeps triangles even where the surface is flat.
        return std::max(bestCost, 0.0) + 1e-4 * dot(pos[u] - pos[v], pos[u] - pos[v]) * 1e-2;
    };
    std::priority_queue<Candidate, std::vector<Candidate>, std::greater<Candidate>> heap;
    auto push = [&](int u, int v) {
        if (u > v) std::swap(u, v);
        Vec3 where;
        heap.push({placement(u, v, where), u, v, stamp[u], stamp[v]});
    };
    // Edges are offered once per triangle, so an edge shared by two triangles is pushed twice with
    // identical entries.
    for (const auto& t : tris)
        for (int k = 0; k < 3; ++k)
            if (t[k] < t[(k + 1) % 3])
                push(t[k], t[(k + 1) % 3]);
            else
                push(t[(k + 1) % 3], t[k]);

    std::vector<int> nu, nv, shared;
    int rounds = 0;
    // Rejected candidates are dropped. So once the heap empties, all alive edges are offered
    // again, at most four more times.
    while (alive > targetTriangles) {
        if (heap.empty()) {
            // Every edge was tried; neighbours have changed since, so offer them all again.
            if (++rounds > 4) break;
            for (size_t t = 0; t < tris.size(); ++t)
                if (triAlive[t])
                    for (int k = 0; k < 3; ++k)
                        push(tris[t][k], tris[t][(k + 1) % 3]);
            continue;
        }
        const Candidate c = heap.top();
        heap.pop();
        const int u = c.u, v = c.v;
        // Skips candidates whose ends have died or whose stamps have changed since they were
        // pushed.
        if (!vertAlive[u] || !vertAlive[v] || stamp[u] != c.stampU || stamp[v] != c.stampV) continue;
        // Link condition: the edge's two opposite vertices must be the only common neighbours.
        neighbours(u, nu);
        neighbours(v, nv);
        if (!std::binary_search(nu.begin(), nu.end(), v)) continue;
        shared.clear();
        std::set_intersection(nu.begin(), nu.end(), nv.begin(), nv.end(), std::back_inserter(shared));
        int edgeTris = 0;
        for (int t : around[u])
            if (tris[t][0] == v || tris[t][1] == v || tris[t][2] == v) ++edgeTris;
        // Requires exactly two triangles on the edge and exactly two common neighbours. Otherwise
        // the collapse would fuse separate sheets or leave non-manifold edges.
        if (edgeTris != 2 || shared.size() != 2) continue;
        // The edge's opposite vertices each lose a neighbour; three is the least they may keep.
        bool thin = false;
        for (int w : shared) {
            int valence = 0;
            for (int t : around[w])
                valence += triAlive[t] ? 1 : 0;
            // valence counts alive triangles, so a value of 3 would drop to 2 after the collapse.
            thin = thin || valence <= 3;
        }
        if (thin) continue;
        Vec3 where;
        placement(u, v, where);
        // No triangle may flip or collapse to a sliver.
        bool ok = true;
        for (int w : {u, v}) {
            for (int t : around[w]) {
                const auto& tr = tris[t];
                if ((tr[0] == u || tr[1] == u || tr[2] == u) && (tr[0] == v || tr[1] == v || tr[2] == v))
                    continue;
                Vec3 p[3], o[3];
                for (int k = 0; k < 3; ++k) {
                    o[k] = pos[tr[k]];
                    p[k] = (tr[k] == u || tr[k] == v) ? where : pos[tr[k]];
                }
                const Vec3 before = cross(o[1] - o[0], o[2] - o[0]);
                const Vec3 after = cross(p[1] - p[0], p[2] - p[0]);
                const double la = length(after), lb = length(before);
                // Rejects a triangle that would degenerate, or whose normal would turn by more
                // than about 78 degrees (cosine below 0.2).
                if (la < 1e-12 || dot(before, after) < 0.2 * la * lb) {
                    ok = false;
                    break;
                }
                // Reject new needles (area against the longest edge), unless it was one already.
                const double e = std::max({length(p[1] - p[0]), length(p[2] - p[1]), length(p[0] - p[2])});
                const double eo = std::max({length(o[1] - o[0]), length(o[2] - o[1]), length(o[0] - o[2])});
                // quality is twice the area over the longest edge squared. An equilateral triangle
                // of side 1 scores about 0.87, so a score below 0.02 marks a needle.
                const double quality = la / (e * e), qualityBefore = eo > 0 ? lb / (eo * eo) : 0;
                if (quality < 0.02 && quality < qualityBefore) {
                    ok = false;
                    break;
                }
            }
            if (!ok) break;
        }
        if (!ok) continue;
        // Collapse v into u.
        pos[u] = where;
        q[u].add(q[v]);
        vertAlive[v] = 0;
        std::vector<int> keep;
        for (int t : around[u]) {
            auto& tr = tris[t];
            if (tr[0] == v || tr[1] == v || tr[2] == v) {
                triAlive[t] = 0;
                --alive;
            } else {
                keep.push_back(t);
            }
        }
        for (int t : around[v]) {
            if (!triAlive[t]) continue;
            auto& tr = tris[t];
            for (int k = 0; k < 3; ++k)
                if (tr[k] == v) tr[k] = u;
            keep.push_back(t);
        }
        // Dead triangles also leave the lists of the edge's opposite vertices.
        for (int w : shared) {
            auto& list = around[w];
            list.erase(std::remove_if(list.begin(), list.end(), [&](int t) { return !triAlive[t]; }),
                       list.end());
        }
        std::sort(keep.begin(), keep.end());
        keep.erase(std::unique(keep.begin(), keep.end()), keep.end());
        around[u] = keep;
        around[v].clear();
        // Only the edges at u changed cost; older entries for them are now stale.
        ++stamp[u];
        neighbours(u, nu);
        for (int w : nu)
            push(u, w);
    }

    TriMesh out;
    // Compacts the mesh: vertices are renumbered in order of first use by a surviving triangle,
    // and vertices that no triangle uses are dropped.
    std::vector<int> remap(pos.size(), -1);
    for (size_t t = 0; t < tris.size(); ++t) {
        if (!triAlive[t]) continue;
        std::array<int, 3> tri;
        for (int k = 0; k < 3; ++k) {
            int& r = remap[tris[t][k]];
            if (r < 0) {
                r = static_cast<int>(out.vertices.size());
                out.vertices.push_back(pos[tris[t][k]]);
            }
            tri[k] = r;
        }
        out.triangles.push_back(tri);
    }
    return out;
}

std::vector<Vec3> vertexNormals(const TriMesh& mesh) {
    std::vector<Vec3> n(mesh.vertices.size());
    for (const auto& t : mesh.triangles) {
        // Face normals are left unnormalised, so larger triangles weigh more in each vertex's sum.
        const Vec3 f =
            cross(mesh.vertices[t[1]] - mesh.vertices[t[0]], mesh.vertices[t[2]] - mesh.vertices[t[0]]);
        for (int k = 0; k < 3; ++k)
            n[t[k]] += f;
    }
    for (Vec3& v : n)
        v = normalize(v);
    return n;
}

}  // namespace content::dog
