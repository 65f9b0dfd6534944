/*
 * Lists the saved dogs over the main menu so the player can load one, delete one or ask for a new
 * dog. prepare builds one row per dogFiles entry from a quick summary of each save. update and
 * draw walk the same window of kRows rows starting at first, so hotspots, hover and painting line
 * up. wybierz checks the chosen file again, saves and releases the running game, then loads; usun
 * asks first, then drops the entry from dogFiles and from the list.
 */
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
#include "progress/PortretPsa.h"

TPanelWyboruPsa panelWyboruPsa;

float TPanelWyboruPsa::rowY(int shown) {
    // Example: the third shown row (shown = 2) starts at 104 + 2 * 44 = 192.
    return 104.0f + static_cast<float>(shown) * kRowH;
}

bool TDogSave::update(float x, float y) const {
    return mouse.inRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(TPanelWyboruPsa::kRowW),
                        static_cast<int>(TPanelWyboruPsa::kRowH));
}

void TDogSave::draw(float x, float y, bool over, bool clicked) const {
    const float h = TPanelWyboruPsa::kRowH;
    // A faint band under each row, lighter under the pointer and honey under the chosen dog.
    SetAlpha(clicked ? 0.35f : over ? 0.16f : 0.07f);
    if (clicked)
        SetColor(201, 139, 75);
    else
        SetColor(255, 249, 236);
    DrawRect(x, y + 2, TPanelWyboruPsa::kRowW, h - 4);
    SetAlpha(1);
    SetColor(255, 255, 255);
    const float size = TPortretyPsow::kSize;
    if (portret) DrawImage(portret, x + 2, y + (h - size) / 2);
    const float left = x + size + 12;
    SetImageFont(aklatan24);
    const float nameY = y - 1;
    SetColor(0, 200, 200);
    DrawText(name, left, nameY - 1);
    DrawText(name, left, nameY + 1);
    // Chosen and hovered gives white, chosen alone red, hovered alone blue, and otherwise yellow.
    if (over && clicked)
        SetColor(255, 255, 255);
    else if (clicked)
        SetColor(250, 0, 0);
    else if (over)
        SetColor(35, 147, 241);
    else
        SetColor(225, 225, 0);
    DrawText(name, left, nameY);
    SetImageFont(aklatan12);
    if (error != TLoadError::none)
        SetColor(240, 138, 93);
    else
        SetColor(233, 214, 178);
    DrawText(opis, left + 1, y + h - TextHeight() - 3);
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
    txtOpis = txtLine(t, 7);
    txtNieczytelny = txtLine(t, 8);
    // This contributor reads the globals when a dump is written, not when it is registered.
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
    addDumpContributor([this](nlohmann::json& j) {
        // ekran is set only inside mainLoop, so the list is dumped only while the panel is open.
        if (!ekran) return;
        nlohmann::json rows = nlohmann::json::array();
        for (const auto& row : listaPsow)
            rows.push_back({{"name", row->name},
                            {"breed", row->breedId},
                            {"day", row->day},
                            {"error", loadErrorName(row->error)},
                            {"portrait", row->portret != nullptr}});
        j["savedDogs"] = {{"rows", rows},
                          {"first", first},
                          {"over", over ? nlohmann::json(over->name) : nlohmann::json(nullptr)},
                          {"selected", clicked ? nlohmann::json(clicked->name) : nlohmann::json(nullptr)},
                          {"question", pytanie.empty() ? nlohmann::json(nullptr) : nlohmann::json(pytanie)}};
    });
}

