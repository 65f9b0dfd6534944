#pragma once
// A breed's coat: colours and markings read from content/dogs/masci/<breed>.txt and painted
// onto the texture layout of its body type. Markings are placed on the body itself (the back,
// the chest, the muzzle, the lower legs...), so they sit right on every chart and seam.
#include <filesystem>
#include <string>
#include <vector>

#include "Raster.h"

namespace content::dog {

struct DogBody;

struct Colour {
    double r = 1, g = 1, b = 1;
};

struct CoatParams {
    std::string body;  // body type (content/dogs/ciala/<body>.txt)
    Colour base{0.78, 0.55, 0.32};
    Colour belly{0.95, 0.92, 0.85};
    double bellyReach = 0.0;  // how far the underside colour climbs the flanks, 0..1
    bool hasSaddle = false;
    Colour saddle;
    double saddleReach = 0.5;  // how far down the flanks the saddle goes, 0..1
    bool hasTan = false;
    Colour tan;  // tan points: brows, cheeks, chest, legs
    bool hasMask = false;
    Colour mask;  // dark muzzle
    bool hasCap = false;
    Colour cap;                      // dark crown over a light face (husky)
    std::vector<std::string> white;  // white markings by name
    Colour whiteColour{0.97, 0.96, 0.93};
    double socks = 0.25;  // height of white socks, withers-height units
    bool hasSpots = false;
    Colour spots;
    double spotSize = 0.04, spotDensity = 0.5;
    bool hasPatches = false;
    Colour patches;
    double patchCover = 0.4;
    bool hasEars = false;
    Colour ears;
    Colour nose{0.13, 0.11, 0.11};
    Colour eyes{0.36, 0.22, 0.12};
    double furLength = 0.3;  // 0 smooth .. 1 long hair
    double furStrength = 0.5;
    double curls = 0;  // curly coat texture
};

CoatParams readCoatParams(const std::filesystem::path& file);

// The coat texture of a breed on its body.
Raster paintCoat(const DogBody& body, const CoatParams& coat, std::uint32_t seed);

}  // namespace content::dog
