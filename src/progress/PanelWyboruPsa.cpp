#include "progress/PanelWyboruPsa.h"

#include "datafiles/TekstManager.h"
#include "datafiles/TxtFile.h"
#include "dog/Dog.h"
#include "dog/GameTime.h"
#include "frame/Dump.h"
#include "frame/Fonts.h"
#include "frame/PopUp.h"
#include "frame/YesOrNo.h"
#include "gui/Hotspot.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Text.h"

TPanelWyboruPsa panelWyboruPsa;

namespace {
constexpr float kRowX = 400;
}

float TPanelWyboruPsa::rowY(int shown) {
    SetImageFont(aklatan24);
    return 165.0f + static_cast<float>(shown * TextHeight());
}

bool TDogSave::update(float x, float y) const {
    SetImageFont(aklatan24);
    const int w = TextWidth(name);
    return mouse.inRect(static_cast<int>(x - w / 2.0f), static_cast<int>(y), w, TextHeight());
}

void TDogSave::draw(float x, float y, bool over, bool clicked) const {
    SetImageFont(aklatan24);
    const float left = x - TextWidth(name) / 2.0f;
    SetColor(0, 200, 200);
    DrawText(name, left, y - 1);
    DrawText(name, left, y + 1);
    if (over && clicked)
        SetColor(255, 255, 255);
    else if (clicked)
        SetColor(250, 0, 0);
    else if (over)
        SetColor(35, 147, 241);
    else
        SetColor(225, 225, 0);
    DrawText(name, left, y);
    SetColor(255, 255, 255);
}

void TPanelWyboruPsa::setup() {
    gui = loadGui("data/gui_wybierzPsa.gui");
    back = loadImageChecked("gfx/gui/mainMenu/zapisane.png");
    if (back) MidHandleImage(back.get());
    const auto t = loadTxtFile("txt/wyborPsa.txt");
    bladTxt.clear();
    for (int i = 1; i <= 5; ++i)
        bladTxt.push_back(txtLine(t, i));
    addDumpContributor([](nlohmann::json& j) {
        nlohmann::json& g = j["game"];
        g["url"] = game.url;
        g["days"] = game.dni.size();
        g["levels"] = game.poziomKonkursu;
        nlohmann::json files = nlohmann::json::array();
        for (const auto& f : dogFiles)
            files.push_back({{"name", f->name}, {"url", f->url}});
        g["dogFiles"] = files;
        nlohmann::json trophies = nlohmann::json::array();
        for (const auto& t : game.trofea)
            if (t && t->_td) trophies.push_back({{"id", t->_td->id}, {"level", t->poziom}});
        g["trophies"] = trophies;
    });
}

void TPanelWyboruPsa::prepare() {
    goExit = 0;
    clicked = nullptr;
    over = nullptr;
    wynik = 0;
    listaPsow.clear();
    for (const auto& f : dogFiles) {
        auto row = std::make_shared<TDogSave>();
        row->name = f->name;
        row->dogFile = f;
        listaPsow.push_back(std::move(row));
    }
    // The list may have shrunk since the last visit.
    first = std::max(0, std::min(first, static_cast<int>(listaPsow.size()) - kRows));
}

int TPanelWyboruPsa::update() {
    gui->update();
    over = nullptr;
    const int n = static_cast<int>(listaPsow.size());
    for (int i = first, shown = 0; i < n && shown < kRows; ++i, ++shown) {
        const auto& row = listaPsow[static_cast<std::size_t>(i)];
        const float y = rowY(shown);
        SetImageFont(aklatan24);
        const int w = TextWidth(row->name);
        addSceneHotspot("savedDog", row->name, static_cast<int>(kRowX - w / 2.0f), static_cast<int>(y),
                        static_cast<int>(kRowX + w / 2.0f), static_cast<int>(y) + TextHeight());
        if (row->update(kRowX, y)) over = row;
    }
    if (over && mouse.leftPressed) clicked = over;
    return 0;
}

int TPanelWyboruPsa::draw() {
    if (ekran) ekran->draw();
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetScale(1, 1);
    if (back) DrawImage(back, 400, 300);
    gui->draw();
    const int n = static_cast<int>(listaPsow.size());
    for (int i = first, shown = 0; i < n && shown < kRows; ++i, ++shown) {
        const auto& row = listaPsow[static_cast<std::size_t>(i)];
        row->draw(kRowX, rowY(shown), row == over, row == clicked);
    }
    return 0;
}

int TPanelWyboruPsa::mainLoop(TEkran& beneath) {
    ekran = &beneath;
    prepare();
    return modalLoop(*this, "TPanelWyboruPsa", [this]() -> std::optional<int> {
        if (gui->clickedItem("powrot")) return 0;
        if (gui->clickedItem("nowy")) return 2;
        if (gui->clickedItem("wybierz")) wybierz();
        if (gui->clickedItem("up") && first > 0) --first;
        if (gui->clickedItem("down") && first + kRows < static_cast<int>(listaPsow.size())) ++first;
        if (gui->clickedItem("usun")) usun();
        if (KeyHit(KEY_ESCAPE)) goExit = 1;
        if (KeyHit('L')) {
            gui = loadGui("data/gui_wybierzPsa.gui");
        }
        if (goExit) return wynik;
        return std::nullopt;
    });
}

std::string TPanelWyboruPsa::loadErrorText(TLoadError e, const std::string& name) const {
    std::size_t line = 2;
    switch (e) {
        case TLoadError::missing:
            line = 0;
            break;
        case TLoadError::empty:
            line = 1;
            break;
        case TLoadError::damaged:
            line = 2;
            break;
        case TLoadError::breed:
            line = 3;
            break;
        case TLoadError::none:
            return "";
    }
    const std::string text = line < bladTxt.size() ? bladTxt[line] : std::string();
    return Replace(text, "#IMIE#", name);
}

void TPanelWyboruPsa::wybierz() {
    if (!clicked) {
        if (listaPsow.empty()) popUp.mainLoop(tekstManager.getPopUpText(9), *this);
        return;
    }
    // The save is checked before anything is given up, so a damaged one leaves
    // the running game and the other dogs as they were.
    const TLoadError error = checkDogFile(*clicked->dogFile);
    if (error != TLoadError::none) {
        popUp.mainLoop(loadErrorText(error, clicked->name), *this);
        return;
    }
    if (game.isPlayable()) {
        game.save();
        game.DeleteMe();
    }
    resetGameClock();
    TLoadError late = TLoadError::none;
    auto loaded = loadGame(*clicked->dogFile, &late);
    if (!loaded) {
        // The file changed between the check and the load.
        game = TGame();
        popUp.mainLoop(loadErrorText(late, clicked->name), *this);
        return;
    }
    game = std::move(*loaded);
    wynik = 1;
    goExit = 1;
}

void TPanelWyboruPsa::usun() {
    if (!clicked) return;
    const std::string question = tekstManager.getPopUpText(8) + " " + clicked->name + "?";
    if (yesOrNo.mainLoop(question, this, aklatan24, "JUSTIFY") != 1) return;
    std::erase(dogFiles, clicked->dogFile);
    TGame::saveFiles();
    std::erase(listaPsow, clicked);
    clicked = nullptr;
    first = std::max(0, std::min(first, static_cast<int>(listaPsow.size()) - kRows));
}

void TPanelWyboruPsa::usunActDog() {
    if (game.dog) {
        const std::string name = Upper(game.dog->name);
        std::erase_if(dogFiles, [&](const DogFileRef& f) { return Upper(f->name) == name; });
        TGame::saveFiles();
    }
    game.DeleteMe();
    game = TGame();
}
