// The dogs' motions. Each clip is a function of time (frames from its first frame) that sets
// the rig's controls; walking and running plant the paws so they do not slide at the speed the
// game moves the dog, and the clips during which a toy is carried keep the mouth on the carry
// point. Every clip that leaves the standing pose comes back to it unless it ends in a pose the
// next clip of its chain starts from (sitting, lying, asleep, holding a toy).
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <stdexcept>

#include "DogAnimation.h"
#include "DogModel.h"

namespace content::dog {

namespace {

// The game moves a walking or running dog this far per 60 Hz frame (world units).
constexpr double kWalkWorld = 9.0;
// Backing-up clips move the dog this far per frame while they run.
constexpr double kBackWorld = 3.0;
// Turning on the spot: degrees per frame.
constexpr double kTurnRate = 5.0;

struct Ctx {
    const Rig& rig;
    const BodyParams& b;
    const Skeleton& s;
    Controls rest;
    double ms;
    explicit Ctx(const Rig& r) : rig(r), b(r.body()), s(r.skeleton()), rest(r.rest()), ms(r.body().scale) {}
    Vec3 paw(int leg) const { return rig.restPaw(leg); }
    double frontLeg() const { return s.joint[UpperArmL].y; }
    double hindLeg() const { return s.joint[ThighL].y; }
};

// Model units (withers heights) per clip frame for a speed in world units per game frame.
double perFrame(const Ctx& c, double worldPerTick, const ClipInfo& info) {
    return worldPerTick / (0.5 * c.ms * kUnit) / info.speed;
}

struct K {
    double t, v;
};
// Eased pose-to-pose curve through the keys; holds the first and last value outside them.
double keys(double t, std::initializer_list<K> k) {
    auto it = k.begin();
    if (t <= it->t) return it->v;
    const K* prev = &*it;
    for (++it; it != k.end(); ++it) {
        if (t <= it->t) return mix(prev->v, it->v, ease((t - prev->t) / (it->t - prev->t)));
        prev = &*it;
    }
    return prev->v;
}
// 0 -> 1 -> 0 over [a, d], flat at 1 on [b, c].
double bump(double t, double a, double b, double c, double d) {
    return keys(t, {{a, 0}, {b, 1}, {c, 1}, {d, 0}});
}
double wave(double t, double period, double phase = 0) {
    return std::sin(2 * kPi * (t / period + phase));
}
double frac(double x) {
    return x - std::floor(x);
}

// A blink: closed quickly around t0.
double blinkAt(double t, double t0) {
    return bump(t, t0 - 3, t0 - 1, t0 + 1, t0 + 4);
}

// ---------------------------------------------------------------- standing and moods

// The neutral standing pose: head a little down, the mouth a little open in a smile with the
// tip of the tongue showing, the tail carried as its type carries it.
Controls stand(const Ctx& c) {
    Controls k = c.rest;
    k.headPitch = -6;
    k.jaw = 6;
    k.tongue = 0.3;
    if (c.b.tail == TailType::Hanging) k.tailPitch = -5;
    return k;
}

void breathe(Controls& k, double t, double period, double amount) {
    const double w = wave(t, period);
    k.spinePitch += 0.6 * amount * w;
    k.pelvis.y += 0.003 * amount * w;
    k.neckPitch -= 0.4 * amount * w;
}

void wagTail(Controls& k, double t, double period, double amount, double raise) {
    k.tailWag = amount;
    k.tailPhase = 2 * kPi * t / period;
    k.tailPitch += raise;
    k.pelvisYaw += amount * 0.03 * wave(t, period, 0.25);
}

// Keeps the mouth's bite point on `target` (x and y) by turning the neck and the head, and
// raising the chest when the neck alone is too short.
void placeBite(const Ctx& c, Controls& k, const Vec3& target) {
    const Vec3 bite = c.rig.bitePoint();
    auto at = [&](const Controls& q) {
        const WorldPose w = c.rig.world(c.rig.solve(q));
        return c.rig.carry(w, Head, bite);
    };
    // Unknowns: neck pitch, head pitch, spine pitch; the neck moves most readily. Sideways the
    // neck's yaw keeps the mouth on the target when the head shakes.
    const double cost[3] = {1, 2, 6};
    for (int iter = 0; iter < 24; ++iter) {
        Vec3 p = at(k);
        if (std::fabs(target.z - p.z) > 1e-4) {
            Controls q = k;
            q.neckYaw += 1;
            const double dz = at(q).z - p.z;
            if (std::fabs(dz) > 1e-6) k.neckYaw += std::clamp((target.z - p.z) / dz, -12.0, 12.0);
            p = at(k);
        }
        const double ex = target.x - p.x, ey = target.y - p.y;
        if (std::fabs(ex) + std::fabs(ey) + std::fabs(target.z - p.z) < 1e-4) break;
        double J[2][3];
        for (int d = 0; d < 3; ++d) {
            Controls q = k;
            (d == 0 ? q.neckPitch : d == 1 ? q.headPitch : q.spinePitch) += 1;
            const Vec3 dp = at(q) - p;
            J[0][d] = dp.x;
            J[1][d] = dp.y;
        }
        // Weighted least-norm step: x = W^-1 J^T (J W^-1 J^T + lambda)^-1 e.
        double A[2][2] = {{1e-6, 0}, {0, 1e-6}};
        for (int r = 0; r < 2; ++r)
            for (int s2 = 0; s2 < 2; ++s2)
                for (int d = 0; d < 3; ++d)
                    A[r][s2] += J[r][d] * J[s2][d] / cost[d];
        const double det = A[0][0] * A[1][1] - A[0][1] * A[1][0];
        if (std::fabs(det) < 1e-18) break;
        const double y0 = (A[1][1] * ex - A[0][1] * ey) / det, y1 = (A[0][0] * ey - A[1][0] * ex) / det;
        for (int d = 0; d < 3; ++d) {
            const double step = std::clamp((J[0][d] * y0 + J[1][d] * y1) / cost[d], -12.0, 12.0);
            (d == 0 ? k.neckPitch : d == 1 ? k.headPitch : k.spinePitch) += step;
        }
    }
}

// Lowers or raises the trunk so its lowest point rests `clearance` above the ground.
void restTrunk(const Ctx& c, Controls& k, double clearance) {
    for (int i = 0; i < 2; ++i) {
        const double low = c.rig.lowest(c.rig.solve(k), true);
        k.pelvis.y -= low - clearance;
    }
}

// Turns the pelvis by `pitch` about a point of the rest pose, which moves by `shift`.
void pitchAbout(const Ctx& c, Controls& k, const Vec3& pivot, double pitch, const Vec3& shift) {
    k.pelvisPitch = pitch;
    const Vec3 rel = pivot - c.s.joint[Pelvis];
    k.pelvis = pivot + shift - c.s.joint[Pelvis] - eulerYPR(k.pelvisYaw, pitch, k.pelvisRoll).rotate(rel);
}

// ---------------------------------------------------------------- gaits

struct Gait {
    double cycles = 1;
    std::array<double, 4> phase{};  // FL, FR, HL, HR
    double duty = 0.6;
    double speed = 0;  // ground speed, model units per frame (negative backwards)
    double liftFront = 0.1, liftHind = 0.08;
    double reach = 0;  // extra forward reach and backward follow-through of a swing
    double turn = 0;   // degrees per frame the dog turns (+ to its left)
};

// Paw placement of a gait at time t of a clip of length L.
void stepLegs(const Ctx& c, Controls& k, const Gait& g, double t, double L, double weight = 1) {
    const double period = L / g.cycles;
    for (int leg = 0; leg < 4; ++leg) {
        const bool front = leg < 2;
        const double ph = frac(t / period + g.phase[leg]);
        const Vec3 home = c.paw(leg);
        LegControl& lc = k.legs[leg];
        if (g.turn != 0) {
            // Planted paws turn about the model's origin against the dog's own turning.
            const double span = g.turn * period * g.duty;
            double angle;
            double lift = 0;
            if (ph < g.duty) {
                angle = span / 2 - span * (ph / g.duty);
            } else {
                const double s = (ph - g.duty) / (1 - g.duty);
                angle = -span / 2 + span * ease(s);
                lift = (front ? g.liftFront : g.liftHind) * std::sin(kPi * s);
            }
            const Vec3 p = rotY(-angle).rotate(Vec3(home.x, 0, home.z));
            lc.paw = lerp(home, Vec3(p.x, home.y + lift, p.z), weight);
            lc.planted = lift <= 0;
            lc.pawPitch = -30 * (lift > 0 ? std::sin(kPi * (ph - g.duty) / (1 - g.duty)) : 0) * weight;
            continue;
        }
        const double stride = g.speed * period * g.duty;
        double dx, dy = 0, flex = 0;
        if (ph < g.duty) {
            dx = stride / 2 - stride * (ph / g.duty);
        } else {
            const double s = (ph - g.duty) / (1 - g.duty);
            dx = -stride / 2 + stride * ease(s) - g.reach * std::sin(2 * kPi * s);
            dy = (front ? g.liftFront : g.liftHind) * std::pow(std::sin(kPi * s), 0.8);
            flex = std::sin(kPi * std::min(1.0, s * 1.3));
        }
        lc.paw = home + Vec3(dx, dy, 0) * weight;
        lc.planted = dy <= 1e-9;
        lc.pawPitch = -35 * flex * weight;
        lc.foot = (front ? -55 : 20) * flex * weight;
    }
}

// Cycles of a clip so a step is about `strideShare` of the leg length long.
double cyclesFor(const Ctx& c, double speed, double L, double strideShare) {
    const double perCycle = strideShare * c.frontLeg() * 1.6;
    return std::max(1.0, std::round(std::fabs(speed) * L / perCycle));
}

// ---------------------------------------------------------------- sitting and lying

// Sitting: the rump on the ground, the trunk raised so the front legs stand straight, hind
// legs folded with the hocks flat. amount 0..1 blends from standing.
void sit(const Ctx& c, Controls& k, double amount, double extraPitch = 0) {
    if (amount <= 0) return;
    const Vec3 hip = c.s.joint[ThighL];
    const double angle = 38 + 10 * (1 - c.b.chestDepth);
    const double drop = hip.y - c.b.paw * 1.6 - 0.07;
    pitchAbout(c, k, Vec3(hip.x, hip.y, 0), angle * amount + extraPitch,
               Vec3(0.05 * amount, -drop * amount, 0));
    k.neckPitch += -angle * 0.55 * amount;
    k.headPitch += -angle * 0.4 * amount;
    for (int leg = 2; leg < 4; ++leg) {
        LegControl& lc = k.legs[leg];
        const Vec3 home = c.paw(leg);
        lc.paw = lerp(home, Vec3(hip.x + 0.16, home.y, home.z * 1.15), amount);
        lc.foot = -75 * amount;
        lc.outward = 12 * amount;
    }
    for (int leg = 0; leg < 2; ++leg) {
        LegControl& lc = k.legs[leg];
        lc.paw = c.paw(leg) + Vec3(-0.06 * amount, 0, 0);
    }
    k.tailPitch -= 25 * amount;
    k.tailCurl -= 6 * amount;
}

// Lying on the belly (sphinx): front legs forward, hind legs folded beside the belly.
void down(const Ctx& c, Controls& k, double amount, bool settle = true) {
    if (amount <= 0) return;
    const double drop = 1 - c.b.chestDepth;  // brisket height: how far the trunk comes down
    k.pelvis.y -= drop * 0.95 * amount;
    k.pelvis.x -= 0.04 * amount;
    k.spinePitch += 3 * amount;
    k.neckPitch += 8 * amount;
    k.headPitch += 2 * amount;
    for (int leg = 0; leg < 2; ++leg) {
        LegControl& lc = k.legs[leg];
        const Vec3 home = c.paw(leg);
        lc.paw = lerp(home, Vec3(home.x + c.frontLeg() * 0.55, home.y, home.z * 0.9), amount);
        lc.foot = 60 * amount;
        lc.pawPitch = 10 * amount;
        lc.planted = true;
    }
    for (int leg = 2; leg < 4; ++leg) {
        LegControl& lc = k.legs[leg];
        const Vec3 home = c.paw(leg);
        const Vec3 hip = c.s.joint[leg == 2 ? ThighL : ThighR];
        lc.paw = lerp(home, Vec3(hip.x + c.hindLeg() * 0.55, home.y, home.z * 1.7), amount);
        lc.foot = -80 * amount;
        lc.outward = 45 * amount;
    }
    k.tailPitch -= 20 * amount;
    if (settle && amount >= 1) restTrunk(c, k, 0.01);
}

// Asleep: lying, the head resting on the front paws, eyes shut, the tail around.
void asleep(const Ctx& c, Controls& k, double amount) {
    k.neckPitch += -38 * amount;
    k.headPitch += -12 * amount;
    k.headYaw += 8 * amount;
    k.neckYaw += 10 * amount;
    k.pelvisRoll += 6 * amount;
    k.blink = std::max(k.blink, amount);
    k.earBack += 12 * amount;
    k.tailWag = 0;
    // The tail comes down and round beside the body.
    k.tailPitch -= (c.b.tail == TailType::Curled ? 10 : 40) * amount;
    k.tailCurl -= (c.b.tail == TailType::Curled ? 0 : 12) * amount;
    k.tailPhase = 0;
    k.spineYaw += 4 * amount;
}

// ---------------------------------------------------------------- clips

using ClipFn = std::function<Pose(const Ctx&, double, const ClipInfo&)>;

Pose nic(const Ctx& c, double t, const ClipInfo& info) {
    Controls k = stand(c);
    breathe(k, t, info.frames, 1.0);
    k.blink = blinkAt(t, info.frames * 0.55);
    return c.rig.solve(k);
}

Gait walkGait(const Ctx& c, const ClipInfo& info) {
    Gait g;
    g.speed = perFrame(c, kWalkWorld, info);
    g.cycles = cyclesFor(c, g.speed, info.frames, 0.55);
    g.phase = {0.25, 0.75, 0.0, 0.5};  // lateral sequence: LH, LF, RH, RF
    g.duty = 0.62;
    g.liftFront = 0.09;
    g.liftHind = 0.07;
    return g;
}

void walkTrunk(const Ctx& c, Controls& k, double t, double period, double weight) {
    k.pelvis.y -= 0.012 * weight * (0.5 + 0.5 * std::cos(4 * kPi * t / period));
    k.pelvisRoll += 2.5 * weight * wave(t, period);
    k.spineYaw += 2 * weight * wave(t, period, 0.25);
    k.headPitch += 2 * weight * wave(t, period / 2, 0.1);
    k.neckYaw -= 2 * weight * wave(t, period, 0.25);
    k.earOut += 4 * weight * wave(t, period / 2);
    k.tailWag = 12 * weight;
    k.tailPhase = 2 * kPi * t / period;
}

Pose chod(const Ctx& c, double t, const ClipInfo& info) {
    Controls k = stand(c);
    const Gait g = walkGait(c, info);
    stepLegs(c, k, g, t, info.frames);
    walkTrunk(c, k, t, info.frames / g.cycles, 1);
    return c.rig.solve(k);
}

// From standing into the walk: each leg takes one step to where the walk cycle begins, while
// the dog moves off at half the walking speed.
Pose startChodzenia(const Ctx& c, double t, const ClipInfo& info) {
    ClipInfo walkInfo = info;
    walkInfo.frames = 60;
    walkInfo.speed = 1;
    const Gait walk = walkGait(c, walkInfo);
    Controls end = stand(c);
    stepLegs(c, end, walk, 0, walkInfo.frames);
    Controls k = stand(c);
    const double L = info.frames;
    const double v = perFrame(c, kWalkWorld * 0.5, info);
    const double windows[4][2] = {{0.22, 0.55}, {0.66, 0.98}, {0.0, 0.32}, {0.44, 0.76}};
    for (int leg = 0; leg < 4; ++leg) {
        const double a = windows[leg][0] * L, b = windows[leg][1] * L;
        const Vec3 before = c.paw(leg) - Vec3(v * std::min(t, a), 0, 0);
        const Vec3 after = end.legs[leg].paw + Vec3(v * (L - std::max(t, b)), 0, 0);
        LegControl& lc = k.legs[leg];
        lc = end.legs[leg];
        if (t <= a) {
            lc.paw = before;
            lc.planted = true;
            lc.pawPitch = lc.foot = 0;
        } else if (t >= b) {
            lc.paw = after;
        } else {
            const double s = (t - a) / (b - a);
            const Vec3 from = c.paw(leg) - Vec3(v * a, 0, 0),
                       to = end.legs[leg].paw + Vec3(v * (L - b), 0, 0);
            lc.paw = lerp(from, to, ease(s)) + Vec3(0, (leg < 2 ? 0.08 : 0.06) * std::sin(kPi * s), 0);
            lc.planted = false;
            lc.pawPitch = -30 * std::sin(kPi * s);
            lc.foot = (leg < 2 ? -45 : 15) * std::sin(kPi * s);
        }
    }
    walkTrunk(c, k, 0, L, ease(t / L));
    k.headPitch += -4 * std::sin(kPi * t / L);
    return c.rig.solve(k);
}

// Running: a bounding canter with a flexing back; ears and tail stream. The mouth stays on the
// carry point throughout, so a carried toy stays in it.
Pose bieg(const Ctx& c, double t, const ClipInfo& info) {
    Controls k = stand(c);
    Gait g;
    g.speed = perFrame(c, kWalkWorld, info);
    g.cycles = cyclesFor(c, g.speed, info.frames, 0.85);
    g.phase = {0.55, 0.45, 0.0, 0.1};
    g.duty = 0.36;
    g.liftFront = 0.16;
    g.liftHind = 0.12;
    g.reach = 0.12;
    const double period = info.frames / g.cycles;
    stepLegs(c, k, g, t, info.frames);
    const double p = t / period;
    k.spinePitch += 7 * std::sin(2 * kPi * (p - 0.1));
    k.pelvisPitch += 4 * std::sin(2 * kPi * (p + 0.2));
    k.pelvis.y += 0.035 * std::sin(2 * kPi * (p - 0.05)) - 0.02;
    k.pelvis.x += 0.02 * std::sin(2 * kPi * p);
    k.earBack += 25 + 8 * std::sin(2 * kPi * p);
    k.earOut += 6 * std::sin(2 * kPi * (p + 0.3));
    k.tailPitch += c.b.tail == TailType::Curled ? 0 : -10;
    k.tailWag = 10;
    k.tailPhase = 2 * kPi * p;
    k.jaw = 12;
    placeBite(c, k, kCarryPoint);
    return c.rig.solve(k);
}

// Backing away: small steps backwards while the game moves the dog back (frames 5 to 30).
Pose backingUp(const Ctx& c, double t, const ClipInfo& info, double from, double to) {
    Controls k = stand(c);
    const double v = -perFrame(c, kBackWorld, info);
    const double span = to - from;
    Gait g;
    g.speed = v;
    g.cycles = 2;
    g.phase = {0.0, 0.5, 0.5, 0.0};  // diagonal pairs
    g.duty = 0.55;
    g.liftFront = 0.06;
    g.liftHind = 0.05;
    if (t > from && t < to) {
        stepLegs(c, k, g, t - from, span);
        // The cycle starts and ends with the paws spread by half a stride: blend them home.
        const double w = bump(t, from, from + 4, to - 4, to);
        for (int leg = 0; leg < 4; ++leg)
            k.legs[leg].paw = lerp(c.paw(leg), k.legs[leg].paw, w);
    }
    const double inMove = bump(t, from - 3, from + 3, to - 3, to + 3);
    k.headPitch += -8 * inMove;
    k.neckPitch += -6 * inMove;
    k.earBack += 25 * inMove;
    k.tailPitch += -25 * inMove;
    k.pelvis.y -= 0.03 * inMove;
    k.blink = blinkAt(t, to + 6);
    return c.rig.solve(k);
}

Pose cofaj(const Ctx& c, double t, const ClipInfo& info) {
    return backingUp(c, t, info, 5, 30);
}
// Played backwards: stored forwards it is a backing-up clip whose steps fall where the game
// moves the dog (10 to 35 frames above its end), so played backwards the dog walks forward.
Pose cofaj2(const Ctx& c, double t, const ClipInfo& info) {
    return backingUp(c, t, info, 10, 35);
}

Pose kolko(const Ctx& c, double t, const ClipInfo& info, double direction) {
    Controls k = stand(c);
    Gait g;
    g.turn = direction * kTurnRate / info.speed;
    g.cycles = 4;
    g.phase = {0.0, 0.5, 0.5, 0.0};
    g.duty = 0.55;
    g.liftFront = 0.07;
    g.liftHind = 0.05;
    const double w = bump(t, 0, 6, info.frames - 6, info.frames);
    stepLegs(c, k, g, t, info.frames, 1.0);
    for (int leg = 0; leg < 4; ++leg)
        k.legs[leg].paw = lerp(c.paw(leg), k.legs[leg].paw, w);
    k.spineYaw += direction * 7 * w;
    k.neckYaw += direction * 14 * w;
    k.headYaw += direction * 8 * w;
    k.headPitch += -8 * w;
    wagTail(k, t, 18, 18 * w, 5 * w);
    return c.rig.solve(k);
}
Pose kolko1(const Ctx& c, double t, const ClipInfo& info) {
    return kolko(c, t, info, 1);
}
Pose kolko2(const Ctx& c, double t, const ClipInfo& info) {
    return kolko(c, t, info, -1);
}

// Wagging the tail, happy: the rear sways with it, mouth a little open.
Pose ogon(const Ctx& c, double t, const ClipInfo& info) {
    Controls k = stand(c);
    const double period = info.frames / 6.0;
    wagTail(k, t, period, 38, 22);
    k.pelvisYaw += 4 * wave(t, period);
    k.spineYaw -= 3 * wave(t, period);
    k.earBack += 14;
    k.jaw += 4 + 2 * wave(t, info.frames / 2.0);
    k.tongue = std::max(k.tongue, 0.35);
    k.headPitch += 4 + 2 * wave(t, info.frames / 2.0);
    k.headRoll += 3 * wave(t, info.frames);
    breathe(k, t, info.frames / 4.0, 1.5);
    return c.rig.solve(k);
}

// Barking twice: braced on the front legs, head thrust forward and up, jaws snapping open.
Pose szczekaj(const Ctx& c, double t, const ClipInfo& info) {
    Controls k = stand(c);
    const double L = info.frames;
    const double brace = bump(t, 0, 0.15 * L, 0.8 * L, L);
    const double bark = std::max(bump(t, 0.18 * L, 0.24 * L, 0.3 * L, 0.4 * L),
                                 bump(t, 0.45 * L, 0.51 * L, 0.57 * L, 0.68 * L));
    k.pelvis.x -= 0.04 * brace;
    k.pelvis.y -= 0.03 * brace;
    for (int leg = 0; leg < 2; ++leg)
        k.legs[leg].paw = c.paw(leg) + Vec3(0.06 * brace, 0, 0);
    k.neckPitch += 10 * brace - 6 * bark;
    k.headPitch += 4 * brace + 10 * bark;
    k.jaw += 32 * bark;
    k.earBack += -10 * brace + 10 * bark;
    k.earOut += 5 * bark;
    k.spinePitch += 3 * bark;
    wagTail(k, t, L / 4, 14 * brace, 18 * brace);
    return c.rig.solve(k);
}

// Panting: mouth open, tongue out, quick shallow breaths.
Pose oddychanie(const Ctx& c, double t, const ClipInfo& info) {
    Controls k = stand(c);
    const double fast = info.frames / 8.0;
    k.jaw += 22 + 4 * wave(t, fast);
    k.tongue = std::max(k.tongue, 1.0);
    k.headPitch += 6 + 1.5 * wave(t, fast);
    k.spinePitch += 1.2 * wave(t, fast);
    k.pelvis.y += 0.004 * wave(t, fast);
    k.earBack += 8;
    wagTail(k, t, info.frames / 2.0, 6, 5);
    k.blink = blinkAt(t, info.frames * 0.7);
    return c.rig.solve(k);
}

// Bored: a big yawn, then a play-bow stretch.
Pose ruchNudy1(const Ctx& c, double t, const ClipInfo& info) {
    Controls k = stand(c);
    const double L = info.frames;
    const double yawn = bump(t, 0.05 * L, 0.2 * L, 0.32 * L, 0.42 * L);
    k.jaw += 42 * yawn;
    k.tongue = std::max(k.tongue, 0.4 * yawn);
    k.headPitch += 22 * yawn;
    k.neckPitch += 8 * yawn;
    k.blink = std::max(k.blink, bump(t, 0.1 * L, 0.18 * L, 0.34 * L, 0.4 * L));
    k.earBack += 20 * yawn;
    const double bow = bump(t, 0.45 * L, 0.62 * L, 0.8 * L, 0.95 * L);
    // Front end down, rump up, front legs reaching forward.
    const Vec3 hip = c.s.joint[ThighL];
    pitchAbout(c, k, Vec3(hip.x, hip.y, 0), -22 * bow, Vec3(0, 0, 0));
    k.pelvis.y += -0.02 * bow;
    k.neckPitch += 18 * bow;
    k.headPitch += 8 * bow;
    for (int leg = 0; leg < 2; ++leg) {
        k.legs[leg].paw = c.paw(leg) + Vec3(c.frontLeg() * 0.55 * bow, 0, 0);
        k.legs[leg].foot = 50 * bow;
    }
    wagTail(k, t, L / 6, 20 * bow, 25 * bow);
    k.blink = std::max(k.blink, blinkAt(t, 0.9 * L) * (1 - bow));
    return c.rig.solve(k);
}

// The quizzical head tilt, turned round towards one side as if at someone speaking.
Pose ruchGlowa2(const Ctx& c, double t, const ClipInfo& info) {
    Controls k = stand(c);
    const double L = info.frames;
    const double tilt = bump(t, 0.1 * L, 0.25 * L, 0.65 * L, 0.85 * L);
    const double turn = bump(t, 0.04 * L, 0.18 * L, 0.8 * L, 0.95 * L);
    k.headRoll += 24 * tilt;
    k.neckYaw += 20 * turn;
    k.headYaw += 16 * turn;
    k.headPitch += 7 * tilt;
    k.neckPitch += 5 * turn;
    k.earBack += -12 * tilt;
    k.earBackL += 10 * tilt;
    k.earOut += 6 * tilt;
    k.blink = blinkAt(t, 0.5 * L);
    breathe(k, t, L / 2, 1);
    return c.rig.solve(k);
}

// Head down to the floor for a few sniffs, then up again to look round at whoever is there,
// tail going.
Pose lebWDol(const Ctx& c, double t, const ClipInfo& info) {
    Controls k = stand(c);
    const double L = info.frames;
    const double down = bump(t, 0.04 * L, 0.18 * L, 0.36 * L, 0.5 * L);
    const double look = bump(t, 0.52 * L, 0.62 * L, 0.86 * L, 0.97 * L);
    k.neckPitch += -48 * down + 8 * look;
    k.headPitch += -16 * down + 8 * look;
    k.pelvis.x += 0.02 * down;
    for (int leg = 0; leg < 2; ++leg)
        k.legs[leg].paw = c.paw(leg) + Vec3(-0.02 * down, 0, 0);
    k.headYaw += 8 * down * wave(t, L / 4) - 24 * look;
    k.neckYaw += -22 * look;
    k.headRoll += 6 * look;
    k.headPitch += 2.5 * down * wave(t, L / 14);
    k.earBack += -5 * down - 10 * look;
    k.tailPitch += 8 * down;
    wagTail(k, t, L / 8, 18 * look, 8 * look);
    k.blink = blinkAt(t, 0.75 * L);
    return c.rig.solve(k);
}

// Looking round: to one side, a long look, to the other side, a long look; head raised and
// ears up, so wherever the dog faces it spends a good while looking at the player.
Pose ruchglowa(const Ctx& c, double t, const ClipInfo& info) {
    Controls k = stand(c);
    const double L = info.frames;
    const double look =
        keys(t, {{0.05 * L, 0}, {0.17 * L, 1}, {0.45 * L, 1}, {0.57 * L, -1}, {0.85 * L, -1}, {0.96 * L, 0}});
    const double up = bump(t, 0.05 * L, 0.17 * L, 0.85 * L, 0.96 * L);
    k.neckYaw += 30 * look;
    k.headYaw += 24 * look;
    k.headRoll += -5 * look;
    k.spineYaw += 4 * look;
    k.neckPitch += 6 * up;
    k.headPitch += 6 * up;
    k.earBack += -12 * up;
    wagTail(k, t, L / 10, 12 * up, 6 * up);
    k.blink = std::max({blinkAt(t, 0.3 * L), blinkAt(t, 0.51 * L), blinkAt(t, 0.72 * L)});
    return c.rig.solve(k);
}

Pose mrugniecie(const Ctx& c, double t, const ClipInfo& info) {
    Controls k = stand(c);
    const double L = info.frames;
    k.blink = std::max(blinkAt(t, 0.3 * L), blinkAt(t, 0.62 * L));
    k.headPitch += 2 * bump(t, 0, 0.2 * L, 0.7 * L, L);
    return c.rig.solve(k);
}

// Sniffing along the floor, nose low and weaving, then the head comes up for a look round
// with the tail going.
Pose weszenie(const Ctx& c, double t, const ClipInfo& info) {
    Controls k = stand(c);
    const double L = info.frames;
    const double low = bump(t, 0.03 * L, 0.13 * L, 0.45 * L, 0.55 * L);
    const double look = bump(t, 0.56 * L, 0.66 * L, 0.88 * L, 0.97 * L);
    k.neckPitch += -45 * low + 6 * look;
    k.headPitch += -22 * low + 6 * look;
    k.pelvis.x += 0.03 * low;
    for (int leg = 0; leg < 2; ++leg)
        k.legs[leg].paw = c.paw(leg) + Vec3(-0.03 * low, 0, 0);
    k.neckYaw += 26 * low * wave(t, L / 4) + 24 * look;
    k.headYaw += 10 * low * wave(t, L / 4, 0.1) + 20 * look;
    k.headRoll += -5 * look;
    k.headPitch += 3 * low * wave(t, 7);
    k.jaw += 2 * low * (0.5 + 0.5 * wave(t, 7));
    k.tailPitch += 15 * low + 6 * look;
    k.tailWag = 10 * low + 18 * look;
    k.tailPhase = 2 * kPi * t / (L / 8);
    k.earBack += -6 * low - 10 * look;
    k.blink = blinkAt(t, 0.8 * L);
    return c.rig.solve(k);
}

// Not getting it: a tilt one way, a tilt the other way, ears up, a little lean back.
Pose nieCzaje(const Ctx& c, double t, const ClipInfo& info) {
    Controls k = stand(c);
    const double L = info.frames;
    const double tilt =
        keys(t, {{0.05 * L, 0}, {0.2 * L, 1}, {0.42 * L, 1}, {0.58 * L, -1}, {0.8 * L, -1}, {0.95 * L, 0}});
    const double alert = bump(t, 0.02 * L, 0.15 * L, 0.85 * L, 0.98 * L);
    k.headRoll += 26 * tilt;
    k.headPitch += 8 * alert;
    k.neckPitch += 6 * alert;
    k.earBack += -15 * alert;
    k.earOut += -6 * alert;
    k.pelvis.x += -0.02 * alert;
    k.blink = blinkAt(t, 0.5 * L);
    return c.rig.solve(k);
}

// Bending down to the bowl: the head goes to the floor in front of the paws and stays.
void atBowl(const Ctx& c, Controls& k, double a) {
    k.neckPitch += -58 * a;
    k.headPitch += -22 * a;
    k.pelvis.x += 0.05 * a;
    k.pelvis.y -= 0.03 * a;
    for (int leg = 0; leg < 2; ++leg) {
        k.legs[leg].paw = c.paw(leg) + Vec3(-0.05 * a, 0, 0);
        k.legs[leg].outward = 10 * a;
    }
    k.earBack += -8 * a;
    k.tailPitch += 10 * a;
}

// Eating from the bowl: chewing and licking with the head down; loops. Every wave starts at
// zero, so bending down to the bowl ends exactly where eating begins.
Controls eating(const Ctx& c, double t, double length) {
    Controls k = stand(c);
    atBowl(c, k, 1);
    const double chew = length / 5.0;
    k.jaw += 9 * (0.5 - 0.5 * std::cos(2 * kPi * t / chew));
    k.tongue = std::max(k.tongue, 0.25 * std::max(0.0, wave(t, chew)));
    k.headPitch += 3 * wave(t, chew);
    k.neckYaw += 3 * wave(t, length / 2.0);
    k.tailWag = 16;
    k.tailPhase = 2 * kPi * t / (length / 3.0);
    k.tailPitch += 6;
    return k;
}

Pose eat(const Ctx& c, double t, const ClipInfo& info) {
    return c.rig.solve(eating(c, t, info.frames));
}

Pose doJedzenia(const Ctx& c, double t, const ClipInfo& info) {
    Controls k = stand(c);
    const double a = keys(t, {{0, 0}, {static_cast<double>(info.frames), 1}});
    atBowl(c, k, a);
    const Controls bowl = eating(c, 0, 60);
    k.tailWag = bowl.tailWag * a;
    k.tailPitch = mix(stand(c).tailPitch, bowl.tailPitch, a);
    return c.rig.solve(k);
}

// Being petted or brushed: pleasure from the first moment. The dog leans its side and pushes
// its head up into the hand, rubbing against it, eyes half shut, ears laid back, mouth open in
// a smile with the tongue out, the tail wagging hard and the rear wiggling with it. It starts
// and ends standing, quickly, because the game plays it again for as long as the petting goes on.
Pose szczotkowanie(const Ctx& c, double t, const ClipInfo& info) {
    Controls k = stand(c);
    const double L = info.frames;
    const double joy = bump(t, 0, 0.1 * L, 0.9 * L, L);
    const double rub = wave(t, L / 2);
    k.pelvisRoll += 7 * joy;
    k.spineRoll += 5 * joy;
    k.pelvis.y -= 0.015 * joy;
    k.neckPitch += 10 * joy;
    k.headPitch += 14 * joy;
    k.headRoll += (-12 + 8 * rub) * joy;
    k.neckYaw += (10 + 6 * rub) * joy;
    k.headYaw += 6 * joy;
    k.blink = 0.6 * joy;
    k.earBack += 26 * joy;
    k.jaw += 10 * joy;
    k.tongue = std::max(k.tongue, 0.6 * joy);
    wagTail(k, t, L / 9, 40 * joy, 18 * joy);
    k.pelvisYaw += 5 * joy * wave(t, L / 9, 0.25);
    return c.rig.solve(k);
}

// Lying down: front end first, then the rump, then the head onto the paws; ends asleep.
Pose kladzSie(const Ctx& c, double t, const ClipInfo& info) {
    const double L = info.frames;
    Controls k = stand(c);
    const double front = keys(t, {{0.05 * L, 0}, {0.4 * L, 1}});
    const double rear = keys(t, {{0.3 * L, 0}, {0.62 * L, 1}});
    const double sleep = keys(t, {{0.62 * L, 0}, {0.95 * L, 1}});
    Controls lying = stand(c);
    down(c, lying, 1, true);
    // Blend the legs and trunk between standing and lying, front then rear.
    Controls mid = stand(c);
    mid.pelvis = lerp(k.pelvis, lying.pelvis, rear);
    mid.pelvis.y = mix(k.pelvis.y, lying.pelvis.y, 0.5 * front + 0.5 * rear);
    mid.pelvisPitch = -14 * front * (1 - rear);
    mid.spinePitch = mix(0, lying.spinePitch, rear) - 6 * front * (1 - rear);
    mid.neckPitch = mix(k.neckPitch, lying.neckPitch, front) + 10 * front * (1 - rear);
    mid.headPitch = mix(k.headPitch, lying.headPitch, front);
    mid.tailPitch = mix(k.tailPitch, lying.tailPitch, rear);
    for (int leg = 0; leg < 4; ++leg) {
        const double w = leg < 2 ? front : rear;
        mid.legs[leg] = lying.legs[leg];
        mid.legs[leg].paw =
            lerp(k.legs[leg].paw, lying.legs[leg].paw, w) + Vec3(0, 0.06 * std::sin(kPi * w), 0);
        mid.legs[leg].foot = mix(0, lying.legs[leg].foot, w);
        mid.legs[leg].outward = mix(0, lying.legs[leg].outward, w);
        mid.legs[leg].pawPitch = mix(0, lying.legs[leg].pawPitch, w);
    }
    asleep(c, mid, sleep);
    return c.rig.solve(mid);
}

Controls sleeping(const Ctx& c) {
    Controls k = stand(c);
    down(c, k, 1, true);
    asleep(c, k, 1);
    return k;
}

// Asleep: slow deep breaths and a twitch of an ear; loops.
Pose spij(const Ctx& c, double t, const ClipInfo& info) {
    Controls k = sleeping(c);
    const double L = info.frames;
    k.spinePitch += 1.5 * wave(t, L / 2);
    k.spineRoll += 1.0 * wave(t, L / 2);
    k.pelvis.y += 0.004 * wave(t, L / 2);
    k.earBackL += -10 * bump(t, 0.6 * L, 0.63 * L, 0.66 * L, 0.7 * L);
    k.tailWag = 6 * bump(t, 0.2 * L, 0.25 * L, 0.3 * L, 0.35 * L);
    k.tailPhase = 2 * kPi * t / 10;
    return c.rig.solve(k);
}

// Waking and standing up: head up, eyes open, rear up first, then a little stretch.
Pose wstan(const Ctx& c, double t, const ClipInfo& info) {
    const double L = info.frames;
    const double wake = keys(t, {{0, 0}, {0.25 * L, 1}});
    const double rise = keys(t, {{0.25 * L, 0}, {0.75 * L, 1}});
    Controls from = sleeping(c);
    Controls lying = stand(c);
    down(c, lying, 1, true);
    Controls k = stand(c);
    // Asleep -> awake lying -> standing.
    auto blendControls = [](const Controls& a, const Controls& b, double w) {
        Controls r = a;
        r.pelvis = lerp(a.pelvis, b.pelvis, w);
        r.pelvisPitch = mix(a.pelvisPitch, b.pelvisPitch, w);
        r.pelvisRoll = mix(a.pelvisRoll, b.pelvisRoll, w);
        r.pelvisYaw = mix(a.pelvisYaw, b.pelvisYaw, w);
        r.spinePitch = mix(a.spinePitch, b.spinePitch, w);
        r.spineYaw = mix(a.spineYaw, b.spineYaw, w);
        r.spineRoll = mix(a.spineRoll, b.spineRoll, w);
        r.neckPitch = mix(a.neckPitch, b.neckPitch, w);
        r.neckYaw = mix(a.neckYaw, b.neckYaw, w);
        r.headPitch = mix(a.headPitch, b.headPitch, w);
        r.headYaw = mix(a.headYaw, b.headYaw, w);
        r.headRoll = mix(a.headRoll, b.headRoll, w);
        r.blink = mix(a.blink, b.blink, w);
        r.earBack = mix(a.earBack, b.earBack, w);
        r.earBackL = mix(a.earBackL, b.earBackL, w);
        r.tailPitch = mix(a.tailPitch, b.tailPitch, w);
        r.tailCurl = mix(a.tailCurl, b.tailCurl, w);
        r.tailWag = mix(a.tailWag, b.tailWag, w);
        r.earOut = mix(a.earOut, b.earOut, w);
        r.jaw = mix(a.jaw, b.jaw, w);
        for (int leg = 0; leg < 4; ++leg) {
            r.legs[leg].paw = lerp(a.legs[leg].paw, b.legs[leg].paw, w);
            r.legs[leg].foot = mix(a.legs[leg].foot, b.legs[leg].foot, w);
            r.legs[leg].outward = mix(a.legs[leg].outward, b.legs[leg].outward, w);
            r.legs[leg].pawPitch = mix(a.legs[leg].pawPitch, b.legs[leg].pawPitch, w);
        }
        return r;
    };
    Controls awake = blendControls(from, lying, wake);
    Controls out = blendControls(awake, k, rise);
    for (int leg = 0; leg < 4; ++leg)
        out.legs[leg].paw.y += 0.05 * std::sin(kPi * rise);
    const double stretch = bump(t, 0.75 * L, 0.85 * L, 0.9 * L, L);
    out.headPitch += 15 * stretch;
    out.jaw += 25 * stretch;
    return c.rig.solve(out);
}

// The carry stance: standing with the mouth on the carry point, tail going.
Controls carrying(const Ctx& c, double t = 0, double period = 10) {
    Controls k = stand(c);
    k.earBack += 10;
    k.jaw = 12;
    wagTail(k, t, period, 26, 14);
    placeBite(c, k, kCarryPoint);
    return k;
}

// Picking a toy up from the floor in front, ending with it held at the carry point.
Pose podnies(const Ctx& c, double t, const ClipInfo& info) {
    const double L = info.frames;
    Controls k = stand(c);
    const double down = bump(t, 0.0, 0.35 * L, 0.5 * L, 0.85 * L);
    const double openJaw =
        bump(t, 0.2 * L, 0.32 * L, 0.4 * L, 0.48 * L) + 0.45 * keys(t, {{0.5 * L, 0}, {L, 1}});
    const double carry = keys(t, {{0.55 * L, 0}, {L, 1}});
    atBowl(c, k, down);
    k.jaw = 27 * openJaw;
    if (carry > 0) {
        Controls held = carrying(c);
        k.neckPitch = mix(k.neckPitch, held.neckPitch, carry);
        k.headPitch = mix(k.headPitch, held.headPitch, carry);
        k.earBack = mix(k.earBack, held.earBack, carry);
    }
    wagTail(k, t, L / 4, 26 * carry, 14 * carry);
    k.tailPhase = 0;
    if (t >= L) return c.rig.solve(carrying(c));
    return c.rig.solve(k);
}

// Letting the toy go: the mouth opens where it holds it (the toy is taken away when the clip
// ends), a happy wag.
Pose opusc(const Ctx& c, double t, const ClipInfo& info) {
    const double L = info.frames;
    Controls k = carrying(c, t, L / 4);
    const double release = bump(t, 0.3 * L, 0.45 * L, 0.8 * L, 0.95 * L);
    k.jaw = 12 + 14 * release;
    k.earBack += -12 * release;
    k.pelvis.y -= 0.02 * release;
    placeBite(c, k, kCarryPoint);
    return c.rig.solve(k);
}

// Tug of war: braced back on the hind legs, pulling, the head shaking the rope; the mouth stays
// on the carry point where the rope is held.
Pose przeciaganie(const Ctx& c, double t, const ClipInfo& info) {
    const double L = info.frames;
    Controls k = stand(c);
    // Braced back as far as the neck lets the mouth stay on the rope.
    const double reach = std::min(1.0, c.b.neckLength / 0.36);
    const double pull = (0.8 + 0.2 * wave(t, L / 3)) * reach;
    k.pelvis += Vec3(-0.07 * pull, -0.06 * pull, 0);
    k.pelvisPitch += 4 * pull;
    for (int leg = 0; leg < 2; ++leg) {
        k.legs[leg].paw = c.paw(leg) + Vec3(0.1, 0, 0);
        k.legs[leg].foot = 20;
    }
    for (int leg = 2; leg < 4; ++leg) {
        k.legs[leg].paw = c.paw(leg) + Vec3(-0.04, 0, 0);
        k.legs[leg].outward = 10;
    }
    k.headRoll += 8 * wave(t, L / 6);
    k.headYaw += 4 * wave(t, L / 6, 0.25);
    k.spineYaw += 5 * wave(t, L / 3);
    k.earBack += 18;
    k.jaw = 12;
    wagTail(k, t, L / 8, 26, 10);
    placeBite(c, k, kCarryPoint);
    return c.rig.solve(k);
}

// Shaking off the bath water: the roll runs from the head down the body, ears flapping.
Pose kapiel(const Ctx& c, double t, const ClipInfo& info) {
    const double L = info.frames;
    Controls k = stand(c);
    const double shake = bump(t, 0.08 * L, 0.2 * L, 0.75 * L, 0.9 * L);
    const double fast = L / 9;
    k.pelvis.y -= 0.04 * shake;
    k.headRoll += 35 * shake * wave(t, fast);
    k.neckRoll += 25 * shake * wave(t, fast, 0.1);
    k.spineRoll += 20 * shake * wave(t, fast, 0.2);
    k.pelvisRoll += 10 * shake * wave(t, fast, 0.3);
    k.earOut += 35 * shake * std::fabs(wave(t, fast));
    k.earBack += 15 * shake;
    k.blink = 0.8 * shake;
    k.tailWag = 30 * shake;
    k.tailPhase = 2 * kPi * t / fast;
    for (int leg = 0; leg < 4; ++leg)
        k.legs[leg].outward = 8 * shake;
    return c.rig.solve(k);
}

// A jump: crouch, spring up and forward, legs tucked, land and straighten (the course moves
// under the dog, it jumps on the spot).
Pose jump(const Ctx& c, double t, const ClipInfo& info, double height, double stretch) {
    const double L = info.frames;
    Controls k = stand(c);
    const double crouch =
        bump(t, 0, 0.16 * L, 0.22 * L, 0.3 * L) + bump(t, 0.72 * L, 0.8 * L, 0.84 * L, 0.95 * L) * 0.8;
    const double air = keys(t, {{0.24 * L, 0}, {0.5 * L, 1}, {0.76 * L, 0}});
    const double flight = bump(t, 0.22 * L, 0.3 * L, 0.7 * L, 0.78 * L);
    const double tilt = keys(t, {{0.2 * L, 0}, {0.35 * L, 1}, {0.5 * L, 0}, {0.65 * L, -1}, {0.8 * L, 0}});
    k.pelvis.y += -0.1 * crouch + height * std::sin(kPi * clamp01(air)) * (air > 0 ? 1 : 0);
    k.pelvisPitch += 18 * tilt;
    k.neckPitch += -10 * tilt;
    k.earBack += 30 * flight;
    k.tailPitch += -10 * flight;
    for (int leg = 0; leg < 4; ++leg) {
        LegControl& lc = k.legs[leg];
        if (flight > 0.01) {
            // In the air the legs fold (or stretch out fore and aft through a hoop).
            lc.free = true;
            const bool front = leg < 2;
            const double tuck = 1 - stretch;
            lc.swing = flight * (front ? 40 * tuck + 70 * stretch : -20 * tuck - 55 * stretch);
            lc.bend = flight * (front ? 80 * tuck + 10 * stretch : -70 * tuck - 10 * stretch);
            lc.flex = flight * (front ? -60 * tuck - 10 * stretch : 50 * tuck);
        } else {
            lc.paw = c.paw(leg) + Vec3(leg < 2 ? -0.03 * crouch : 0.03 * crouch, 0, 0);
        }
    }
    return c.rig.solve(k);
}
Pose skok(const Ctx& c, double t, const ClipInfo& info) {
    return jump(c, t, info, 0.55, 0.0);
}
Pose obrecz(const Ctx& c, double t, const ClipInfo& info) {
    return jump(c, t, info, 0.7, 1.0);
}

// Running crouched through a tunnel.
Pose tunel(const Ctx& c, double t, const ClipInfo& info) {
    Controls k = stand(c);
    Gait g;
    g.speed = perFrame(c, kWalkWorld, info);
    g.cycles = cyclesFor(c, g.speed, info.frames, 0.7);
    g.phase = {0.5, 0.0, 0.0, 0.5};
    g.duty = 0.45;
    g.liftFront = 0.06;
    g.liftHind = 0.05;
    const double low = bump(t, 0, 0.12 * info.frames, 0.88 * info.frames, info.frames);
    stepLegs(c, k, g, t, info.frames, low);
    k.pelvis.y -= 0.18 * low;
    k.neckPitch += -20 * low;
    k.headPitch += 5 * low;
    k.earBack += 30 * low;
    k.tailPitch += -20 * low;
    for (int leg = 0; leg < 4; ++leg)
        k.legs[leg].outward = 15 * low;
    return c.rig.solve(k);
}

// Up one side of a ramp and down the other, running.
Pose rampa2(const Ctx& c, double t, const ClipInfo& info) {
    const double L = info.frames;
    Controls k = stand(c);
    Gait g;
    g.speed = perFrame(c, kWalkWorld, info);
    g.cycles = cyclesFor(c, g.speed, L, 0.6);
    g.phase = {0.5, 0.0, 0.0, 0.5};
    g.duty = 0.5;
    g.liftFront = 0.08;
    g.liftHind = 0.07;
    const double on = bump(t, 0, 0.06 * L, 0.94 * L, L);
    stepLegs(c, k, g, t, L, on);
    const double height = keys(t, {{0.05 * L, 0}, {0.5 * L, 0.7}, {0.95 * L, 0}});
    const double slope =
        keys(t, {{0.02 * L, 0}, {0.1 * L, 1}, {0.42 * L, 1}, {0.58 * L, -1}, {0.9 * L, -1}, {0.98 * L, 0}});
    k.pelvis.y += height;
    k.pelvisPitch += 16 * slope;
    k.neckPitch += -10 * slope;
    // Paws follow the ramp's surface under the tilted body.
    for (int leg = 0; leg < 4; ++leg) {
        const double along = k.legs[leg].paw.x;
        k.legs[leg].paw.y += height + std::tan(rad(16 * slope)) * along;
    }
    k.earBack += 20 * on;
    return c.rig.solve(k);
}

// ---------------------------------------------------------------- tricks

// Attention: ears up, head up, weight forward, ready for the next word.
Pose uwaga(const Ctx& c, double t, const ClipInfo& info) {
    Controls k = stand(c);
    const double a = bump(t, 0, 0.4 * info.frames, 0.7 * info.frames, info.frames);
    k.headPitch += 10 * a;
    k.neckPitch += 8 * a;
    k.earBack += -16 * a;
    k.pelvis.x += 0.015 * a;
    wagTail(k, t, info.frames / 3.0, 10 * a, 12 * a);
    return c.rig.solve(k);
}

Pose dajGlos(const Ctx& c, double t, const ClipInfo& info) {
    return szczekaj(c, t, info);
}

Controls sitting(const Ctx& c) {
    Controls k = stand(c);
    sit(c, k, 1);
    return k;
}

// Sitting down (ends sitting) and standing up from the sit.
Pose siad(const Ctx& c, double t, const ClipInfo& info) {
    Controls k = stand(c);
    sit(c, k, keys(t, {{0.05 * info.frames, 0}, {0.85 * info.frames, 1}}));
    wagTail(k, t, info.frames / 4.0, 6 * bump(t, 0, 0.3 * info.frames, 0.6 * info.frames, info.frames), 0);
    return c.rig.solve(k);
}
Pose zSiadu(const Ctx& c, double t, const ClipInfo& info) {
    Controls k = stand(c);
    const double a = keys(t, {{0.1 * info.frames, 1}, {0.9 * info.frames, 0}});
    sit(c, k, a);
    for (int leg = 2; leg < 4; ++leg)
        k.legs[leg].paw.y += 0.05 * std::sin(kPi * a);
    return c.rig.solve(k);
}

// Giving a paw from the sit: the leg lifts forward, holds, goes down.
Pose givePaw(const Ctx& c, double t, const ClipInfo& info, int leg) {
    const double L = info.frames;
    Controls k = sitting(c);
    const double up = bump(t, 0.1 * L, 0.3 * L, 0.72 * L, 0.9 * L);
    LegControl& lc = k.legs[leg];
    if (up > 0.001) {
        lc.free = true;
        lc.swing = 52 * up;
        lc.bend = 25 * up;
        lc.flex = -25 * up;
        lc.spread = 4 * up;
    }
    const double side = leg == 0 ? 1 : -1;  // lean away from the raised paw
    k.pelvisRoll += -3 * side * up;
    k.headRoll += 8 * side * up;
    k.headPitch += 6 * up;
    k.earBack += -10 * up;
    wagTail(k, t, L / 5, 12 * up, 0);
    return c.rig.solve(k);
}
Pose podajLewa(const Ctx& c, double t, const ClipInfo& info) {
    return givePaw(c, t, info, 0);
}
Pose podajPrawa(const Ctx& c, double t, const ClipInfo& info) {
    return givePaw(c, t, info, 1);
}

// Begging: from the sit the trunk rises upright, front paws folded in front of the chest.
Pose sluzyc(const Ctx& c, double t, const ClipInfo& info) {
    const double L = info.frames;
    Controls k = stand(c);
    const double up = bump(t, 0.1 * L, 0.35 * L, 0.7 * L, 0.9 * L);
    // Further back onto the haunches, rising about the hips.
    sit(c, k, 1, 30 * up);
    k.neckPitch += -22 * up;
    k.headPitch += -6 * up;
    for (int leg = 0; leg < 2; ++leg) {
        if (up < 0.001) break;
        LegControl& lc = k.legs[leg];
        lc.free = true;
        lc.swing = -20 * up;
        lc.bend = 95 * up;
        lc.flex = -70 * up;
    }
    k.earBack += -10 * up;
    wagTail(k, t, L / 6, 16 * up, 0);
    return c.rig.solve(k);
}

Controls lyingDown(const Ctx& c) {
    Controls k = stand(c);
    down(c, k, 1, true);
    return k;
}

// Lying down from standing (ends lying) and getting up again.
Pose waruj(const Ctx& c, double t, const ClipInfo& info) {
    const double L = info.frames;
    const double w = keys(t, {{0.05 * L, 0}, {0.85 * L, 1}});
    Controls a = stand(c), b = lyingDown(c);
    Controls k = a;
    k.pelvis = lerp(a.pelvis, b.pelvis, w);
    k.spinePitch = mix(a.spinePitch, b.spinePitch, w);
    k.neckPitch = mix(a.neckPitch, b.neckPitch, w);
    k.headPitch = mix(a.headPitch, b.headPitch, w);
    k.tailPitch = mix(a.tailPitch, b.tailPitch, w);
    for (int leg = 0; leg < 4; ++leg) {
        k.legs[leg] = b.legs[leg];
        k.legs[leg].paw = lerp(a.legs[leg].paw, b.legs[leg].paw, w) + Vec3(0, 0.05 * std::sin(kPi * w), 0);
        k.legs[leg].foot = b.legs[leg].foot * w;
        k.legs[leg].outward = b.legs[leg].outward * w;
        k.legs[leg].pawPitch = b.legs[leg].pawPitch * w;
    }
    return c.rig.solve(k);
}
Pose zWaruj(const Ctx& c, double t, const ClipInfo& info) {
    return waruj(c, info.frames - t, info);
}

// Standing on the hind legs, front paws waving, and down again.
Pose dwieLapy(const Ctx& c, double t, const ClipInfo& info) {
    const double L = info.frames;
    Controls k = stand(c);
    const double up = bump(t, 0.08 * L, 0.3 * L, 0.72 * L, 0.92 * L);
    const Vec3 hindPaw = c.paw(2);
    const Vec3 hip = c.s.joint[ThighL];
    const double angle = 62 * up;
    // Rise about the hind paws: the hips stay over them.
    pitchAbout(c, k, Vec3(hip.x, hip.y, 0), angle, Vec3((hindPaw.x - hip.x) * up * 0.6, -0.04 * up, 0));
    k.neckPitch += -angle * 0.6;
    k.headPitch += -angle * 0.35;
    for (int leg = 2; leg < 4; ++leg) {
        k.legs[leg].foot = -10 * up;
        k.legs[leg].paw = c.paw(leg) + Vec3(0.04 * up, 0, 0);
    }
    for (int leg = 0; leg < 2; ++leg) {
        if (up < 0.001) break;
        LegControl& lc = k.legs[leg];
        lc.free = true;
        const double pawWave = (leg == 0 ? 1 : -1) * 18 * wave(t, L / 5);
        lc.swing = (10 + pawWave) * up;
        lc.bend = 70 * up;
        lc.flex = -50 * up;
    }
    wagTail(k, t, L / 8, 22 * up, 10 * up);
    k.jaw += 10 * up;
    k.tongue = std::max(k.tongue, 0.3 * up);
    return c.rig.solve(k);
}

// Hiding: from lying, the head goes down and a front paw covers the muzzle.
Pose chowajSie(const Ctx& c, double t, const ClipInfo& info) {
    const double L = info.frames;
    Controls k = lyingDown(c);
    const double hide = bump(t, 0.1 * L, 0.35 * L, 0.7 * L, 0.9 * L);
    k.neckPitch += -30 * hide;
    k.headPitch += -20 * hide;
    k.headYaw += 10 * hide;
    k.blink = hide;
    k.earBack += 25 * hide;
    LegControl& lc = k.legs[1];
    if (hide > 0.001) {
        lc.free = true;
        lc.swing = 95 * hide;
        lc.bend = 85 * hide;
        lc.flex = -30 * hide;
        lc.spread = -22 * hide;
    }
    k.tailWag = 8 * hide;
    k.tailPhase = 2 * kPi * t / 12;
    return c.rig.solve(k);
}

// Playing dead: from lying, over onto the side with the legs stiff, a pause, and back.
Pose zdechlPies(const Ctx& c, double t, const ClipInfo& info) {
    const double L = info.frames;
    Controls k = lyingDown(c);
    const double over = bump(t, 0.08 * L, 0.3 * L, 0.72 * L, 0.92 * L);
    k.pelvisRoll += -95 * over;
    k.spineRoll += -5 * over;
    k.neckPitch += -5 * over;
    k.headRoll += -15 * over;
    k.blink = bump(t, 0.25 * L, 0.3 * L, 0.7 * L, 0.75 * L);
    k.jaw += 10 * over;
    k.tongue = std::max(k.tongue, 0.8 * bump(t, 0.3 * L, 0.35 * L, 0.68 * L, 0.72 * L));
    for (int leg = 0; leg < 4; ++leg) {
        if (over < 0.001) break;
        LegControl& lc = k.legs[leg];
        lc.free = true;
        const bool front = leg < 2;
        lc.swing = (front ? 35 : -25) * over;
        lc.bend = (front ? 10 : -10) * over;
        lc.flex = 0;
        lc.spread = (leg % 2 == 0 ? -1 : 1) * 6 * over;
    }
    k.tailPitch += 15 * over;
    // Over on its side the dog rests on its flank: lift it by how far that would sink.
    const double low = c.rig.lowest(c.rig.solve(k), false);
    k.pelvis.y += std::max(0.0, 0.01 - low) * over;
    return c.rig.solve(k);
}

// Crawling forward on the belly, legs paddling, and creeping back into place.
Pose czolganie(const Ctx& c, double t, const ClipInfo& info) {
    const double L = info.frames;
    Controls k = lyingDown(c);
    const double on = bump(t, 0, 0.1 * L, 0.9 * L, L);
    const double period = L / 4;
    const double creep = 0.06 * std::sin(2 * kPi * t / L) * on;
    k.pelvis.x += creep;
    k.pelvis.y += 0.03 * on;
    k.spineYaw += 6 * on * wave(t, period);
    k.pelvisYaw += -4 * on * wave(t, period);
    for (int leg = 0; leg < 4; ++leg) {
        const double ph = (leg == 0 || leg == 3) ? 0 : 0.5;
        const double s = wave(t, period, ph);
        k.legs[leg].paw +=
            Vec3(0.08 * s * on + creep, 0.03 * std::max(0.0, wave(t, period, ph + 0.25)) * on, 0);
    }
    k.headPitch += 4 * on;
    k.earBack += 20 * on;
    k.tailWag = 10 * on;
    k.tailPhase = 2 * kPi * t / period;
    return c.rig.solve(k);
}

// Rolling over: from lying, a whole turn over the back and onto the belly again.
Pose turlaj(const Ctx& c, double t, const ClipInfo& info) {
    const double L = info.frames;
    Controls k = lyingDown(c);
    const double roll = keys(t, {{0.1 * L, 0}, {0.9 * L, 1}});
    const double mid = std::sin(kPi * roll);
    k.pelvisRoll += -360 * roll;
    for (int leg = 0; leg < 4; ++leg) {
        if (mid < 0.05) break;
        LegControl& lc = k.legs[leg];
        lc.free = true;
        const bool front = leg < 2;
        lc.swing = (front ? 60 : -40) * mid;
        lc.bend = (front ? 70 : -70) * mid;
        lc.flex = (front ? -40 : 30) * mid;
    }
    k.neckPitch += -10 * mid;
    k.earOut += 30 * mid;
    const double low = c.rig.lowest(c.rig.solve(k), false);
    k.pelvis.y += std::max(0.0, 0.01 - low) * std::sin(kPi * roll);
    return c.rig.solve(k);
}

const std::map<std::string, ClipFn>& clips() {
    static const std::map<std::string, ClipFn> table = {
        {"nic", nic},
        {"startChodzenia", startChodzenia},
        {"chod", chod},
        {"bieg", bieg},
        {"eat", eat},
        {"doJedzenia", doJedzenia},
        {"szczotkowanie", szczotkowanie},
        {"kladzSie", kladzSie},
        {"spij", spij},
        {"wstan", wstan},
        {"podnies", podnies},
        {"opusc", opusc},
        {"ogon", ogon},
        {"szczekaj", szczekaj},
        {"oddychanie", oddychanie},
        {"ruchNudy1", ruchNudy1},
        {"ruchGlowa2", ruchGlowa2},
        {"lebWDol", lebWDol},
        {"ruchglowa", ruchglowa},
        {"mrugniecie", mrugniecie},
        {"weszenie", weszenie},
        {"nieCzaje", nieCzaje},
        {"cofaj", cofaj},
        {"cofaj2", cofaj2},
        {"kolko1", kolko1},
        {"kolko2", kolko2},
        {"skok", skok},
        {"rampa2", rampa2},
        {"tunel", tunel},
        {"obrecz", obrecz},
        {"przeciaganie", przeciaganie},
        {"kapiel", kapiel},
        {"uwaga", uwaga},
        {"dajGlos", dajGlos},
        {"siad", siad},
        {"zSiadu", zSiadu},
        {"podajLewa", podajLewa},
        {"podajPrawa", podajPrawa},
        {"sluzyc", sluzyc},
        {"waruj", waruj},
        {"zWaruj", zWaruj},
        {"dwieLapy", dwieLapy},
        {"chowajSie", chowajSie},
        {"zdechlPies", zdechlPies},
        {"czolganie", czolganie},
        {"turlaj", turlaj},
    };
    return table;
}

}  // namespace

bool hasClip(const std::string& name) {
    return clips().count(name) != 0;
}

Pose clipPose(const Rig& rig, const std::string& name, double t, const ClipInfo& info) {
    auto it = clips().find(name);
    if (it == clips().end()) throw std::runtime_error("no motion for clip " + name);
    const Ctx c(rig);
    return it->second(c, t, info);
}

}  // namespace content::dog
