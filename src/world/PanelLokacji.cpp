/*
 * Runs the locations screen. setup loads its art and refusal texts once; prepare builds the tiles
 * from data/locs.dat on first use and shows category 0; mainLoop then drives a modal loop until
 * the cover has faded out. Each frame the tile under the mouse is scaled up and tile hotspots are
 * registered. A click on a tile picks it, and a second click on the same tile starts the fade out,
 * but only if moznaUdacSieDoLokacji allows the visit. After the loop, PROCEDURE_goToPicked enters
 * the picked place; exit and Escape clear the pick first.
 */
#include "world/PanelLokacji.h"

#include <optional>

#include "datafiles/CfgFile.h"
#include "datafiles/TekstManager.h"
#include "datafiles/TxtFile.h"
#include "dog/Dog.h"
#include "dog/GameTime.h"
#include "frame/Fade.h"
#include "frame/Fonts.h"
#include "frame/Frame.h"
#include "frame/Loading.h"
#include "frame/PopUp.h"
#include "gui/Delta.h"
#include "gui/Hotspot.h"
#include "gui/Mouse.h"
#include "gui/Paragraph.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "world/Lokacja.h"
#include "world/WorldHooks.h"

// The single screen instance, reached elsewhere through the header's extern.
TPanelLokacji panelLokacji;

namespace {
// The three contests, KOSMETYCZKA and WETERYNARZ accept visits from hour 8 through hour 17: h 17
// is open, while h 7 or h 18 is closed.
bool outsideOpeningHours(int h) {
    return h < 8 || h > 17;
}
}  // namespace

// ---- tiles ----

bool TLocationPanel::isOver() const {
    // The hit box is centred on (dim.x, dim.y), matching the centred image handles used for
    // drawing. A hidden tile (v 0) never counts as hovered, so it can be neither picked nor scaled
    // up.
    return v && mouse.inRect(static_cast<int>(dim.x - dim.w / 2.0f), static_cast<int>(dim.y - dim.h / 2.0f),
                             dim.w, dim.h);
}

void TLocationPanel::update() {
    // Scale and alpha move toward the targets ds and da set by overed and notOvered, with a step
    // of 0.03 times delta.
    s = approach(s, ds, 0.03f * delta);
    a = approach(a, da, 0.03f * delta);
}

void TLocationPanel::draw() {
    if (!v) return;
    SetColor(255, 255, 255);
    SetAlpha(a);
    SetScale(s, s);
    DrawImage(panelTileBack, dim.x, dim.y);
    DrawImage(img, dim.x, dim.y);
    // Scale and alpha are restored before the title, so the caption keeps full size and opacity
    // while the tile grows.
    SetScale(1, 1);
    SetAlpha(1);
    if (!_lokacja) return;
    SetImageFont(aklatan14);
    // Centres the title under the tile: centre x 400 and text width 120 give tx 340. ty sits 25
    // pixels below the tile's bottom edge.
    const int tx = static_cast<int>(dim.x - TextWidth(_lokacja->tytul) / 2);
    const int ty = static_cast<int>(dim.y + dim.h / 2 + 25);
    // The three zeros are the outline colour and the three 255s are the fill, giving white text
    // outlined in black. tx already centres the text, so LEFT alignment is passed.
    TPanelLokacji::_drawSpecText(_lokacja->tytul, tx, ty, 150, "LEFT", 0, 0, 0, 255, 255, 255);
}

// ---- the panel ----

bool TPanelLokacji::isContest(const std::string& id) {
    // Compared without letter case, so ids from the data files match whatever their case.
    return EqualsNoCase(id, "KONKURSPIEKNOSCI") || EqualsNoCase(id, "KONKURSPOSLUSZENSTWA") ||
           EqualsNoCase(id, "KONKURSAGILITY");
}

int TPanelLokacji::neededTricks(int level) {
    // Out-of-range levels are clamped to the ends of the table: level 5 asks for 8 tricks and
    // level -1 asks for 3.
    static const int need[4] = {3, 4, 6, 8};
    if (level < 0) level = 0;
    if (level > 3) level = 3;
    return need[level];
}

