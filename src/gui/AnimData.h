#pragma once
#include <array>
#include <string>

// The animation schema of an animated button: up to ten named animations,
// each a run of up to 100 cells of the button's strip (cells counted from 1).
class TAnimData {
  public:
    static constexpr int MAX_ANIMS = 10;
    static constexpr int MAX_FRAMES = 100;

    std::array<std::array<int, MAX_FRAMES>, MAX_ANIMS> frameN{};  // cell numbers of each animation's frames
    std::array<int, MAX_ANIMS> frames{};                          // frame count of each animation
    std::array<int, MAX_ANIMS> maxFrames{};                       // kept equal to frames
    int anims = 0;                                                // named animations
    std::array<std::string, MAX_ANIMS> animName;                  // upper-cased names, "" = free slot
    int animFrames = 0;                                           // largest cell number used
    int animTime = 0;                                             // clock time of the next frame change
    std::array<int, MAX_ANIMS> frameDelta{};                      // milliseconds per frame

    // The slot of a name; an unknown name is fatal.
    int getAnimByName(const std::string& name) const;
    // The slot holding the name, or the first free slot, which takes it; more
    // than ten names are fatal.
    int dodajNazwe(const std::string& name);
    // Appends a cell to an animation; more than MAX_FRAMES cells are fatal.
    void dodajKlatke(int anim, int cell, const std::string& schema);
    // Sets and returns animFrames.
    int liczbaKlatek();
};
