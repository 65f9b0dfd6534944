#pragma once
// What every contest does once its results are known: the results window run
// over the frozen contest, and a place on the podium paid and ruled on.
#include <optional>

#include "frame/screen.h"

class TEkran;

// The prize of a place 1 to 3 paid with its rising "+N$", and the permitted
// level of the contest kind changed, with its message over `screen`. Nothing
// for other places.
void awardContestPlace(int place, int kind, int level, TEkran& screen);

// Runs a results window (its update, draw and "ok" button) until "ok" is clicked.
template <class Window>
void runResultsWindow(Window& window, const char* className) {
    struct TLoop {
        Window& w;
        int update() { return w.update(); }
        int draw() { return w.draw(); }
    } screen{window};
    modalLoop(screen, className, [&window]() -> std::optional<int> {
        if (window.gui && window.gui->clickedItem("ok")) return 1;
        return std::nullopt;
    });
}
