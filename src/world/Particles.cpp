/*
 * Keeps every live particle in the global particles list. The create functions append image
 * particles, text particles and pouring cans. updateParticles advances each one per frame and
 * drops those whose update returns nonzero. drawParticles paints them in list order, except that
 * runs of additive particles are grouped by picture. Alpha and scale glide toward their targets
 * through particleApproach, scaled by delta.
 */
#include "world/Particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "frame/Frame.h"
#include "gui/Delta.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "world/Element.h"

std::list<ParticleRef> particles;
std::array<ImageRef, 9> particleImages;

// A step that passes the target is clamped to it, so the value never overshoots or oscillates. For
// example, value 0.3 toward 1 at speed 0.03 and delta 1 goes 0.33, 0.36 and so on, then stops at
// exactly 1.
float particleApproach(float value, float target, float speed) {
    // A rounding error's worth of distance counts as arrived, so 50 steps of
    // 0.02 take 1 to 0 in exactly 50 frames.
    constexpr float kSnap = 1e-5f;
    if (value < target) {
        value += speed * delta;
        if (value >= target - kSnap) value = target;
    }
    if (value > target) {
        value -= speed * delta;
        if (value <= target + kSnap) value = target;
    }
    return value;
}

namespace {

void setColour(const RGBRef& c) {
    if (c)
        SetColor(c->r, c->g, c->b);
    else
        SetColor(255, 255, 255);
}

}  // namespace

void TParticle::_draw() {
    // blend 1 selects mode 3 and any other value mode 4. addsLight counts the non-1 particles as
    // additive, and drawParticles relies on that for its grouping.
    SetBlend(blend == 1 ? 3 : 4);
    setColour(rgb);
    SetScale(s, s);
    SetAlpha(a);
    // A picture that failed to load leaves its particles invisible.
    if (n >= 0 && n < static_cast<int>(particleImages.size())) DrawImage(particleImages[n], x, y, 0);
}

void TParticle::draw() {
    // A particle still waiting for its start time is not drawn.
    if (startTime != 0) return;
    _draw();
}

bool TParticle::addsLight() const {
    return blend != 1;
}

int TParticle::_update() {
    a = particleApproach(a, da, aSpeed);
    s = particleApproach(s, ds, sSpeed);
    x += ax * delta;
    y += ay * delta;
    // lifeTime is an absolute clock time; once it has passed, the particle ends whatever its
    // alpha.
    if (ClockMs() > lifeTime) return 1;
    // When enabled, the particle ends once it leaves the area -60..860 by -60..660.
    if (offScreenEnds && (x < -60 || x > 860 || y < -60 || y > 660)) return 1;
    return updateMe();
}

int TParticle::update() {
    // Nothing moves during the delay. On the first frame after startTime, the lifetime restarts
    // from now, so the delay does not shorten it: time 2000 first updated at 5016 ms lives until
    // 7016.
    if (startTime != 0) {
        const int now = ClockMs();
        if (now <= startTime) return 0;
        startTime = 0;
        lifeTime = now + time;
        return 0;
    }
    return _update();
}

int TParticle::updateMe() {
    // Fading to alpha 0, or shrinking to scale 0, with a target of 0 ends the particle. A particle
    // heading toward a nonzero target lives until lifeTime.
    if (a == 0 && da == 0) return 1;
    if (s == 0 && ds == 0) return 1;
    return 0;
}

// Text particles have no lifetime or start delay. They end only when faded to 0 with target 0, by
// removing themselves from the list while still returning 0.
int TTextParticle::update() {
    a = particleApproach(a, da, aSpeed);
    s = particleApproach(s, ds, sSpeed);
    x += ax * delta;
    y += ay * delta;
    if (a == 0 && da == 0) {
        // Keep this object alive while it leaves the list.
        ParticleRef self;
        for (auto it = particles.begin(); it != particles.end(); ++it) {
            if (it->get() == this) {
                self = *it;
                particles.erase(it);
                break;
            }
        }
    }
    return 0;
}

