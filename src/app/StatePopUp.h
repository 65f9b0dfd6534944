#pragma once
#include <string>

#include "frame/screen.h"
#include "gui/Gui.h"
#include "platform/Image.h"

// What the mood pop-up shows about one mood icon. The dog's moods fill it from
// their state data; `choroba` is the name of the dog's first disease, shown
// after the description of the illness state.
struct TStateView {
    std::string id;    // the mood's name, e.g. "chory"
    std::string name;  // title
    std::string opis;  // description
    ImageRef img;      // the icon, drawn centred
    std::string choroba;
};

// The mood information: a wooden window with a mood's icon, name and
// description over the frozen screen beneath, closed with "ok" or Escape.
class TStatePopUp : public TEkran {
  public:
    TStateView state;
    TEkran* ekran = nullptr;
    GuiRef gui;  // data/gui_statePopUp.gui, holding "ok"

    // Loads the GUI (once, at start-up).
    void setup();
    void mainLoop(const TStateView& stateData, TEkran& ekran);
    int update() override;
    int draw() override;
    // The description as shown: for the illness state it ends with the disease.
    std::string description() const;
};

extern TStatePopUp statePopUp;
