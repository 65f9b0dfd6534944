#pragma once
// What the dog needs from the world around it: the place it stands in, bowls
// and their contents, and the few calls into the main screen (toys, particles,
// the treat). The world's locations, elements, items and particles plug in here.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// An owned stack of food or drink served from a bowl.
class TMealStack {
  public:
    virtual ~TMealStack() = default;
    std::string itemClass;  // "FOOD" or "WATER"
    float zmianaGlod = 0;
    float zmianaPragnienie = 0;
    int klasa = 0;
    int _howMany = 1;
};
using MealStackRef = std::shared_ptr<TMealStack>;

// A placed element of a place: its two waypoints and, for a bowl, what it serves.
class TDogPlaceElement {
  public:
    virtual ~TDogPlaceElement() = default;
    std::string elementId;  // e.g. "MISKA-JEDZENIE"
    std::array<std::array<float, 2>, 2> point{};
    float x = 0, y = 0;  // where its overlay is drawn on screen
    MealStackRef _whatsInside;
};
using PlaceElementRef = std::shared_ptr<TDogPlaceElement>;

// The place the dog is in.
class TDogPlace {
  public:
    virtual ~TDogPlace() = default;
    std::string id;
    int walk = 0;                                       // a walking place (garden and outdoors)
    std::array<float, 4> moveBox{-300, 100, 300, 500};  // b0..b3 of the random walks
    std::vector<PlaceElementRef> elementy;              // placed elements, the bed first in the bedroom
    virtual bool spacer() const { return walk != 0; }
};
using DogPlaceRef = std::shared_ptr<TDogPlace>;

// Calls from the dog into the screens and the world; each may be left empty.
struct TDogHooks {
    // A floating text particle at (x, y) in the colour; outlined black.
    std::function<void(const std::string& text, float x, float y, int r, int g, int b)> textParticle;
    // One heart of the petting at (x, y).
    std::function<void(float x, float y)> heartParticle;
    // One random-coloured sparkle of a flying mood icon at (x, y).
    std::function<void(float x, float y)> stateParticle;
    // Whether the main screen has a toy in play.
    std::function<bool()> toyInPlay;
    // The pick-up animation ended: attach the toy to the dog's mouth.
    std::function<void()> podlaczZabawke;
    // The hand-back: detach and lay down the toy at height y, or take a shown toy in hand.
    std::function<void(float y)> giveToyBack;
    // Offer the treat after a fetch.
    std::function<void()> givePrice;
    // A stack eaten to its end leaves the inventory.
    std::function<void(const MealStackRef&)> removeStack;
    // The toy catalogue is read again for a new dog.
    std::function<void()> reloadToys;
    // The bowl overlay drawn at (x, y) while the dog eats.
    std::function<void(float x, float y)> drawBowl;
};

extern TDogHooks dogHooks;
