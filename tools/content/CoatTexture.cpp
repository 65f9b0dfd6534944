/*
 * Reads a dog's coat description and paints it into a square texture. readCoatParams turns each
 * "key values" line into a CoatParams field, checking value counts, colours and numbers. paintCoat
 * visits the texels of the body's coat layout, each with a surface position, normal and primitive,
 * and mixes layers over the base colour in a fixed order, so later ones (white, belly, eye rims,
 * nose) cover earlier ones; seeded value noise shapes the edges and the fur streaks. Unpainted
 * texels are then filled, the eye and tongue patches painted over, and the colours turned into
 * 8-bit RGBA.
 */
#include "CoatTexture.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "ContentError.h"
#include "DogModel.h"

namespace content::dog {

namespace {

// ---------------------------------------------------------------- noise

double lattice3(int x, int y, int z, std::uint32_t seed) {
    // The multipliers mix the lattice point and the seed into one hash; its low 24 bits are scaled
    // into [0, 1], so a given seed always gives the same texture.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(z) * 2147483647u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / static_cast<double>(0xFFFFFF);
}

double noise3(const Vec3& p, std::uint32_t seed) {
    const double fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy), iz = static_cast<int>(fz);
    // s is the cubic ease t*t*(3-2*t), t=0.25 giving 0.15625; trilinear mixing of the eight corner
    // values keeps the result in [0, 1] and smooth across cells.
    auto s = [](double t) { return t * t * (3 - 2 * t); };
    const double tx = s(p.x - fx), ty = s(p.y - fy), tz = s(p.z - fz);
    double c[2][2];
    for (int b = 0; b < 2; ++b)
        for (int d = 0; d < 2; ++d)
            c[b][d] = mix(lattice3(ix, iy + b, iz + d, seed), lattice3(ix + 1, iy + b, iz + d, seed), tx);
    return mix(mix(c[0][0], c[1][0], ty), mix(c[0][1], c[1][1], ty), tz);
}

double fractal3(const Vec3& p, int octaves, std::uint32_t seed) {
    double sum = 0, weight = 0, amp = 1, f = 1;
    // Each octave halves the amplitude, scales frequency by 2.03 and shifts the seed; dividing by
    // the weights keeps [0, 1], three octaves weighing 1 + 0.5 + 0.25 = 1.75.
    for (int i = 0; i < octaves; ++i) {
        sum += amp * noise3(p * f, seed + 131u * i);
        weight += amp;
        amp *= 0.5;
        f *= 2.03;
    }
    return sum / weight;
}

// Distance to the nearest spot centre (spots jittered in a grid of unit cells), in cells.
double spotField(const Vec3& p, double density, std::uint32_t seed) {
    const int ix = static_cast<int>(std::floor(p.x)), iy = static_cast<int>(std::floor(p.y)),
              iz = static_cast<int>(std::floor(p.z));
    // 10 stands for no spot among the 27 cells round p.
    double best = 10;
    for (int dz = -1; dz <= 1; ++dz)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int cx = ix + dx, cy = iy + dy, cz = iz + dz;
                // A cell holds a spot only when its hash is at most density, so a larger density
                // fills more cells.
                if (lattice3(cx, cy, cz, seed + 7) > density) continue;
                const Vec3 c(cx + lattice3(cx, cy, cz, seed + 11), cy + lattice3(cx, cy, cz, seed + 13),
                             cz + lattice3(cx, cy, cz, seed + 17));
                // Spot scale runs 0.7 to 1.3; dividing the distance by it makes larger spots reach
                // further in the returned value.
                const double size = 0.7 + 0.6 * lattice3(cx, cy, cz, seed + 19);
                best = std::min(best, length(p - c) / size);
            }
    return best;
}

Colour mixColour(const Colour& a, const Colour& b, double t) {
    // t is clamped first, so values outside [0, 1] pick one end colour.
    t = clamp01(t);
    return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t)};
}
Colour scaled(const Colour& c, double k) {
    return {c.r * k, c.g * k, c.b * k};
}

// ---------------------------------------------------------------- parameters

Colour parseColour(const std::string& word, const std::string& where) {
    // Example: "ff8000" gives (1, 128/255 or about 0.502, 0); anything other than six hex digits
    // throws naming `where`.
    if (word.size() == 6 && word.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos) {
        try {
            const unsigned long v = std::stoul(word, nullptr, 16);
            return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
        } catch (const std::exception&) {
        }
    }
    throw ContentError(where, "'" + word + "' is not a colour (RRGGBB in hexadecimal)");
}

