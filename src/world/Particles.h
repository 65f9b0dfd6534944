#pragma once
// Short-lived 2D effects: image particles, floating outlined texts and the can
// that pours food or water into a bowl. One global list; the active screen
// updates and draws it once per frame.
#include <array>
#include <list>
#include <memory>
#include <string>

#include "gui/Rgb.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "world/WorldDogHooks.h"

class TObElement;

class TParticle {
  public:
    virtual ~TParticle() = default;
    RGBRef rgb;
    int blend = 0;  // 0 additive light, 1 alpha
    int n = 0;      // index into particleImages
    float x = 0, y = 0;
    float ax = 0, ay = 0;
    int lifeTime = 0;   // clock ms after which it is finished
    int startTime = 0;  // delayed start (clock ms); 0 once running
    int time = 0;       // duration in ms
    float a = 0, da = 0, aSpeed = 0.02f;
    float s = 0, ds = 0, sSpeed = 0.02f;
    bool offScreenEnds = false;  // finished once it has left the screen

    virtual void _draw();
    virtual void draw();
    // Draws only as additive light (its picture added to the frame), so its
    // order among other such particles changes no pixel.
    virtual bool addsLight() const;
    // Approach of alpha and scale, movement, the lifetime and the kind's end test.
    virtual int _update();
    // 1 when finished.
    virtual int update();
    virtual int updateMe();
};
using ParticleRef = std::shared_ptr<TParticle>;

class TTextParticle : public TParticle {
  public:
    RGBRef outRgb;
    std::string text;
    FontRef font;

    void draw() override;
    bool addsLight() const override { return false; }
    int update() override;
};

// The can or bag tipping over a bowl.
class TPuszka : public TParticle {
  public:
    TPuszka();
    ImageRef img;
    float r = 0;
    std::string state = "START";  // START, WYLEWAJ, KONIEC
    int typ = 1;                  // 1 food, 0 water

    void draw() override;
    bool addsLight() const override { return false; }
    int updateMe() override;
};

extern std::list<ParticleRef> particles;
extern std::array<ImageRef, 9> particleImages;

// Moves value toward target by speed x delta, growing first, clamped at the target.
float particleApproach(float value, float target, float speed);

std::shared_ptr<TParticle> createParticle(int n, float x, float y, int duration, float vx, float vy,
                                          float alpha, float targetAlpha, float scale, float targetScale,
                                          float alphaSpeed, float scaleSpeed, const RGBRef& colour = nullptr);
std::shared_ptr<TTextParticle> createTextParticle(const std::string& text, float x, float y, float vx,
                                                  float vy, float alpha, float targetAlpha, float alphaSpeed,
                                                  const FontRef& font, const RGBRef& outlineColour,
                                                  const RGBRef& colour);
std::shared_ptr<TPuszka> pourFood(const TObElement& bowl, const ImageRef& image);
std::shared_ptr<TPuszka> pourWater(const TObElement& bowl, const ImageRef& image);
void updateParticles();
void drawParticles();
void clearParticles();
void loadParticleImages();
