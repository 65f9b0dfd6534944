/*
 * Runs a GUI over framed windows on a frozen screen beneath. setupWindowed stores the GUI path and
 * the window list and loads the GUI. runOver loops until Escape or "exit" is clicked. draw paints
 * the screen beneath, then each window in list order, then the GUI, with the draw state reset
 * before and after.
 */
#include "frame/WindowedGuiScreen.h"

#include <optional>

#include "frame/Frame.h"
#include "frame/MyWindow.h"
#include "platform/Input.h"

void TWindowedGuiScreen::setupWindowed(const std::string& guiPath, std::vector<TWindow> windows) {
    guiPath_ = guiPath;
    windows_ = std::move(windows);
    gui = loadGui(guiPath_);
}

void TWindowedGuiScreen::runOver(TEkran& beneath, const char* className) {
    ekran = &beneath;
    modalLoop(*this, className, [this]() -> std::optional<int> {
        // The GUI is reloaded from the stored path, so edits to its file show without leaving the
        // screen.
        if (KeyHit('L')) gui = loadGui(guiPath_);
        if (KeyHit(KEY_ESCAPE) || (gui && gui->clickedItem("exit"))) return 1;
        return std::nullopt;
    });
}

int TWindowedGuiScreen::update() {
    if (gui) gui->update();
    return 0;
}

int TWindowedGuiScreen::draw() {
    drawBeneath(ekran);
    resetDrawState();
    for (const auto& w : windows_)
        MyWindow::draw(w.style, w.x, w.y, w.w, w.h, 1.0f);
    if (gui) gui->draw();
    resetDrawState();
    return 0;
}
