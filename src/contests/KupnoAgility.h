#pragma once
// The small shop of the training track: one tile per obstacle of the
// catalogue, its name, description and price beside them. Nothing is paid
// here; the chosen obstacle is paid for when it is placed on the track.
#include <string>

#include "frame/screen.h"
#include "gui/Gui.h"
#include "platform/Image.h"
#include "world/AgilityObject.h"

class TKupnoAgility : public TEkran {
  public:
    GuiRef gui;  // a button per catalogue obstacle, named by its id, and "kup", "exit"
    ImageRef img;
    std::string tytulTxt, cenaTxt, opisTxt, wskazTxt;
    int goExit = 0;
    AgilityObjectRef picked, _over;

    void setup();
    // The obstacle chosen with "kup"; none for Escape or "exit".
    AgilityObjectRef mainLoop();
    void prepare();
    int update() override;
    int draw() override;
    // Whether the player's cash pays for the obstacle.
    static bool affordable(const TAgilityObject& object);
};

extern TKupnoAgility kupnoAgility;