void TPanelWyboruPsa::prepare() {
    goExit = 0;
    clicked = nullptr;
    over = nullptr;
    wynik = 0;
    listaPsow.clear();
    std::vector<std::string> breeds;
    for (const auto& r : dogManager.dogs)
        breeds.push_back(r->id);
    for (const auto& f : dogFiles) {
        auto row = std::make_shared<TDogSave>();
        row->name = f->name;
        row->dogFile = f;
        const TSaveSummary summary = checkSave(f->url, breeds);
        row->error = summary.error;
        row->breedId = summary.breed;
        row->day = summary.day;
        // A breed is looked up only for an error-free summary. An error or an unknown id leaves
        // rase null, which gives the unreadable line and no portrait.
        row->rase = summary.error == TLoadError::none ? dogManager.getRaseById(summary.breed) : nullptr;
        if (row->rase) {
            row->portret = portretyPsow.portret(row->rase);
            // #RASA# and #DZIEN# in the template become the breed's name and the save's day.
            row->opis = Replace(Replace(txtOpis, "#RASA#", row->rase->name), "#DZIEN#", IntToText(row->day));
        } else {
            row->opis = txtNieczytelny;
        }
        listaPsow.push_back(std::move(row));
    }
    // The list may have shrunk since the last visit.
    first = std::max(0, std::min(first, static_cast<int>(listaPsow.size()) - kRows));
}

int TPanelWyboruPsa::update() {
    gui->update();
    // over is rebuilt every frame, while clicked changes only on a left press over a row, so the
    // choice stays when the pointer leaves.
    over = nullptr;
    const int n = static_cast<int>(listaPsow.size());
    for (int i = first, shown = 0; i < n && shown < kRows; ++i, ++shown) {
        const auto& row = listaPsow[static_cast<std::size_t>(i)];
        const float y = rowY(shown);
        addSceneHotspot("savedDog", row->name, static_cast<int>(kRowX), static_cast<int>(y),
                        static_cast<int>(kRowX + kRowW) - 1, static_cast<int>(y + kRowH) - 1);
        if (row->update(kRowX, y)) over = row;
    }
    if (over && mouse.leftPressed) clicked = over;
    return 0;
}

int TPanelWyboruPsa::draw() {
    // The menu beneath is drawn first; back is centred at 400,300 because setup mid-handles it.
    drawBeneath(ekran);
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
    const int result = modalLoop(*this, "TPanelWyboruPsa", [this]() -> std::optional<int> {
        // Back and New return fixed codes. Escape and a successful wybierz both return wynik,
        // which is 1 only after a load.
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
    // Clearing ekran stops the list dump once the panel closes.
    ekran = nullptr;
    return result;
}

std::string TPanelWyboruPsa::loadErrorText(TLoadError e, const std::string& name) const {
    // Each case sets the index; an index past the loaded lines yields an empty text, and none
    // returns "" at once.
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
        // With nothing chosen, a message appears only when no saved dog exists; otherwise the
        // click is ignored.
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
    // Only a playable game is saved and released, and only after the check has passed.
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
    pytanie = tekstManager.getPopUpText(8) + " " + clicked->name + "?";
    // pytanie holds the question only while the dialog runs, so a dump taken then shows it; any
    // answer but 1 keeps the dog.
    const int answer = yesOrNo.mainLoop(pytanie, this, aklatan24, "JUSTIFY");
    pytanie.clear();
    if (answer != 1) return;
    std::erase(dogFiles, clicked->dogFile);
    TGame::saveFiles();
    std::erase(listaPsow, clicked);
    clicked = nullptr;
    // Example: with 5 rows left and first 3, min(3, 5 - 8) = -3 is raised to 0; with 12 rows and
    // first 6, first stays 4.
    first = std::max(0, std::min(first, static_cast<int>(listaPsow.size()) - kRows));
}

void TPanelWyboruPsa::usunActDog() {
    if (game.dog) {
        const std::string name = Upper(game.dog->name);
        // Names match regardless of letter case, so every entry sharing the dog's name is removed.
        std::erase_if(dogFiles, [&](const DogFileRef& f) { return Upper(f->name) == name; });
        TGame::saveFiles();
    }
    // DeleteMe runs even when there is no dog, and then game becomes an empty TGame.
    game.DeleteMe();
    game = TGame();
}