double parseNumber(const std::string& word, const std::string& where) {
    try {
        size_t used = 0;
        // used must cover the whole word: "0.5" passes, "0.5cm" fails, and a word stod rejects
        // throws into the same error.
        const double v = std::stod(word, &used);
        if (used == word.size()) return v;
    } catch (const std::exception&) {
    }
    throw ContentError(where, "'" + word + "' is not a number");
}

// The only names "biale" accepts; paintCoat tests these same names with has().
const char* const kWhiteMarks[] = {"piers",    "brzuch", "lapy",  "ogon", "kufa",
                                   "strzalka", "obroza", "twarz", "szyja"};

}  // namespace

CoatParams readCoatParams(const std::filesystem::path& file) {
    CoatParams c;
    for (const SourceLine& line : readSourceLines(file)) {
        const std::string where = file.string() + ":" + std::to_string(line.number);
        const auto& w = line.words;
        const std::string& key = w[0];
        // need(n) demands exactly n values after the key.
        auto need = [&](size_t n) {
            if (w.size() != n + 1)
                throw ContentError(where, key + " takes " + std::to_string(n) + " value(s)");
        };
        // A key given twice keeps its last values, except biale, whose names accumulate.
        if (key == "cialo") {
            need(1);
            c.body = w[1];
        } else if (key == "kolor") {
            need(1);
            c.base = parseColour(w[1], where);
        } else if (key == "brzuch") {
            need(2);
            c.belly = parseColour(w[1], where);
            c.bellyReach = parseNumber(w[2], where);
        } else if (key == "siodlo") {
            need(2);
            c.hasSaddle = true;
            c.saddle = parseColour(w[1], where);
            c.saddleReach = parseNumber(w[2], where);
        } else if (key == "podpalane") {
            need(1);
            c.hasTan = true;
            c.tan = parseColour(w[1], where);
        } else if (key == "maska") {
            need(1);
            c.hasMask = true;
            c.mask = parseColour(w[1], where);
        } else if (key == "czapka") {
            need(1);
            c.hasCap = true;
            c.cap = parseColour(w[1], where);
        } else if (key == "biale") {
            if (w.size() < 2) throw ContentError(where, "biale takes the names of white markings");
            for (size_t k = 1; k < w.size(); ++k) {
                if (std::find_if(std::begin(kWhiteMarks), std::end(kWhiteMarks),
                                 [&](const char* m) { return w[k] == m; }) == std::end(kWhiteMarks))
                    throw ContentError(where, "unknown white marking '" + w[k] + "'");
                c.white.push_back(w[k]);
            }
        } else if (key == "bialyKolor") {
            need(1);
            c.whiteColour = parseColour(w[1], where);
        } else if (key == "skarpety") {
            need(1);
            c.socks = parseNumber(w[1], where);
        } else if (key == "cetki") {
            need(3);
            c.hasSpots = true;
            c.spots = parseColour(w[1], where);
            c.spotSize = parseNumber(w[2], where);
            c.spotDensity = parseNumber(w[3], where);
        } else if (key == "laty") {
            need(2);
            c.hasPatches = true;
            c.patches = parseColour(w[1], where);
            c.patchCover = parseNumber(w[2], where);
        } else if (key == "uszy") {
            need(1);
            c.hasEars = true;
            c.ears = parseColour(w[1], where);
        } else if (key == "nos") {
            need(1);
            c.nose = parseColour(w[1], where);
        } else if (key == "oczy") {
            need(1);
            c.eyes = parseColour(w[1], where);
        } else if (key == "siersc") {
            need(2);
            c.furLength = parseNumber(w[1], where);
            c.furStrength = parseNumber(w[2], where);
        } else if (key == "loki") {
            need(1);
            c.curls = parseNumber(w[1], where);
        } else {
            throw ContentError(where, "unknown key '" + key + "'");
        }
    }
    // cialo is the only required key; the other fields keep their CoatParams defaults.
    if (c.body.empty()) throw ContentError(file.string(), "no body type (cialo)");
    return c;
}