void TPanelLokacji::setup() {
    back = loadImageChecked("gfx/gui/lokacje/tlo.png", -1);
    ramka = loadImageChecked("gfx/gui/lokacje/ramka_lokacje.png", -1);
    gui = loadGui("data/gui_lokacje.gui");
    panelTileBack = loadImageChecked("gfx/gui/lokacje/panel_back.png", 6);
    if (panelTileBack) MidHandleImage(panelTileBack.get());
    loading.addField();
    auto txt = loadTxtFile("txt/lokacje.txt");
    // The closed-hours notices that moznaUdacSieDoLokacji shows for contests, KOSMETYCZKA and
    // WETERYNARZ.
    txtZaPoznoKonkursy = txtLine(txt, 35);
    txtZaPoznoKosmetyczka = txtLine(txt, 36);
    txtZaPoznoWeterynarz = txtLine(txt, 37);
    // The obedience contest's own notices of too few tricks, one per level.
    auto obedience = loadTxtFile("txt/konkursPosluszenstwa.txt");
    for (int i = 0; i < 4; ++i)
        txtMaloSztuczek[i] = txtLine(obedience, 4 + i);
}

void TPanelLokacji::_preparePanels() {
    // prepare calls this only while the list is empty, so once tiles have been read they are kept
    // between openings.
    panels.clear();
    auto cfg = loadCfgFile("data/locs.dat");
    // locs::ilosc is the tile count, and keys run from 1. A count of 3 reads locs::loc1:: through
    // locs::loc3::.
    const int n = static_cast<int>(cfg->getFloat("locs::ilosc"));
    for (int i = 1; i <= n; ++i) {
        const std::string key = "locs::loc" + std::to_string(i) + "::";
        auto tile = std::make_shared<TLocationPanel>();
        const std::string id = cfg->getString(key + "id");
        tile->_lokacja = findLocation(id);
        // A tile whose id names no loaded place is logged and skipped. panels can therefore hold
        // fewer tiles than the count, but every kept tile has a place.
        if (!tile->_lokacja) {
            Log("Napotkano problem : locs.dat names no location '" + id + "'");
            continue;
        }
        tile->img = loadImageChecked(cfg->getString(key + "img"), 6);
        if (tile->img) MidHandleImage(tile->img.get());
        tile->category = static_cast<int>(cfg->getFloat(key + "cat"));
        // Both position values are truncated to whole pixels before they become the tile's centre.
        tile->dim.x = static_cast<float>(static_cast<int>(cfg->getFloat(key + "position", 0)));
        tile->dim.y = static_cast<float>(static_cast<int>(cfg->getFloat(key + "position", 1)));
        // Every tile takes its hit and hotspot size from the shared back image, not from its own
        // picture. panelTileBack must therefore be loaded by setup before this runs.
        tile->dim.w = ImageWidth(panelTileBack.get());
        tile->dim.h = ImageHeight(panelTileBack.get());
        panels.push_back(tile);
    }
}

void TPanelLokacji::prepare() {
    if (panels.empty()) _preparePanels();
    // Every opening restarts with fade at 1 and target 0, and with no hovered or picked tile.
    dFade = 0;
    fade = 1;
    overed = nullptr;
    picked = nullptr;
    setCategory(0);
}

void TPanelLokacji::setCategory(int c) {
    category = c;
    // Visibility is rebuilt from scratch: every tile is hidden, then the tiles of category c are
    // shown.
    for (auto& p : panels)
        p->v = 0;
    for (auto& p : panels)
        if (p->category == c) p->v = 1;
    // On the contests tab only the contest of the day stays visible. gameTime.konkurs 1 leaves
    // only KONKURSAGILITY shown, and a value outside 0..2 hides all three. Non-contest tiles of
    // category 3 keep their visibility.
    if (c == 3) {
        static const char* todays[3] = {"KONKURSPIEKNOSCI", "KONKURSAGILITY", "KONKURSPOSLUSZENSTWA"};
        const int k = gameTime.konkurs;
        for (auto& p : panels) {
            if (!p->_lokacja || !isContest(p->_lokacja->id)) continue;
            p->v = (k >= 0 && k < 3 && EqualsNoCase(p->_lokacja->id, todays[k])) ? 1 : 0;
        }
    }
}