void TTextParticle::draw() {
    SetImageFont(font);
    // Centred on x, y. Four copies offset by one pixel in the outline colour (black when none is
    // given) form an outline under the fill.
    const int x0 = static_cast<int>(x - TextWidth(text) / 2);
    const int y0 = static_cast<int>(y - TextHeight() / 2);
    SetScale(s, s);
    SetAlpha(a);
    SetBlend(3);
    setColour(outRgb ? outRgb : newRGB(0, 0, 0));
    DrawText(text, static_cast<float>(x0 - 1), static_cast<float>(y0 - 1));
    DrawText(text, static_cast<float>(x0 + 1), static_cast<float>(y0 - 1));
    DrawText(text, static_cast<float>(x0 - 1), static_cast<float>(y0 + 1));
    DrawText(text, static_cast<float>(x0 + 1), static_cast<float>(y0 + 1));
    setColour(rgb);
    DrawText(text, static_cast<float>(x0), static_cast<float>(y0));
    SetAlpha(1);
}

// A can starts invisible and fades in at 0.02 per frame; its scale stays 1.
TPuszka::TPuszka() {
    a = 0;
    da = 1;
    aSpeed = 0.02f;
    s = 1;
    ds = 1;
}

void TPuszka::draw() {
    SetScale(1, 1);
    SetAlpha(a);
    SetColor(255, 255, 255);
    SetBlend(3);
    SetRotation(r);
    DrawImage(img, x, y, 0);
    SetRotation(0);
}

// START raises r by delta per frame up to 100. WYLEWAJ emits three particles per frame for one
// second. KONIEC lowers r while the alpha target 0 fades the can out.
int TPuszka::updateMe() {
    const std::string st = Upper(state);
    if (st == "START") {
        r += 1 * delta;
        if (r > 100) {
            r = 100;
            state = "WYLEWAJ";
            // time is reused here as an absolute deadline one second ahead, not as a duration.
            time = ClockMs() + 1000;
        }
    } else if (st == "WYLEWAJ") {
        if (ClockMs() > time) {
            state = "KONIEC";
            da = 0;
        } else {
            for (int i = 0; i < 3; ++i) {
                // The spout position is taken from the can's corner. For water (typ 0) it moves 4
                // pixels right and 15 up.
                float px = static_cast<float>(static_cast<int>(x + 25));
                float py = static_cast<float>(static_cast<int>(y + 20));
                if (typ == 0) {
                    px += 4;
                    py -= 15;
                }
                // The angle of 50..70 degrees is converted to radians. With positive speeds, both
                // ax and ay come out positive.
                const double t = Rand(50, 70) * std::numbers::pi / 180.0;
                const float speedX = static_cast<float>(Rnd(3, 5));
                const float speedY = static_cast<float>(Rnd(3, 5));
                RGBRef colour;
                // typ 1 gives colours near (115, 80, 5); other types give colours with zero red
                // and green and blue between 200 and 255.
                if (typ == 1) {
                    const int r_ = Rand(110, 120);
                    const int g_ = Rand(75, 85);
                    const int b_ = Rand(0, 10);
                    colour = newRGB(r_, g_, b_);
                } else {
                    const int g_ = Rand(200, 255);
                    const int b_ = Rand(200, 255);
                    colour = newRGB(0, g_, b_);
                }
                // Each drop uses picture 0 and lives 5 s. Its alpha goes from 0.5 to 0 and its
                // scale from 1 to 1.5, both at 0.03. blend 1 keeps it out of the additive runs.
                auto p = createParticle(0, px, py, 5000, static_cast<float>(std::cos(t)) * speedX,
                                        static_cast<float>(std::sin(t)) * speedY, 0.5f, 0, 1, 1.5f, 0.03f,
                                        0.03f, colour);
                p->blend = 1;
            }
        }
    } else if (st == "KONIEC") {
        r -= 1 * delta;
    }
    // Returning 1 once fully faded makes updateParticles remove the can.
    return (a == 0 && da == 0) ? 1 : 0;
}

std::shared_ptr<TParticle> createParticle(int n, float x, float y, int duration, float vx, float vy,
                                          float alpha, float targetAlpha, float scale, float targetScale,
                                          float alphaSpeed, float scaleSpeed, const RGBRef& colour) {
    auto p = std::make_shared<TParticle>();
    p->n = n;
    p->x = x;
    p->y = y;
    p->ax = vx;
    p->ay = vy;
    p->a = alpha;
    p->da = targetAlpha;
    p->s = scale;
    p->ds = targetScale;
    p->aSpeed = alphaSpeed;
    p->sSpeed = scaleSpeed;
    // A null colour falls back to white, so particles made here always have a colour.
    p->rgb = colour ? colour : newRGB(255, 255, 255);
    p->time = duration;
    // The particle starts at once: startTime is 0 and the lifetime is measured from now.
    p->lifeTime = ClockMs() + duration;
    p->startTime = 0;
    p->blend = 0;
    particles.push_back(p);
    return p;
}

