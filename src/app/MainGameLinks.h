#pragma once
// The main screen opens many screens that grow their loops one by one. These
// calls reach a screen's operation when its class has it and do nothing
// otherwise, so the main screen's transitions (fade out, visit, fade back in)
// run the same either way.
#include <string>

namespace mainGameLinks {

// screen.mainLoop() when the screen has a loop without arguments.
template <class Screen>
bool openScreen(Screen& screen) {
    if constexpr (requires { screen.mainLoop(); }) {
        screen.mainLoop();
        return true;
    } else {
        return false;
    }
}

// The photo sale's check after a photo.
template <class Sale>
void checkPhotoSale(Sale& sale) {
    if constexpr (requires { sale.check(); }) sale.check();
}

// The camera takes the frame just drawn as a photo; false when it cannot.
template <class Camera>
bool takePhoto(Camera& camera) {
    if constexpr (requires { camera.makeFoto(); }) {
        camera.makeFoto();
        return true;
    } else {
        return false;
    }
}

// Removes the current dog from the saved-dogs list.
template <class Panel>
void removeCurrentDog(Panel& panel) {
    if constexpr (requires { panel.usunActDog(); }) panel.usunActDog();
}

}  // namespace mainGameLinks