bool TPanelLokacji::moznaUdacSieDoLokacji(const std::shared_ptr<TLokacja>& location) {
    if (!location) return false;
    // Upper-casing lets the checks below compare exactly against upper-case ids.
    const std::string id = Upper(location->id);
    const int h = gameTime.data.h;
    // The hour checks come first, so a closed place reports its hours even when the dog also lacks
    // tricks.
    if (isContest(id) && outsideOpeningHours(h)) {
        popUp.mainLoop(txtZaPoznoKonkursy, *this);
        return false;
    }
    if (id == "KOSMETYCZKA" && outsideOpeningHours(h)) {
        popUp.mainLoop(txtZaPoznoKosmetyczka, *this);
        return false;
    }
    if (id == "WETERYNARZ" && outsideOpeningHours(h)) {
        popUp.mainLoop(txtZaPoznoWeterynarz, *this);
        return false;
    }
    const DogRef dog = dogHooks.currentDog();
    // Without a current dog the count is 0, which fails the obedience check at every level.
    const int known = dog ? static_cast<int>(dog->znaneSztuczki.size()) : 0;
    if (id == "KONKURSPOSLUSZENSTWA") {
        // rodzaj is clamped exactly as neededTricks clamps it, so it also stays within
        // txtMaloSztuczek's four entries. For example, rodzaj 2 with 5 known tricks needs 6, so
        // the visit is refused.
        int level = gameTime.rodzaj;
        if (level < 0) level = 0;
        if (level > 3) level = 3;
        if (known < neededTricks(level)) {
            popUp.mainLoop(txtMaloSztuczek[level], *this);
            return false;
        }
    }
    // Reached only when every check passes, so the trick count is logged for each allowed visit.
    Log("GAME.dog.sztuczki : " + std::to_string(known));
    return true;
}

void TPanelLokacji::PROCEDURE_goToPicked() {
    // picked is null after exit or Escape, so in that case nothing is entered.
    if (!picked || !picked->_lokacja) return;
    auto loc = picked->_lokacja;
    const std::string id = Upper(loc->id);
    if (loc->_isNormal()) {
        worldHooks.changeLocation(loc->id);
        return;
    }
    worldHooks.visitPlace(loc->id);
    // Setting bylKonkurs makes _updatePanels refuse any later pick of a contest tile.
    if (isContest(id)) gameTime.bylKonkurs = 1;
    worldHooks.restoreMusic();
}

int TPanelLokacji::update() {
    // The go button's state follows the pick as it stood before _updatePanels changes it in this
    // frame.
    _updateGui();
    _updatePanels();
    _updateFade();
    return 0;
}

void TPanelLokacji::_updateGui() {
    if (!gui) return;
    // go is enabled (state 1) only while a tile is picked.
    if (auto go = gui->getItem("go")) go->setState(picked ? 1 : 0, picked ? 1 : 0);
    gui->update();
}

void TPanelLokacji::_updateFade() {
    fade = stepFade(fade, dFade, 0.05f, delta);
}

void TPanelLokacji::_updatePanels() {
    // overed is found again each frame. Where tiles overlap, the last tile in file order under the
    // mouse wins.
    overed = nullptr;
    for (auto& p : panels) {
        // The picked tile keeps the hover scale after the mouse leaves it, which marks the
        // selection.
        if (p->isOver() || p == picked)
            p->overed();
        else
            p->notOvered();
        p->update();
        if (p->isOver()) overed = p;
        // Hotspots are registered each frame, for visible tiles only, as the left, top, right and
        // bottom edges of the tile box.
        if (p->v && p->_lokacja)
            addSceneHotspot("place", p->_lokacja->id, static_cast<int>(p->dim.x - p->dim.w / 2.0f),
                            static_cast<int>(p->dim.y - p->dim.h / 2.0f),
                            static_cast<int>(p->dim.x + p->dim.w / 2.0f),
                            static_cast<int>(p->dim.y + p->dim.h / 2.0f));
    }
    // Clicks count only while fade is exactly 0, so they are ignored during the opening fade and
    // once leaving has begun. A first click selects a tile; clicking the already picked tile runs
    // the visit checks.
    if (mouse.leftPressed && overed && fade == 0) {
        if (picked != overed) {
            picked = overed;
        } else if (moznaUdacSieDoLokacji(picked->_lokacja)) {
            // Starting at 0.01 instead of 0 moves fade off 0 at once, so no further click is
            // accepted while it rises toward 1.
            fade = 0.01f;
            dFade = 1;
        }
    }
    // A picked contest is checked every frame. If a contest was already visited, the pick is
    // refused with pop-up 6 and dropped; otherwise the dog's contest level is checked.
    if (picked && picked->_lokacja && isContest(picked->_lokacja->id)) {
        if (gameTime.bylKonkurs) {
            popUp.mainLoop(tekstManager.getPopUpText(6), *this);
            // Clears pending mouse input, so the click that picked the tile does not act again
            // after the pop-up.
            FlushMouse();
            picked = nullptr;
            overed = nullptr;
        } else {
            _updatePickedCheck();
        }
    }
}

