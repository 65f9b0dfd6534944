#include "app/Pauza.h"

#include <optional>

#include "datafiles/TxtFile.h"
#include "frame/MyWindow.h"
#include "frame/Options.h"
#include "frame/PopUp.h"
#include "gui/Mouse.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "progress/Game.h"

TPauza pauza;

namespace {
// Shown instead of the saved message when the save could not be written.
std::string txtZapisNieudany;
}  // namespace

void TPauza::setup() {
    gui = loadGui("data/gui_pauza.gui");
    txtGraZapisana = txtLine(loadTxtFile("txt/info.txt"), 1);
    txtZapisNieudany = txtLine(loadTxtFile("txt/wyborPsa.txt"), 5);
}

int TPauza::mainLoop(TEkran& beneath) {
    ekran = &beneath;
    const int result = modalLoop(*this, "TPauza", [this]() -> std::optional<int> {
        const bool escape = KeyHit(KEY_ESCAPE) != 0;
        if (gui->clickedItem("options")) {
            options.mainLoop(*this);
        } else if (gui->clickedItem("main")) {
            return 1;
        } else if (gui->clickedItem("continue") || escape) {
            return 0;
        } else if (gui->clickedItem("save")) {
            _zapisz();
        }
        return std::nullopt;
    });
    ekran = nullptr;
    return result;
}

void TPauza::_zapisz() {
    // Only a game with a dog can be saved; the message then tells whether it was.
    if (!game.isPlayable()) return;
    // The message waits for the write itself, so a failed one is not told as saved.
    const bool queued = game.save();
    const bool saved = TGame::finishSaves() && queued;
    FlushMouse();
    popUp.mainLoop(saved ? txtGraZapisana : txtZapisNieudany, *this);
    FlushMouse();
}

int TPauza::update() {
    gui->update();
    return 0;
}

int TPauza::draw() {
    drawBeneath(ekran);
    SetRotation(0);
    SetColor(255, 255, 255);
    SetScale(1, 1);
    SetAlpha(1);
    MyWindow::draw(1, 280, 165, 250, 290, 1);
    gui->draw();
    return 0;
}
