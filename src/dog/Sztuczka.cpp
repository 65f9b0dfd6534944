/*
 * Holds the trick catalogue loaded from a config file, maps command-button sequences to trick ids,
 * and moves and draws each trick icon. update eases the icon's scale and moves it toward dDim by
 * up to 5 per unit of delta. over tests the mouse against the scaled icon box, but reports false
 * while the current dog is playing a trick.
 */
#include "dog/Sztuczka.h"

#include <cmath>

#include "datafiles/CfgFile.h"
#include "dog/Dog.h"
#include "gui/Delta.h"
#include "gui/GuiObject.h"
#include "gui/Mouse.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/Text.h"

std::vector<SztuczkaRef> sztuczki;

void TSztuczka::draw(float k) const {
    if (!img) return;
    // The caller's factor k multiplies the icon's own scale s.
    SetScale(k * s, k * s);
    DrawImage(img, dim.x, dim.y);
    SetScale(1, 1);
}

bool TSztuczka::over2(float k) const {
    // The box is centred on dim.x and dim.y, matching the icon's centred handle.
    const int w = static_cast<int>(dim.w * k), h = static_cast<int>(dim.h * k);
    return mouse.inRect(static_cast<int>(dim.x) - w / 2, static_cast<int>(dim.y) - h / 2, w, h);
}

bool TSztuczka::over(float k) const {
    const DogRef dog = dogHooks.currentDog();
    return over2(k) && !(dog && dog->_isPlayingTrick());
}

void TSztuczka::update() {
    s = approach(s, ds, 0.02f * delta);
    const float dx = dDim.x - dim.x, dy = dDim.y - dim.y;
    // Snapping within 3 pixels ends the move and avoids dividing by a length close to zero.
    if (std::fabs(dx) <= 3 && std::fabs(dy) <= 3) {
        dim.x = dDim.x;
        dim.y = dDim.y;
        return;
    }
    const float length = std::sqrt(dx * dx + dy * dy);
    // The step is capped at the remaining distance so the icon never overshoots. For example,
    // dx=30 and dy=40 give length 50, and with delta 1 the icon moves by (3,4).
    const float step = std::min(length, 5 * delta);
    dim.x += dx / length * step;
    dim.y += dy / length * step;
}

void TSztuczka::countDimensions() {
    dim.w = img ? ImageWidth(img.get()) : 0;
    dim.h = img ? ImageHeight(img.get()) : 0;
}

void loadSztuczki(const std::string& path) {
    // The catalogue is replaced, not appended to. An icon that fails to load is logged and leaves
    // the trick's size at 0×0.
    sztuczki.clear();
    auto file = loadCfgFile(path);
    const int n = static_cast<int>(file->getFloat("sztuczki::ilosc"));
    for (int i = 1; i <= n; ++i) {
        const std::string p = "sztuczki::trick" + std::to_string(i) + "::";
        auto t = std::make_shared<TSztuczka>();
        t->nr = i;
        t->id = file->getString(p + "id");
        t->score = static_cast<int>(file->getFloat(p + "score"));
        t->animName = file->getString(p + "anim");
        t->img = LoadImage(file->getString(p + "img"), 6);
        if (t->img)
            MidHandleImage(t->img.get());
        else
            Log("Napotkano problem : no icon for the trick " + t->id);
        t->countDimensions();
        sztuczki.push_back(std::move(t));
    }
}

SztuczkaRef findSztuczka(const std::string& id) {
    // Both ids are upper-cased, so the match ignores case. Every compared id is logged.
    const std::string wanted = Upper(id);
    for (const auto& s : sztuczki) {
        Log(Upper(s->id) + " - " + id);
        if (Upper(s->id) == wanted) return s;
    }
    return nullptr;
}

// The indices are button positions 0..5, matching polecenie1..6, and the whole sequence must match
// exactly. For example, {5,2} (polecenie6 then polecenie3) gives siad. An empty result tells the
// teaching screen to keep waiting.
std::string trickForCommands(const std::vector<int>& buttons) {
    static const struct {
        std::vector<int> clicks;
        const char* trick;
    } table[] = {
        {{0, 1}, "dajGlos"},         {{5, 2}, "siad"},
        {{3, 1}, "podajLewa"},       {{4, 1}, "podajPrawa"},
        {{2, 1}, "sluzyc"},          {{0, 2}, "waruj"},
        {{3, 4, 1}, "dwieLapy"},     {{0, 5, 2}, "chowajSie"},
        {{2, 0, 5}, "cofaj"},        {{2, 3, 0}, "zdechlPies"},
        {{1, 5, 0, 2}, "czolganie"},
    };
    for (const auto& row : table)
        if (row.clicks == buttons) return row.trick;
    return "";
}
