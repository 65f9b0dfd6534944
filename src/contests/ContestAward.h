#pragma once
// What every contest does once its results are known: the results window run
// over the frozen contest, and a place on the podium paid and ruled on.
#include <optional>
#include <string>

#include "frame/Frame.h"
#include "frame/MyWindow.h"
#include "frame/screen.h"
#include "gui/Gui.h"

class TEkran;

// The prize of a place 1 to 3 paid with its rising "+N$", and the permitted
// level of the contest kind changed, with its message over `screen`. Nothing
// for other places.
void awardContestPlace(int place, int kind, int level, TEkran& screen);

// The contest's help in a window at (x, y) while the GUI's "ok" (which
// starts the contest) is shown; then the GUI.
void drawContestHelp(const GuiRef& gui, const std::string& text, int x, int y);

// Runs a results window over the frozen contest until its "ok" is clicked:
// the contest beneath, the window's frame, its lines (drawLines) and its GUI.
template <class Window>
void runResultsWindow(Window& window, const char* className) {
    struct TLoop {
        Window& w;
        int update() {
            if (w.gui) w.gui->update();
            return 0;
        }
        int draw() {
            if (w.ekran) w.ekran->draw();
            resetDrawState();
            MyWindow::draw(1, 200, 200, 400, 300, 1.0f);
            w.drawLines();
            resetDrawState();
            if (w.gui) w.gui->draw();
            resetDrawState();
            return 0;
        }
    } screen{window};
    modalLoop(screen, className, [&window]() -> std::optional<int> {
        if (window.gui && window.gui->clickedItem("ok")) return 1;
        return std::nullopt;
    });
}
