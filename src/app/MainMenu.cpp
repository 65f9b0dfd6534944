#include "app/MainMenu.h"

#include <optional>

#include "app/Loading.h"
#include "platform/Notify.h"

void TMainMenu::setup() {
    loading.addField();
}

void TMainMenu::start() {
    modalLoop(*this, "TMainMenu", []() -> std::optional<int> {
        if (KeyHit(KEY_ESCAPE)) EndProgram(0);
        return std::nullopt;
    });
}