void TPanelLokacji::_updatePickedCheck() {
    const int k = gameTime.konkurs;
    // Only konkurs values 0..2 name a contest; any other value skips the check.
    if (k < 0 || k > 2) return;
    // The dog's level in that contest must reach rodzaj. For example, contestLevel 1 against
    // rodzaj 2 shows pop-up 1 and clears the pick.
    if (dogHooks.contestLevel(k) < gameTime.rodzaj) {
        popUp.mainLoop(tekstManager.getPopUpText(1), *this);
        picked = nullptr;
        FlushMouse();
        overed = nullptr;
    }
}

void TPanelLokacji::checkPicked() {
    if (!picked) return;
    // The go button runs the same visit checks as a second click on the tile.
    if (moznaUdacSieDoLokacji(picked->_lokacja)) {
        fade = 0.01f;
        dFade = 1;
    }
    const int k = gameTime.konkurs;
    if (picked && picked->_lokacja && isContest(picked->_lokacja->id) && k >= 0 && k <= 2 &&
        dogHooks.contestLevel(k) < gameTime.rodzaj) {
        popUp.mainLoop(tekstManager.getPopUpText(1), *this);
        picked = nullptr;
    }
}

void TPanelLokacji::mainLoop() {
    // prepare runs on every opening, so the category and selection are reset each time.
    prepare();
    // The body runs once per loop pass. Returning 1 once fadedOut reports the cover complete ends
    // the loop; nullopt keeps it running.
    modalLoop(*this, "TPanelLokacji", [this]() -> std::optional<int> {
        if (gui) {
            if (gui->clickedItem("dom")) setCategory(0);
            if (gui->clickedItem("zabiegi")) setCategory(1);
            if (gui->clickedItem("spacer")) setCategory(2);
            if (gui->clickedItem("konkursy")) setCategory(3);
            if (gui->clickedItem("go")) checkPicked();
        }
        const bool escape = KeyHit(KEY_ESCAPE) != 0;
        // Exit and Escape fade out with picked cleared, so PROCEDURE_goToPicked after the loop
        // does nothing.
        if ((gui && gui->clickedItem("exit")) || escape) {
            dFade = 1;
            picked = nullptr;
        }
        if (fadedOut(fade, dFade)) return 1;
        return std::nullopt;
    });
    if (picked) PROCEDURE_goToPicked();
}

// ---- drawing ----

int TPanelLokacji::draw() {
    // The cover is drawn last, so the fade covers the background, GUI and tiles alike.
    _drawBack();
    _drawGui();
    _drawPanels();
    _drawFade();
    return 0;
}

void TPanelLokacji::_drawBack() {
    resetDrawState();
    DrawImage(back, 0, 0);
    DrawImage(ramka, 76, 103);
}

void TPanelLokacji::_drawGui() {
    if (gui) gui->draw();
    resetDrawState();
}

void TPanelLokacji::_drawPanels() {
    for (auto& p : panels)
        p->draw();
    resetDrawState();
}

void TPanelLokacji::_drawFade() {
    drawCover(fade);
}

void TPanelLokacji::_drawSpecText(const std::string& text, int x, int y, int width, const std::string& align,
                                  int outR, int outG, int outB, int r, int g, int b) {
    // The outline colour comes before the fill colour here but after it in drawOutlinedParagraph.
    // The current image font is used.
    drawOutlinedParagraph(text, x, y, width, align, GetImageFont(), 0, r, g, b, outR, outG, outB);
}