std::shared_ptr<TTextParticle> createTextParticle(const std::string& text, float x, float y, float vx,
                                                  float vy, float alpha, float targetAlpha, float alphaSpeed,
                                                  const FontRef& font, const RGBRef& outlineColour,
                                                  const RGBRef& colour) {
    auto p = std::make_shared<TTextParticle>();
    p->text = text;
    p->x = x;
    p->y = y;
    p->ax = vx;
    p->ay = vy;
    p->a = alpha;
    p->da = targetAlpha;
    p->aSpeed = alphaSpeed;
    p->s = 1;
    p->ds = 1;
    p->font = font;
    p->outRgb = outlineColour;
    p->rgb = colour ? colour : newRGB(255, 255, 255);
    particles.push_back(p);
    return p;
}

namespace {
std::shared_ptr<TPuszka> pour(const TObElement& bowl, const ImageRef& image, int typ) {
    auto p = std::make_shared<TPuszka>();
    p->img = image;
    p->x = bowl.x - 25;
    p->y = bowl.y - 60;
    p->typ = typ;
    p->n = typ == 1 ? 0 : 1;
    // The lifetime is set 10,000,000 ms ahead, so the can ends through its fade rather than its
    // clock.
    p->lifeTime = ClockMs() + 10000000;
    particles.push_back(p);
    return p;
}
}  // namespace

std::shared_ptr<TPuszka> pourFood(const TObElement& bowl, const ImageRef& image) {
    return pour(bowl, image, 1);
}
std::shared_ptr<TPuszka> pourWater(const TObElement& bowl, const ImageRef& image) {
    return pour(bowl, image, 0);
}

void updateParticles() {
    // next is taken before update, because a text particle's update can erase its own node;
    // holding p keeps the object alive meanwhile.
    for (auto it = particles.begin(); it != particles.end();) {
        // Hold the particle: a text particle may take itself out of the list.
        ParticleRef p = *it;
        auto next = std::next(it);
        const bool finished = p->update() != 0;
        // If the particle erased itself, the node before next is no longer it, or next is now the
        // first node, so the erase is skipped.
        const bool stillListed = next != particles.begin() && std::prev(next)->get() == p.get();
        if (finished && stillListed) particles.erase(std::prev(next));
        it = next;
    }
}

// Additive light only adds to the frame, saturating, so the pixels of a run of
// such particles do not depend on their order: a run is drawn grouped by
// picture, which spares the driver a texture change for nearly every particle.
void drawParticles() {
    std::vector<TParticle*> run;
    auto drawRun = [&run] {
        std::stable_sort(run.begin(), run.end(),
                         [](const TParticle* a, const TParticle* b) { return a->n < b->n; });
        for (TParticle* p : run)
            p->draw();
        run.clear();
    };
    for (const auto& p : particles) {
        if (p->addsLight()) {
            run.push_back(p.get());
            continue;
        }
        // A non-additive particle first flushes the pending run, so it keeps its list position
        // relative to the light around it. stable_sort keeps list order within each picture.
        drawRun();
        p->draw();
    }
    drawRun();
    // Leaves the draw state at blend 3, white, unscaled and opaque for whatever draws next.
    SetBlend(3);
    SetColor(255, 255, 255);
    SetScale(1, 1);
    SetAlpha(1);
}

void clearParticles() {
    // Assigning a fresh list drops every reference the old list held.
    particles = std::list<ParticleRef>();
}

void loadParticleImages() {
    static const char* const files[9] = {
        "gfx/particles/particle0.png", "gfx/particles/particle1.png", "gfx/particles/particle2.png",
        "gfx/particles/star.png",      "gfx/particles/z.png",         "gfx/particles/woda.png",
        "gfx/particles/banka.png",     "gfx/particles/med.png",       "gfx/particles/love.png"};
    for (int i = 0; i < 9; ++i) {
        // Each image is loaded filtered and mipmapped and given a centred handle, so particles
        // draw centred on x, y.
        particleImages[i] = loadImageChecked(files[i], FILTEREDIMAGE | MIPMAPPEDIMAGE);
        MidHandleImage(particleImages[i].get());
    }
}
