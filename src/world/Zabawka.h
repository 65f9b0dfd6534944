#pragma once
// A toy: held in the player's hand, thrown along a curve, fetched by the dog.
#include <string>

#include "world/StuffItem.h"

class TEntity;

class TZabawka : public TStuffItem {
  public:
    TZabawka() { itemClass = "ZABAWKA"; }
    std::string typ;
    int zywotnosc = 0;  // durability
    TEntity* model = nullptr;
    TEntity* modelBase = nullptr;
    float y = 0, x = 0, z = 0;
    float adx = 0, ady = 0, adz = 0;
    float z1 = 0, y1 = 0, z2 = 0, y2 = 0, mz = 0, my = 0;  // throw curve
    float x1 = 0, x2 = 0;                                  // and its ends sideways
    float per = 0;                                         // throw progress 0..1
    std::string state;                                     // HOLD, THROW, FLY, LIE1, LIE
    float smallScale = 1;
    float holdY = 0;

    // Hides both meshes of every toy.
    static void hideAll();
    void update();
    void setSmall();
    void setNormal();
    void holdMe();
    void throwMe();
    void lie(float x, float z);
};
using ZabawkaRef = std::shared_ptr<TZabawka>;
