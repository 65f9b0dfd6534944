#pragma once
// A dog simulated without drawing: moods and diseases from fixture data, a model
// without meshes whose animations are fixed frame ranges, every call into the
// screens recorded.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "dog/dog.h"

struct TParticleRecord {
    std::string text;
    float x, y;
    int r, g, b;
};

class DogTest : public ::testing::Test {
  protected:
    DogRef dog;
    std::vector<TParticleRecord> particles;
    std::vector<std::string> announced;
    std::vector<std::string> messages;
    int hearts = 0;
    // The game around the dog, as the dog's hooks report it.
    DogPlaceRef place;
    float fade = 0;  // the main screen's fade
    int locked = 0;  // the main screen's lock
    int pocketMoney = 0;
    int days = 0;  // calendar pages added
    std::array<int, 3> levels{0, 0, 0};

    void SetUp() override;
    void TearDown() override;
    // n frames of TDog.update at the current delta.
    void frames(int n);
    // Adds an animation to the dog's mesh (normal, or trick list when trick is set).
    void addAnim(const std::string& id, float start, float end, float speed, bool trick = false);
    bool hasMood(const std::string& id) const { return dog->STATE_isState(id); }
    // Game units forward without running minute messages' pop-ups.
    void advanceUnits(int n);
};

// A trick of the catalogue's kind with that id and animation chain (not in the catalogue).
SztuczkaRef trick(const std::string& id, const std::string& chain);

// The twelve mood ids and the five disease ids.
extern const char* const kMoodIds[12];
extern const char* const kDiseaseIds[5];
