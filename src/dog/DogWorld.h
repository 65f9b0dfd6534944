#pragma once
// What the dog needs from the world around it: the place it stands in, bowls
// and their contents, and its calls into the game in progress, the main screen
// and the world (messages, toys, particles, the treat).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "frame/Hook.h"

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

class TDog;
class TChoroba;

// Calls from the dog into the game in progress, the main screen and the
// world; the program installs them all at start-up.
struct TDogHooks {
    // The dog of the game in progress, none before a game starts.
    THook<std::shared_ptr<TDog>()> currentDog{"dog.currentDog"};
    // The place the dog is in, none before a game starts.
    THook<DogPlaceRef()> currentPlace{"dog.currentPlace"};
    // The contest level the player has reached in a kind (0 beauty, 1 agility, 2 obedience).
    THook<int(int kind)> contestLevel{"dog.contestLevel"};
    // The treats left, and one given.
    THook<int()> treats{"dog.treats"};
    THook<void()> takeTreat{"dog.takeTreat"};
    // The clock struck 8:00: the day's pocket money is due.
    THook<void()> pocketMoneyDue{"dog.pocketMoneyDue"};
    // Midnight: the calendar gains a page.
    THook<void()> calendarDayAdded{"dog.calendarDayAdded"};
    // Run once the date has moved on to a new day (the cash history's daily entry).
    THook<void()> newDay{"dog.newDay"};

    // The main screen is fading to or from black (no messages then, no bowl overlay).
    THook<bool()> mainScreenFading{"dog.mainScreenFading"};
    // An action of the main screen runs that must not be interrupted.
    THook<bool()> mainScreenLocked{"dog.mainScreenLocked"};
    THook<void()> lockMainScreen{"dog.lockMainScreen"};
    // A message in a pop-up over the main screen.
    THook<void(const std::string& text)> message{"dog.message"};
    // The disease panel over the main screen for a disease the dog just caught.
    THook<void(const std::shared_ptr<TChoroba>& disease)> announceDisease{"dog.announceDisease"};

    // A floating text particle at (x, y) in the colour; outlined black.
    THook<void(const std::string& text, float x, float y, int r, int g, int b)> textParticle{
        "dog.textParticle"};
    // One heart of the petting at (x, y).
    THook<void(float x, float y)> heartParticle{"dog.heartParticle"};
    // One random-coloured sparkle of a flying mood icon at (x, y).
    THook<void(float x, float y)> stateParticle{"dog.stateParticle"};
    // One particle of a learned trick's burst at (x, y) moving at (vx, vy): a random colour.
    THook<void(float x, float y, float vx, float vy)> trickParticle{"dog.trickParticle"};
    // The particles' frame, and drawing them (screens of the dog that show particles).
    THook<void()> updateParticles{"dog.updateParticles"};
    THook<void()> drawParticles{"dog.drawParticles"};
    // Whether the main screen has a toy in play.
    THook<bool()> toyInPlay{"dog.toyInPlay"};
    // The pick-up animation ended: attach the toy to the dog's mouth.
    THook<void()> podlaczZabawke{"dog.podlaczZabawke"};
    // The hand-back: detach and lay down the toy at height y, or take a shown toy in hand.
    THook<void(float y)> giveToyBack{"dog.giveToyBack"};
    // Offer the treat after a fetch.
    THook<void()> givePrice{"dog.givePrice"};
    // A stack eaten to its end leaves the inventory.
    THook<void(const MealStackRef&)> removeStack{"dog.removeStack"};
    // The toy catalogue is read again for a new dog.
    THook<void()> reloadToys{"dog.reloadToys"};
    // The id of the item standing on the bedroom's basket slot ("KOSZYK",
    // "KOSZYK1", "KOSZYK2"), empty when none: the sleep screen's picture.
    THook<std::string()> basketItem{"dog.basketItem"};
    // The bowl overlay drawn at (x, y) while the dog eats.
    THook<void(float x, float y)> drawBowl{"dog.drawBowl"};
};

extern TDogHooks dogHooks;
