#pragma once
// The vet and the beautician: a room with the dog on a table and a list of
// priced treatments, each tied to the GUI button named by its id. A click on a
// treatment picks it; a second click, or "kup", buys it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dog/DogModelLoan.h"
#include "frame/screen.h"
#include "gui/Gui.h"
#include "gui/GuiObject.h"
#include "nlohmann/json_fwd.hpp"

class TCfgFile;
class TTxtFile;

// One priced treatment.
class TTreatment {
  public:
    virtual ~TTreatment() = default;
    std::string tytul, opis;
    int cena = 0;
    GuiObjectRef button;  // the GUI object named by the id
    std::string id;       // upper case
};
using TreatmentRef = std::shared_ptr<TTreatment>;

// Where a screen writes the picked treatment.
struct TTreatmentLayout {
    int titleX, titleY, titleW;
    int opisX, opisY, opisW;
    int priceCaptionX, priceCaptionY;  // the caption is centred in 200 pixels from here
    int priceX, priceY;                // the price is centred on x
};

class TTreatmentScreen : public TEkran {
  public:
    GuiRef gui;
    float fade = 1, dFade = 0;
    TDogModelLoan dogLoan;            // the dog, borrowed from the house while the screen runs
    std::vector<TreatmentRef> items;  // in file order
    TreatmentRef picked, overed;
    std::string kosztTxt, nieStacTxt;
    std::string tytulTxt, wskazowkaTxt;  // the room's name and the hint while nothing is picked

    // Reads the treatments (`group::i` entries `group::<entry>1..n`), the texts
    // and the GUI; advances the loading screen.
    void setupTreatments(const std::string& dataFile, const std::string& group, const std::string& entry,
                         int kosztLine, int nieStacLine, int tytulLine, int wskazowkaLine);
    // The screen from the locations panel; returns once it has faded out.
    void runScreen(const char* className);
    void prepare();
    int update() override;
    int draw() override;
    void finish();

    // The player's cash covers the picked (or, with useOvered, the hovered) treatment.
    bool mozna(bool useOvered = false) const;
    // Picks the treatment clicked, buys one clicked twice, and shows "kup" only
    // when the picked one can be paid.
    void _updateSelection();
    TreatmentRef findItem(const std::string& id) const;
    // The state for the dump's "care" block.
    void dumpState(const char* screen, nlohmann::json& j) const;

    virtual void buy() = 0;

  protected:
    virtual TreatmentRef makeItem(TCfgFile& file, const std::string& prefix) = 0;
    virtual TTreatmentLayout layout() const = 0;
    std::string guiPath_;
    std::shared_ptr<TTxtFile> txt_;  // the treatments' text table

  private:
    void _drawOvered();
    void _drawPicked();
};