Raster paintCoat(const DogBody& body, const CoatParams& coat, std::uint32_t seed) {
    const Skeleton& s = body.skeleton;
    const auto& j = s.joint;
    const BodyParams& bp = body.params;
    const CoatLayout& layout = body.mesh.coat;
    const std::vector<Primitive>& shapes = body.shapes;
    auto has = [&](const char* mark) {
        return std::find(coat.white.begin(), coat.white.end(), mark) != coat.white.end();
    };

    // Landmarks.
    const double withersX = s.withers.x, croupX = s.croupTop.x;
    const Vec3 shoulder = j[UpperArmL];
    const double elbowY = j[ForearmL].y, stifleY = j[ShinL].y;
    const double muzzleLen = s.noseTip.x - s.stop.x;
    // Indices into shapes, -1 when absent; the muzzle is the first RoundCone on the Head bone, and
    // lips and groove are painted only when muzzle and jaw are both found.
    int muzzlePrim = -1, jawPrim = -1, nosePrim = -1;
    for (size_t i = 0; i < shapes.size(); ++i) {
        if (shapes[i].bone == Jaw) jawPrim = static_cast<int>(i);
        if (shapes[i].part == Part::Nose) nosePrim = static_cast<int>(i);
        if (shapes[i].bone == Head && shapes[i].kind == Primitive::RoundCone && muzzlePrim < 0)
            muzzlePrim = static_cast<int>(i);
    }

    std::vector<Colour> colour(layout.texels.size());
    // Texels with a negative prim are not on the body; they stay unpainted here and are filled
    // after the loop.
    std::vector<char> painted(layout.texels.size(), 0);
    for (size_t i = 0; i < layout.texels.size(); ++i) {
        const Texel& t = layout.texels[i];
        if (t.prim < 0) continue;
        painted[i] = 1;
        const Primitive& prim = shapes[t.prim];
        const int bone = prim.bone;
        const Vec3& P = t.pos;
        const Vec3& N = t.normal;
        const bool trunk =
            bone == Pelvis || bone == Spine || bone == Chest || bone == ScapulaL || bone == ScapulaR;
        const bool neck = bone == Neck1 || bone == Neck2;
        const bool head = bone == Head || bone == Jaw;
        const bool ear = bone >= EarL1 && bone <= EarR2;
        const bool tail = bone >= Tail1 && bone <= Tail5;
        const bool frontLeg =
            (bone >= UpperArmL && bone <= FrontPawL) || (bone >= UpperArmR && bone <= FrontPawR);
        const bool hindLeg = bone >= ThighL && bone <= HindPawR;
        // Soft, organic edges: a slow wobble, and a fine fringe so markings end in tufts of hair
        // rather than a clean line.
        const double fine = fractal3(P * 26.0, 2, seed + 5) - 0.5;
        // Both are noise minus 0.5, so near zero; added to the values fed to smoothstep they shift
        // each edge slightly, unevenly from texel to texel.
        const double wobble = fractal3(P * 9.0, 3, seed + 3) - 0.5 + fine * 0.35;

        Colour c = coat.base;
        // Ears take their colour before any layer, and patches and spots then skip ears only when
        // hasEars.
        if (coat.hasEars && ear) c = coat.ears;

        if (coat.hasPatches) {
            const double n = fractal3(P * 3.2 + Vec3(3.1, 7.7, 1.3), 3, seed + 23);
            if (!ear || coat.hasEars == false)
                c = mixColour(
                    c, coat.patches,
                    smoothstep(1 - coat.patchCover - 0.05, 1 - coat.patchCover + 0.05, n + fine * 0.04));
        }
        if (coat.hasSaddle) {
            // Over the back from behind the withers to the croup, down the flanks by the reach;
            // along the top of the neck and the tail too.
            const double top = N.y + wobble * 0.35;
            double m = 0;
            if (trunk || hindLeg) {
                // Two opposite ramps, one round withersX and one round croupX, keep the saddle
                // between them.
                const double along = smoothstep(withersX + 0.08, withersX - 0.06, P.x) *
                                     smoothstep(croupX - 0.22, croupX - 0.05, P.x);
                const double high =
                    smoothstep(0.5 - coat.saddleReach * 0.9, 0.7 - coat.saddleReach * 0.9, top);
                const double low = hindLeg ? smoothstep(j[ThighL].y + 0.05, j[ThighL].y + 0.15, P.y) : 1.0;
                m = along * high * low;
            } else if (neck) {
                // On the neck the saddle shrinks as reach grows: reach 0.1 puts 0.4 halfway
                // between 0.6 and 0.2, giving 0.5 of 0.85, and reach 0.3 or more gives none.
                m = smoothstep(0.35, 0.5, top) * 0.85 * smoothstep(0.6, 0.2, coat.saddleReach + 0.3);
            } else if (tail) {
                // Each bone further from Tail1 needs a higher top to be covered.
                m = smoothstep(-0.2, 0.0, top + (bone - Tail1) * -0.05);
            }
            c = mixColour(c, coat.saddle, m);
        }
        if (coat.hasSpots && !(coat.hasEars && ear)) {
            const double d = spotField(P / (coat.spotSize * 2.2), coat.spotDensity, seed + 29);
            // Dividing by spotSize*2.2 sets the cell size; d below 0.4 is full spot, fading out by
            // 0.58.
            c = mixColour(c, coat.spots, smoothstep(0.58, 0.4, d + fine * 0.1));
        }
        if (coat.hasTan) {
            double m = 0;
            // Front legs turn tan below the elbow.
            if (frontLeg) m = smoothstep(elbowY + 0.02, elbowY - 0.08, P.y + wobble * 0.06);
            if (hindLeg)
                m = std::max(smoothstep(stifleY, stifleY - 0.1, P.y + wobble * 0.06),
                             smoothstep(0.1, 0.5, -N.x) * smoothstep(j[ThighL].y, j[ThighL].y - 0.2, P.y));
            // On trunk and neck, surfaces facing +x below the shoulder turn tan.
            if ((trunk || neck) && N.x > 0.1)
                m = std::max(m, smoothstep(0.2, 0.55, N.x) *
                                    smoothstep(shoulder.y + 0.1, shoulder.y - 0.05, P.y + wobble * 0.08));
            if (head) {
                const double cheek =
                    smoothstep(s.stop.x - 0.08, s.stop.x + 0.02, P.x) * smoothstep(0.3, -0.1, N.y);
                double brow = 0;
                for (int e : {EyeL, EyeR}) {
                    // A brow spot sits 1.5 eye radii above each eye, nudged 0.005 towards z = 0.
                    const Vec3 spot = j[e] + Vec3(-0.005, bp.eyeRadius * 1.5, (j[e].z > 0 ? -1 : 1) * 0.005);
                    brow =
                        std::max(brow, smoothstep(bp.eyeRadius * 0.9, bp.eyeRadius * 0.5, length(P - spot)));
                }
                m = std::max({m, cheek, brow});
            }
            // Only the undersides of the first two tail bones.
            if (tail && bone <= Tail2) m = std::max(m, smoothstep(-0.2, -0.6, N.y));
            c = mixColour(c, coat.tan, m);
        }
        if (coat.hasMask && head) {
            // Covers the head forward of the stop, at most 0.92 so a trace of the colour beneath
            // stays.
            const double m = smoothstep(s.stop.x - 0.1, s.stop.x + 0.05, P.x + wobble * 0.04);
            c = mixColour(c, coat.mask, m * 0.92);
        }
        if (coat.hasCap && (head || ear || neck)) {
            double m = smoothstep(-0.05, 0.25, N.y + wobble * 0.3) *
                       smoothstep(s.stop.x + muzzleLen * 0.5, s.stop.x - 0.02, P.x);
            if (neck) m = smoothstep(0.2, 0.5, N.y + wobble * 0.2);
            if (ear) m = 1;
            // Each eye cuts a round gap 1.6 eye radii above it, so the colour beneath shows as
            // brow spots.
            for (int e : {EyeL, EyeR}) {
                const Vec3 spot = j[e] + Vec3(0.0, bp.eyeRadius * 1.6, 0);
                m *= 1 - smoothstep(bp.eyeRadius * 1.1, bp.eyeRadius * 0.6, length(P - spot));
            }
            c = mixColour(c, coat.cap, m);
        }

        // White markings.
        double w = 0;
        // Markings take the maximum of their strengths and are mixed once, so overlaps do not
        // whiten twice.
        if (has("piers") && (trunk || neck)) {
            const double front = smoothstep(0.0, 0.45, N.x + wobble * 0.3);
            const double low =
                trunk ? smoothstep(shoulder.y + 0.15, shoulder.y - 0.05, P.y) : smoothstep(0.3, -0.2, N.y);
            w = std::max(w, front * low);
        }
        if (has("szyja") && neck) w = std::max(w, smoothstep(0.0, -0.4, N.y + wobble * 0.3));
        if (has("brzuch") && (trunk || hindLeg || frontLeg)) {
            const double under = smoothstep(-0.15, -0.5, N.y + wobble * 0.3);
            w = std::max(w, under * (trunk ? 1.0 : smoothstep(elbowY - 0.05, elbowY + 0.05, P.y)));
        }
        // socks is a height: leg texels below it turn white, blended over about 0.05.
        if (has("lapy") && (frontLeg || hindLeg))
            w = std::max(w, smoothstep(coat.socks + 0.02, coat.socks - 0.03, P.y + wobble * 0.05));
        if (has("ogon") && tail)
            w = std::max(w, bone == Tail5 ? 1.0 : bone == Tail4 ? smoothstep(0.3, 0.8, t.along) : 0.0);
        if (has("kufa") && head)
            w = std::max(w, smoothstep(s.stop.x + 0.0, s.stop.x + 0.06, P.x + wobble * 0.03) *
                                (bone == Jaw ? 1.0 : smoothstep(0.75, 0.35, N.y + 0.15 * wobble)));
        if (has("kufa") && bone == Jaw) w = std::max(w, 1.0);
        if (has("strzalka") && head) {
            // A narrow stripe within about 0.015 to 0.05 of z = 0, on upward faces from round the
            // skull point forwards.
            const double centre = smoothstep(0.05, 0.015, std::fabs(P.z) + wobble * 0.02);
            w = std::max(
                w, centre * smoothstep(-0.1, 0.2, N.y) * smoothstep(s.skull.x - 0.06, s.skull.x + 0.04, P.x));
        }
        if (has("obroza") && neck)
            w = std::max(w, smoothstep(0.42, 0.5, 0.5 + 0.35 * (1 - std::fabs(N.y)) + wobble * 0.3));
        if (has("twarz") && head) {
            const double face = smoothstep(0.35, 0.05, N.y + wobble * 0.25) +
                                smoothstep(s.stop.x - 0.02, s.stop.x + muzzleLen * 0.5, P.x);
            w = std::max(w, clamp01(face));
        }
        c = mixColour(c, coat.whiteColour, w);

        // Mixed after the white, so a belly colour covers white underparts up to 0.85.
        if (coat.bellyReach > 0 && (trunk || neck || frontLeg || hindLeg))
            c = mixColour(
                c, coat.belly,
                smoothstep(-0.2 - coat.bellyReach * 0.6, -0.5 - coat.bellyReach * 0.6 + 0.3, -N.y) * 0.85);

        // Standing ears are lighter and pinker inside.
        if (ear && (bp.ears == EarType::Pricked || bp.ears == EarType::Bat)) {
            // Pricked and bat ears turn pinker on faces toward +x, flared 0.25 to each side; the
            // outer ear bones take it fully, the inner ones at 0.6.
            const Vec3 front = normalize(Vec3(1, 0, P.z > 0 ? 0.25 : -0.25));
            c = mixColour(c, mixColour(c, Colour{0.93, 0.74, 0.7}, 0.7),
                          smoothstep(0.2, 0.6, dot(N, front)) * (bone == EarL2 || bone == EarR2 ? 1.0 : 0.6));
        }
        // Dark rims round the eyes make them read large and clear from across the room.
        if (head) {
            const Colour rimColour = mixColour(coat.nose, Colour{0.1, 0.07, 0.06}, 0.5);
            for (int e : {EyeL, EyeR}) {
                // d is in eye radii: the rim is full inside 1.06 and gone by 1.28, at strength
                // 0.8.
                const double d = length(P - j[e]) / bp.eyeRadius;
                c = mixColour(c, rimColour, smoothstep(1.28, 1.06, d) * 0.8);
            }
        }
        // Nose leather with nostrils; lips with a clear mouth line and the groove under the nose.
        if (prim.part == Part::Nose) {
            const Primitive& np = shapes[t.prim];
            const Vec3 q = (P - np.a);
            // The nose replaces every layer before it with the nose colour, greyed on faces turned
            // up.
            c = mixColour(coat.nose, Colour{0.55, 0.5, 0.5}, smoothstep(0.5, 0.95, N.y) * 0.3);
            for (double side : {-1.0, 1.0}) {
                const Vec3 nostril(np.r.x * 0.8, -np.r.y * 0.15, side * np.r.z * 0.42);
                // Scaling y by 1.4 makes each nostril flatter than it is wide.
                const double dn = length(Vec3(q.x - nostril.x, (q.y - nostril.y) * 1.4, q.z - nostril.z));
                c = mixColour(c, scaled(coat.nose, 0.25), smoothstep(np.r.y * 0.32, np.r.y * 0.18, dn));
            }
        } else if (head && muzzlePrim >= 0 && jawPrim >= 0 && P.x > s.stop.x - 0.04) {
            const double dm = shapes[muzzlePrim].distance(P), dj = shapes[jawPrim].distance(P);
            // The mouth line lies where the muzzle and jaw surfaces are equally near: lip colour
            // within 0.02, a dark line within 0.009.
            const double seam = std::fabs(dm - dj);
            const Colour lip = mixColour(coat.nose, Colour{0.3, 0.15, 0.16}, 0.5);
            c = mixColour(c, lip, smoothstep(0.02, 0.009, seam) * 0.75);
            c = mixColour(c, Colour{0.12, 0.08, 0.08}, smoothstep(0.009, 0.003, seam));
            if (nosePrim >= 0 && dm < dj) {
                const Primitive& np = shapes[nosePrim];
                // The groove runs on the muzzle side within 0.009 of z = 0, below the nose and
                // fading in from 3.5 to 1.5 nose radii behind its point.
                const double below = smoothstep(np.a.y - np.r.y * 0.3, np.a.y - np.r.y * 0.9, P.y);
                const double front = smoothstep(np.a.x - np.r.x * 3.5, np.a.x - np.r.x * 1.5, P.x);
                c = mixColour(c, lip, smoothstep(0.009, 0.003, std::fabs(P.z)) * below * front * 0.85);
            }
        }

        // Fur: fine streaks along the way the hair lies.
        Vec3 hair(-1, -0.25, 0);
        // Legs lie downwards, the head backwards, tail and ears along their bones, the neck from
        // head to chest, the rest backwards and a little down.
        if (frontLeg || hindLeg)
            hair = Vec3(0.05, -1, 0);
        else if (head)
            hair = Vec3(-1, 0.15, 0);
        else if (tail)
            hair = bone < Tail5 ? j[bone + 1] - j[bone] : s.tailTip - j[Tail5];
        else if (ear)
            hair = (bone == EarL1 || bone == EarR1) ? j[bone + 1] - j[bone]
                                                    : (bone == EarL2 ? s.earTipL : s.earTipR) - j[bone];
        else if (neck)
            hair = j[Chest] - j[Head];
        hair = normalize(hair);
        const double a = dot(P, hair);
        const Vec3 across = P - hair * a;
        // furLength 0 gives frequency 150 across the hair and 50 along it; furLength 1 gives 90
        // and about 6.9, so longer fur makes longer, wider streaks.
        const double high = 150 - 60 * coat.furLength;
        const double streak =
            fractal3(across * high + hair * (a * high / (3 + 10 * coat.furLength)), 3, seed + 41) - 0.5;
        // streak is within plus or minus 0.5; with furStrength 1 and furLength 0.5 the shade
        // varies by up to 0.16.
        double shade = 1 + streak * coat.furStrength * (0.22 + 0.2 * coat.furLength);
        if (coat.curls > 0) {
            const double d = spotField(P * 55.0, 0.9, seed + 53);
            // Darkens by up to curls*0.18 away from the small spot centres, leaving lighter blobs.
            shade *= 1 - coat.curls * 0.18 * smoothstep(0.2, 0.9, d);
        }
        // Soft painted shading: creases and the insides of the legs darker, the belly and the
        // underside in shade, the back and the top of the head catching the light.
        shade *= 1 - 0.5 * t.occlusion;
        // Faces turned down get 0.8, faces turned up 1.04.
        shade *= 0.8 + 0.24 * smoothstep(-0.8, 0.9, N.y);
        if (trunk || neck) shade *= 1 - 0.16 * smoothstep(-0.2, -0.9, N.y);
        if (frontLeg || hindLeg) {
            // The side facing the other legs.
            const double inward = (P.z > 0 ? -N.z : N.z);
            shade *= 1 - 0.14 * smoothstep(0.1, 0.8, inward) * smoothstep(0.05, 0.5, P.y);
        }
        // Shade above 1 can push channels past 1; they are clamped when converted to bytes.
        colour[i] = scaled(c, shade);
    }

    // Gutters repeat the nearest body texel; the rest of the sheet gets the mean coat colour.
    Colour mean{0, 0, 0};
    double count = 0;
    for (size_t i = 0; i < colour.size(); ++i)
        if (painted[i]) mean = {mean.r + colour[i].r, mean.g + colour[i].g, mean.b + colour[i].b}, ++count;
    // With no painted texel the mean stays black.
    if (count > 0) mean = scaled(mean, 1 / count);
    for (size_t i = 0; i < colour.size(); ++i) {
        if (painted[i]) continue;
        const int from = layout.texels[i].fillFrom;
        // Run after the whole paint loop, so fillFrom copies a finished colour.
        colour[i] = from >= 0 ? colour[from] : mean;
    }

    // The eyes: a big dark iris, a pupil and a bright highlight up and forwards.
    auto paintPatch = [&](const PatchRect& r, auto&& fn) {
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) {
                // At pixel centres a runs -1 to 1 left to right and b 1 to -1 top to bottom; the
                // index takes rows as kCoatSize wide.
                const double a = ((x + 0.5 - r.x) / r.w) * 2 - 1, b = 1 - ((y + 0.5 - r.y) / r.h) * 2;
                colour[static_cast<size_t>(y) * kCoatSize + x] = fn(a, b);
            }
    };
    // The eyes: a large warm iris with a darker rim and a big pupil, and two catch-lights towards
    // the upper left, the side the scenes are lit from.
    paintPatch(layout.eye, [&](double a, double b) {
        // The patches overwrite whatever the texel loop or the filling left in their rectangles.
        const double r = std::sqrt(a * a + b * b);
        // The iris is 1.45 times the eye colour inside r 0.3, darker by 0.75, with a rim from 0.66
        // to 0.8; the pupil fills r below 0.34 to 0.4, and beyond 0.82 to 0.9 it turns near black.
        Colour c = mixColour(scaled(coat.eyes, 1.45), scaled(coat.eyes, 0.75), smoothstep(0.3, 0.75, r));
        c = mixColour(c, scaled(coat.eyes, 0.35), smoothstep(0.66, 0.8, r));
        c = mixColour(c, Colour{0.03, 0.025, 0.025}, smoothstep(0.4, 0.34, r));
        c = mixColour(c, Colour{0.06, 0.045, 0.04}, smoothstep(0.82, 0.9, r));
        // One white catch-light of radius 0.15 to 0.2 at (0.22, 0.3), and a smaller bluish one at
        // (-0.2, -0.22) at 0.8 strength.
        const double hl = std::sqrt((a - 0.22) * (a - 0.22) + (b - 0.3) * (b - 0.3));
        c = mixColour(c, Colour{1, 1, 1}, smoothstep(0.2, 0.15, hl));
        const double hl2 = std::sqrt((a + 0.2) * (a + 0.2) + (b + 0.22) * (b + 0.22));
        return mixColour(c, Colour{0.85, 0.87, 0.92}, smoothstep(0.09, 0.06, hl2) * 0.8);
    });
    paintPatch(layout.tongue, [&](double a, double b) {
        Colour c{0.88, 0.42, 0.48};
        // A darker middle line where |b| is below 0.15, and the sides up to 10% darker.
        c = mixColour(c, Colour{0.72, 0.3, 0.36}, smoothstep(0.15, 0.0, std::fabs(b)) * 0.6);
        return scaled(c, 0.9 + 0.1 * (1 - std::fabs(a)));
    });

    Raster out(kCoatSize, kCoatSize);
    // Texel i becomes pixel i of the kCoatSize square, so the layout must hold kCoatSize*kCoatSize
    // texels.
    for (size_t i = 0; i < colour.size(); ++i) {
        auto to8 = [](double v) {
            // Clamped to [0, 1] and rounded: 0.5 becomes 127.5 and rounds to 128.
            return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
        };
        std::uint8_t* px = &out.rgba[i * 4];
        px[0] = to8(colour[i].r);
        px[1] = to8(colour[i].g);
        px[2] = to8(colour[i].b);
        // The texture is fully opaque everywhere.
        px[3] = 255;
    }
    return out;
}

}  // namespace content::dog
