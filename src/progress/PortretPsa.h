#pragma once
// Dogs of the new-dog and saved-dog screens on the 2D layer: where a model
// stands on the screen, and small round portraits of each breed, rendered from
// the breed's own model the first time they are needed.
#include <string>

#include "dog/DogManager.h"
#include "platform/Image.h"

class TEntity;
class TCamera;

// The screen rectangle of the model's mesh bounds as the camera last saw it;
// false when the model is hidden or wholly off the screen.
bool modelScreenBox(TEntity* model, TCamera* camera, int& x1, int& y1, int& x2, int& y2);

// How far above its lowest point the model's origin is, in its own units (times
// its scale in the world): set a model at floor + this x scale to stand on the floor.
float modelFloorOffset(TEntity* model);

// The yaw that shows a model standing at (x, z) three-quarters to a camera at
// (camX, camZ), its head towards the viewer's left (or right).
float yawTrzyCzwarte(float x, float z, float camX, float camZ, bool wPrawo = false);

// How far (degrees, 0 to 180) the model standing at (x, z) with this yaw looks
// away from a camera at (camX, camZ): 0 straight at it, 180 straight away.
float odwrotOdKamery(float yaw, float x, float z, float camX, float camZ);

// A round portrait, kSize pixels across, of the breed's model standing
// three-quarters to the viewer on a light badge with a wooden rim. Made once
// per breed and kept; none when the breed has no model or the frame cannot be
// read back.
class TPortretyPsow {
  public:
    static constexpr int kSize = 44;

    ImageRef portret(const DogRaseRef& rase);
    // Forgets every portrait (their breeds' models changed).
    void clear();
    int made() const { return static_cast<int>(portrety_.size()); }

  private:
    struct Entry {
        std::string id;
        ImageRef img;
    };
    std::vector<Entry> portrety_;
};

extern TPortretyPsow portretyPsow;
