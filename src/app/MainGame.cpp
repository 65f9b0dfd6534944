/*
 * Runs the main game screen. setup loads its texts, GUI and bowl image and builds the 3D scene,
 * and startNewGame resets the per-game values. mainLoop hands the screen to modalLoop with a
 * per-frame callback that reads input through _control. update advances the task, the scene and
 * the game clock, and draw paints the frame. While where holds START, both the scene update and
 * drawing are skipped and the main menu is run; leaving through the pause menu saves the game
 * first. Drawing runs in layers, each followed by resetDrawState so the next layer starts from a
 * known state.
 */
#include "app/MainGame.h"

#include <algorithm>

#include "app/MainMenu.h"
#include "app/Pauza.h"
#include "datafiles/TxtFile.h"
#include "dog/Dog.h"
#include "dog/DogManager.h"
#include "dog/DogOnScreen.h"
#include "dog/GameTime.h"
#include "engine3d/Camera.h"
#include "engine3d/Entity.h"
#include "engine3d/Flat2D.h"
#include "engine3d/Global.h"
#include "engine3d/Light.h"
#include "engine3d/Mesh.h"
#include "engine3d/Pick.h"
#include "frame/Fade.h"
#include "frame/Fonts.h"
#include "frame/Frame.h"
#include "frame/Loading.h"
#include "frame/MyWindow.h"
#include "frame/Options.h"
#include "frame/PopUp.h"
#include "gui/Delta.h"
#include "gui/Hotspot.h"
#include "gui/Paragraph.h"
#include "gui/TextWidget.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "progress/Aparat.h"
#include "progress/Game.h"
#include "progress/Trofeum.h"
#include "sound/GlobalSnd.h"
#include "world/CashManager.h"
#include "world/Element.h"
#include "world/LocationTask.h"
#include "world/Lokacja.h"
#include "world/Particles.h"
#include "world/Wyposarzenie.h"
#include "world/Zabawka.h"

TMainGame mainGame;

// --- start-up -------------------------------------------------------------

void TMainGame::setup() {
    // Each message comes from a fixed line of txt/main.txt, so moving the file's lines changes
    // which text each field shows.
    auto txt = loadTxtFile("txt/main.txt");
    nieMaFilmuTxt = txtLine(txt, 1);
    piesUcieklTxt = txtLine(txt, 2);
    piesNajedzonyTxt = txtLine(txt, 3);
    piesNapojonyTxt = txtLine(txt, 4);
    piesNiespiacyTxt = txtLine(txt, 6);
    piesNieChceSieBawicTxt = txtLine(txt, 8);
    piesZmeczonyTxt = txtLine(txt, 9);
    piesNieCwiczyBoChoryTxt = txtLine(txt, 10);
    stopPlayingTxt = txtLine(txt, 7);
    lokacjaNiespacerowaTxt = txtLine(txt, 11);
    niemazabawekTxt = txtLine(txt, 12);
    txtDajKase = txtLine(txt, 27);
    txtNoPrices = txtLine(txt, 29);
    niewlasciwaPoraNaCwiczeniaTxt = txtLine(txt, 30);
    txtZaCiemno1 = txtLine(txt, 31);
    txtZaCiemno2 = txtLine(txt, 32);
    dayOneHintTxt.clear();
    for (int line = 34; line <= 39; ++line)
        dayOneHintTxt.push_back(txtLine(txt, line));

    gui = loadGui(guiUrl);
    if (auto p = gui->getItemAs<TText>("panel")) p->_txt.clear();
    miskagfx = loadImageChecked("gfx/elementy/miska-gfx.png");
    loading.addField();
    setup3D();
}

// Rebuilds the camera and both lights from scratch. It is called at setup and through the
// rebuildScene progress hook, so the old camera and lights are freed first to keep repeated calls
// from piling them up.
void TMainGame::setup3D() {
    // Every existing entity is hidden first, so models left from a previous game or place do not
    // stay in view.
    for (TEntity* e : TGlobal::entity_list)
        e->HideEntity();
    if (camera) camera->FreeEntity();
    if (light) light->FreeEntity();
    if (light2) light2->FreeEntity();
    camera = CreateCamera();
    camera->PositionEntity(0, 600, -1000);
    // The helper sphere only gives the camera its aim; freed at once, so that
    // every game started or loaded does not leave one more behind.
    TEntity* aim = dogManager.meshPomocniczy();
    camera->PointEntity(aim, 0);
    aim->FreeEntity();
    camera->CameraRange(1, 8000);
    camera->CameraClsMode(0, 1);
    AmbientLight(140, 140, 140);
    light = CreateLight(1);
    light->LightColor(255, 255, 255);
    light->LightRange(3000);
    light->RotateEntity(60, -90, 0);
    light2 = CreateLight(1);
    light2->LightColor(255, 255, 255);
    light2->LightRange(6000);
    light2->PositionEntity(0, -300, 1000);
    light2->RotateEntity(0, 90, 0);
    // Hiding every entity above would leave the dog of a game just created or
    // loaded invisible: its model is shown again here.
    if (game.dog && game.dog->model) game.dog->model->showModel();
}

// Order matters: game values are reset first, then the screen starts fully covered (fade 1, target
// 0), and the debug marker is added only in debug mode.
void TMainGame::startNewGame() {
    _startGameSimple();
    _startGameMain();
    _startGameDebug();
}

void TMainGame::_startGameSimple() {
    // The starting values of a new game: 10 film, 10 treats, 1000 cash, a fresh clock, no task and
    // an unlocked screen.
    lokacja = game.lokacja;
    staraLokacja = findLocation("salon");
    task.reset();
    aparat.klisza = 10;
    game.Prices = 10;
    gameTime.startNewGame();
    cashManager.kasa = 1000;
    unlock();
}

void TMainGame::_startGameMain() {
    fade = 1;
    dFade = 0;
    _panelVisible = 1;
    _givePrice = 0;
}

void TMainGame::_startGameDebug() {
    // In debug mode only, a sphere scaled by 5 is placed at (-300,-300,-300).
    if (!options.debugMode) return;
    TEntity* marker = CreateSphere(8);
    marker->ScaleEntity(5, 5, 5);
    marker->PositionEntity(-300, -300, -300);
}

// --- the loop ---------------------------------------------------------------

void TMainGame::prepare() {
    // One frame, then enough timing steps that the first delta is a short frame's.
    Cls();
    draw();
    Flip(-1);
    for (int i = 0; i < 11; ++i)
        updateFrameTiming();
    goExit = 0;
    fade = 1;
    dFade = 0;
    // Keys and mouse are flushed so presses made while loading do not act on the first frame of
    // the loop.
    FlushKeys();
    FlushMouse();
}

// where is compared uppercased, so a start value of "start" also opens the menu.
void TMainGame::mainLoop(const std::string& start) {
    where = Upper(start);
    prepare();
    // Runs once before the loop and again after each frame's _control, because the pause menu sets
    // where to START. After mainMenu.start returns, where is cleared and music 2, the house music,
    // plays.
    const auto showMenuWhenAsked = [this] {
        if (where != "START") return;
        // Whatever game comes next, new or loaded, starts with no toy in hand.
        _dropToy();
        mainMenu.start();
        where = "";
        globalSnd::playMusic(2);
    };
    showMenuWhenAsked();
    // Each frame logs the current place, runs input, and ends the loop with goExit once it is
    // non-zero; prepare resets goExit to 0.
    modalLoop(*this, "TMainGame", [&]() -> std::optional<int> {
        Log("LOKACJA : " + (lokacja ? lokacja->id : std::string()));
        _control();
        showMenuWhenAsked();
        if (goExit) return goExit;
        return std::nullopt;
    });
}

void TMainGame::_control() {
    // Escape is read every frame so a press during a fade is not kept for later.
    const bool escape = KeyHit(KEY_ESCAPE) != 0;
    if (where == "START" || !game.dog) return;
    // The pause opens only when the screen is unlocked and the fade has reached 0. A true result
    // from pauza means leaving to the menu, so the game is saved and the next showMenuWhenAsked
    // opens the menu. Otherwise the mouse is cleared so the click that closed the pause does not
    // reach the scene.
    if (!locked && fade == 0 && (escape || gui->clickedItem("main"))) {
        FlushKeys();
        if (pauza.mainLoop(*this)) {
            where = "START";
            save();
            return;
        }
        mouse.clear();
        return;
    }
    // Cleared every frame and set again by message, so it is true only in a frame in which a
    // pop-up was shown. The controllers below run in this fixed order.
    _commandShown = false;
    _controlDayOneHint();
    _controlStates();
    _controlDog();
    _controlLocationChange();
    _controlEquip();
    _controlElements();
    _controlGUI();
    _controlTricksGui();
    _controlScreen();
    _controlThrow();
}

int TMainGame::update() {
    _updateScene();
    // The game clock runs while the main screen does (its pop-ups freeze it).
    gameTime.update();
    return 0;
}

// _updateTask runs before the guard, so a task advances even while the menu is due or no place is
// loaded; everything after it needs both a dog and a place.
void TMainGame::_updateScene() {
    _updateTask();
    if (where == "START" || !game.dog || !lokacja) return;
    _updateStandard();
    _updateGui();
    _updateDog();
    _updateLocOutOver();
    _updateEquipOver();
    _updateElementsOver();
    _updateZabawka();
    _updateLocation();
    updateParticles();
    _updateFade();
    _updateWhiteFade();
    _updateCheckSztuczki();
    // The GUI has priority over the scene.
    if (!gui->_over.empty()) {
        // While the pointer is over any GUI widget, the hovered equipment and element are dropped,
        // so they yield to the widget.
        equip.reset();
        element.reset();
    }
    _addSceneHotspots();
}

// The scene's clickable things for scripts and the state dump.
void TMainGame::_addSceneHotspots() {
    // While a toy is in play only the dog's box is registered. Otherwise tricks, equipment,
    // elements, visible exits and mood states come first.
    if (!zabawka) {
        for (const auto& trick : game.dog->znaneSztuczki) {
            // Trick boxes are 70% of the trick's size, centred on its position; for example, a
            // 100x60 trick at (300,200) gives (265,179)-(335,221).
            const int w = static_cast<int>(trick->dim.w * 0.7f), h = static_cast<int>(trick->dim.h * 0.7f);
            const int x = static_cast<int>(trick->dim.x), y = static_cast<int>(trick->dim.y);
            addSceneHotspot("trick", trick->id, x - w / 2, y - h / 2, x + w / 2, y + h / 2);
        }
        for (const auto& piece : lokacja->wyposarzenie) {
            if (!piece || !piece->wyp) continue;
            const TWyposarzenie& w = *piece->wyp;
            // The fridge gets a fixed 145x238 box at (583,67) rather than its image's size. Other
            // equipment uses its image's bounds at its position, and equipment with no image gets
            // no hotspot.
            if (Upper(w.typ) == "KUCHNIA-LODOWKA") {
                addSceneHotspot("equipment", w.typ, 583, 67, 583 + 145 - 1, 67 + 238 - 1);
            } else if (w.img) {
                const int x = static_cast<int>(w.dim.x), y = static_cast<int>(w.dim.y);
                addSceneHotspot("equipment", w.typ, x, y, x + ImageWidth(w.img.get()) - 1,
                                y + ImageHeight(w.img.get()) - 1);
            }
        }
        for (const auto& e : lokacja->elementy) {
            auto el = std::dynamic_pointer_cast<TObElement>(e);
            if (!el || !el->_element) continue;
            const int x = static_cast<int>(el->x), y = static_cast<int>(el->y);
            // The SPANIE element likewise gets a fixed 232x72 box at (450,265). Other elements use
            // their image's bounds, and those with no image are skipped.
            if (Upper(el->elementId) == "SPANIE")
                addSceneHotspot("element", el->elementId, 450, 265, 450 + 232 - 1, 265 + 72 - 1);
            else if (el->_element->img)
                addSceneHotspot("element", el->elementId, x, y, x + ImageWidth(el->_element->img.get()) - 1,
                                y + ImageHeight(el->_element->img.get()) - 1);
        }
        for (const auto& out : lokacja->outs) {
            auto button = gui->getItem(out->name);
            // An exit counts only while its GUI button exists and is visible, and it takes the
            // button's rectangle.
            if (!button || !button->_v) continue;
            addSceneHotspot("exit", out->name, button->dim.x1, button->dim.y1, button->dim.x2,
                            button->dim.y2);
        }
        for (const auto& s : game.dog->listaStanow)
            if (s && s->_stateData)
                addSceneHotspot("state", s->_stateData->id, static_cast<int>(s->x) - 20,
                                static_cast<int>(s->y) - 20, static_cast<int>(s->x) + 19,
                                static_cast<int>(s->y) + 19);
    }
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The dog's box is added only when dogScreenBox can produce one for its model.
    if (_dogScreenBox(x1, y1, x2, y2)) addSceneHotspot("dog", "DOG", x1, y1, x2, y2);
}

bool TMainGame::_dogScreenBox(int& x1, int& y1, int& x2, int& y2) const {
    return game.dog && game.dog->model && dogScreenBox(*game.dog->model, x1, y1, x2, y2);
}

void TMainGame::_updateFade() {
    // Both fades step with the frame's delta; the white fade uses rate 0.05, half of this fade's
    // 0.1.
    fade = stepFade(fade, dFade, 0.1f, delta);
}

void TMainGame::_updateWhiteFade() {
    whiteFade = stepFade(whiteFade, dwhiteFade, 0.05f, delta);
}

// --- drawing ------------------------------------------------------------------

int TMainGame::draw() {
    if (where == "START" || !game.dog || !lokacja) return 0;
    // Layers are painted in this order: place, dog, night, the items drawn again over the dog,
    // exits, GUI and panel, sparkles, overlays, then the white fade and the fade. Each fade
    // therefore covers everything except the debug readout.
    _drawLocation();
    _drawDog();
    _drawDayAndNight();
    _drawAfter();
    _drawExits();
    _drawOutElement();
    _drawGui();
    drawParticles();
    _drawData();
    _drawEquip();
    _drawZabawka();
    _drawDayOneHint();
    _drawWhiteFade();
    _drawFade();
    if (options.debugMode) _drawDebug();
    return 0;
}

void TMainGame::_drawLocation() {
    lokacja->draw();
    resetDrawState();
    // The trophy shelf is drawn right after the place, so the dog and everything after it appear
    // over it.
    _drawTrophyShelf();
}

void TMainGame::_drawExits() {
    // Exit labels with their arrows, while their buttons are shown; drawn over the
    // night so they stay as readable as the buttons.
    for (const auto& out : lokacja->outs) {
        auto button = gui->getItem(out->name);
        if (button && button->_v) out->draw();
        if (options.debugMode) out->drawDebug();
    }
    resetDrawState();
}

void TMainGame::_drawTrophyShelf() {
    // The shelf is painted empty: the trophies won so far stand on it, the newest
    // last, as many as fit.
    constexpr int kShown = 5;
    // The offsets are relative to the TROFEA element's position: a 174-pixel shelf split into five
    // slots.
    constexpr float kShelfLeft = 18, kShelfWidth = 174, kShelfTop = 58, kTallest = 50;
    if (game.trofea.empty()) return;
    for (const auto& e : lokacja->elementy) {
        auto el = std::dynamic_pointer_cast<TObElement>(e);
        if (!el || Upper(el->elementId) != "TROFEA") continue;
        // Only the newest five are shown; with 7 trophies, count is 5 and the first one shown is
        // the third.
        const int count = std::min(kShown, static_cast<int>(game.trofea.size()));
        const auto first = game.trofea.end() - count;
        int slot = 0;
        for (auto it = first; it != game.trofea.end(); ++it, ++slot) {
            const TrofeumRef& t = *it;
            if (!t || !t->_td || !t->_td->gfx) continue;
            const TImage* img = t->_td->gfx.get();
            // Bigger levels stand taller.
            const float tall = kTallest * (0.7f + 0.1f * static_cast<float>(std::clamp(t->poziom, 0, 3)));
            // The scale is the smaller of fitting that height and fitting the slot width minus 4.
            // For example, a 100x80 image at level 3 gives min(50/80, 30.8/100) = 0.308.
            const float k = std::min(tall / static_cast<float>(img->height),
                                     (kShelfWidth / kShown - 4) / static_cast<float>(img->width));
            // Slot centres are spread by count, so fewer trophies stand farther apart; with 2,
            // they sit 43.5 and 130.5 pixels past the shelf's left offset.
            const float cx = el->x + kShelfLeft + kShelfWidth * (static_cast<float>(slot) + 0.5f) / count;
            const float cy = el->y + kShelfTop - img->height * k / 2;
            SetScale(k, k);
            DrawImage(t->_td->gfx, cx, cy);
        }
        SetScale(1, 1);
    }
    resetDrawState();
}

void TMainGame::_drawDog() {
    renderWorldPass();
    if (!options.aa) game.dog->SET_screenPosition();
    game.dog->_drawEquipment();
}

void TMainGame::_drawDayAndNight() {
    const std::string id = Upper(lokacja->id);
    const float darkness = gameTime.GetDarkness();
    // The four outdoor places get a cover as deep as the darkness; indoor rooms get an optional
    // night image instead.
    if (id == "OGROD" || id == "LAKA" || id == "PARK" || id == "JEZIORO") {
        drawCover(darkness);
        return;
    }
    // Indoors the rooms keep their lamps: a painted night look (dark windows,
    // lamp light) comes in as the darkness outside grows, full at its deepest.
    if (darkness <= 0) return;
    // The night image is looked up again only when the place changes. Its path is
    // gfx/lokacje/<id>_noc.png, lowercased, so SALON gives gfx/lokacje/salon_noc.png. When
    // FileType is not 1, nightLook stays empty and nothing is drawn.
    if (nightOf != id) {
        nightOf = id;
        std::string file = "gfx/lokacje/" + lokacja->id + "_noc.png";
        std::transform(file.begin(), file.end(), file.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        nightLook = FileType(file) == 1 ? loadImageChecked(file) : nullptr;
    }
    if (!nightLook) return;
    resetDrawState();
    // The image is fully opaque from darkness 0.7 upward; at 0.35 it is at half opacity.
    SetAlpha(std::min(1.0f, darkness / 0.7f));
    DrawImage(nightLook, 0, 0);
    resetDrawState();
}

void TMainGame::_drawAfter() {
    lokacja->_drawWyposarzenie2();
    if (camera && game.dog->model) {
        // The dog's feet on screen decide whether the bathtub stands in front of it.
        const TDogModel& m = *game.dog->model;
        // ProjectedY reads the result of this projection, so the projection must come right before
        // _drawAgain.
        camera->CameraProject(m.x, m.y, m.z);
        lokacja->_drawAgain(ProjectedY());
    }
    resetDrawState();
}

void TMainGame::_drawOutElement() {
    if (element) element->drawName();
    resetDrawState();
}

void TMainGame::_drawGui() {
    gui->draw();
    resetDrawState();
    _drawPanel(1, 1);
}

void TMainGame::_drawPanel(int needs, int states) {
    const TDog& dog = *game.dog;
    // While playing, the needs, clock and cash stay in view; the moods and tricks,
    // which a click would open, wait until the toy is put away.
    if (needs && _panelVisible) {
        // A panel value of 0 shows the needs; any other value shows the stats.
        if (panel == 0)
            dog._drawNeeds(635, 512);
        else
            dog._drawStats(635, 512, 1);
        resetDrawState();
        _drawPanelInfo();
    }
    if (states && !zabawka) dog._drawStates();
    resetDrawState();
    if (!zabawka) dog._drawTricks();
    resetDrawState();
    auto kosc = gui->getItem("kosc");
    // The treat count is shown only while the kosc button is visible.
    if (kosc && kosc->_v) {
        SetImageFont(aklatan24);
        drawOutlinedText(IntToText(game.Prices), 140, 500, 255, 255, 255);
    }
    resetDrawState();
    _drawOvered();
}

void TMainGame::_drawPanelInfo() {
    // The film left, inside its pill right of the film icon.
    SetImageFont(aklatan18);
    // Subtracting half the line height centres the text vertically on y 486.
    drawOutlinedText(IntToText(aparat.klisza), 590, 486 - TextHeight() / 2.0f, 255, 255, 255);

    SetImageFont(aklatan18);
    const std::string cash = IntToText(cashManager.kasa) + "$";
    const float cx = 585 - TextWidth(cash) / 2.0f, cy = 566;
    SetColor(0, 0, 0);
    // A black copy is drawn at offsets 0 and 2 on each axis, four in all, and the yellow text at
    // +1,+1 sits in the middle of that outline.
    for (int dx = 0; dx <= 2; dx += 2)
        for (int dy = 0; dy <= 2; dy += 2)
            DrawText(cash, cx + dx, cy + dy);
    SetColor(255, 255, 0);
    DrawText(cash, cx + 1, cy + 1);

    SetImageFont(aklatan20);
    const std::string clock = gameTime.TimeTXT();
    // The clock is centred in a 60-pixel box that starts at x 555.
    drawOutlinedText(clock, 555 + (60 - TextWidth(clock)) / 2.0f, 509, 255, 255, 255);
    resetDrawState();
}

bool TMainGame::_dayOneHintShown() const {
    // Shown only with a dog, before it has been dismissed, while game.dni has at most one entry,
    // and when hint text was loaded.
    return game.dog && !game.poradaPokazana && game.dni.size() <= 1 && !dayOneHintTxt.empty();
}

void TMainGame::_controlDayOneHint() {
    // Any click or key closes it; the click still does what it was aimed at.
    if (!_dayOneHintShown() || fade != 0) return;
    bool key = false;
    // Scans key codes 1 to 255 and stops at the first one held down.
    for (int k = 1; k < 256 && !key; ++k)
        key = KeyDown(k);
    if (!MouseDown(1) && !MouseDown(2) && !key) return;
    // The dismissal is stored in the game and written through save, which writes only a playable
    // game.
    game.poradaPokazana = true;
    save();
}

void TMainGame::_drawDayOneHint() {
    if (!_dayOneHintShown()) return;
    // A pop-up card across the sky, over the scene and its sparkles: clear of the
    // mood icons on the left, the pause button on the right and the panel below.
    constexpr int kLeft = 140, kTop = 12, kWidth = 520, kPadX = 32, kPadY = 24, kGap = 8;
    SetImageFont(aklatan20);
    const int titleH = TextHeight();
    SetImageFont(bluehigh14);
    const int lineH = TextHeight() + 4;
    const TextMeasure measure = [](const std::string& t) { return TextWidth(t); };
    // Lay the lines out first: the plaque's height follows them.
    std::vector<TTextPiece> pieces;
    // Body lines start below the title (entry 0) and a gap; the last line gets one more gap and is
    // centred.
    int y = kTop + kPadY + titleH + kGap;
    for (std::size_t i = 1; i < dayOneHintTxt.size(); ++i) {
        const bool closing = i + 1 == dayOneHintTxt.size();
        if (closing) y += kGap;
        int height = 0;
        auto row = layoutParagraph(dayOneHintTxt[i], kLeft + kPadX, y, kWidth - 2 * kPadX,
                                   closing ? TAlign::CENTER : TAlign::LEFT, lineH, measure, height);
        pieces.insert(pieces.end(), row.begin(), row.end());
        // Each paragraph moves y down by its laid-out height plus 2. The plaque's height is y plus
        // the bottom padding minus its top, so the card grows with the text.
        y += height + 2;
    }
    resetDrawState();
    MyWindow::draw(2, kLeft, kTop, kWidth, static_cast<float>(y + kPadY - kTop), 1.0f);
    SetImageFont(aklatan20);
    drawOutlinedText(dayOneHintTxt[0], kLeft + (kWidth - TextWidth(dayOneHintTxt[0])) / 2.0f,
                     static_cast<float>(kTop + kPadY), 168, 84, 40, 250, 238, 214);
    SetImageFont(bluehigh14);
    for (const auto& piece : pieces)
        drawOutlinedText(piece.text, static_cast<float>(piece.x), static_cast<float>(piece.y), 59, 36, 22,
                         250, 238, 214);
    resetDrawState();
}

void TMainGame::_drawOvered() {
    if (!overedGUI || overedGUI->opis.empty()) return;
    SetImageFont(bluehigh10b);
    const std::string& text = overedGUI->opis;
    const float w = TextWidth(text) + 10.0f, h = TextHeight() + 10.0f;
    // Centred above the button (below it at the top of the frame), clear of the
    // mood icons along the left edge.
    const float cx = (overedGUI->dim.x1 + overedGUI->dim.x2) / 2.0f;
    // The tooltip is placed 4 pixels above the button, or 4 below it when it would go off the top.
    // It is then clamped into x 50..798-w and y 0..598-h.
    float x = cx - w / 2, y = overedGUI->dim.y1 - h - 4;
    if (y < 0) y = overedGUI->dim.y2 + 4;
    x = std::max(50.0f, std::min(x, 798 - w));
    y = std::max(0.0f, std::min(y, 598 - h));
    SetColor(0, 0, 0);
    SetAlpha(0.3f);
    DrawRect(x, y, w, h);
    SetAlpha(1);
    // Black copies at the four diagonal offsets form an outline under the white text.
    for (int dx : {-1, 1})
        for (int dy : {-1, 1})
            DrawText(text, x + 5 + dx, y + 5 + dy);
    SetColor(255, 255, 255);
    DrawText(text, x + 5, y + 5);
    resetDrawState();
}

void TMainGame::_drawEquip() {
    if (equip) equip->_drawData(lokacja->x, lokacja->y);
    resetDrawState();
}

void TMainGame::_drawZabawka() {
    if (!zabawka) return;
    // The hint on a dark plaque at the top, clear of the buttons along the bottom.
    SetImageFont(aklatan20);
    // The plaque is 48 pixels wider and 22 taller than the text and centred on x 400; the text
    // sits 11 pixels below its top, half the extra height.
    const float w = TextWidth(stopPlayingTxt) + 48, h = TextHeight() + 22;
    MyWindow::draw(4, 400 - w / 2, 8, w, h, 1);
    drawOutlinedText(stopPlayingTxt, 400 - TextWidth(stopPlayingTxt) / 2.0f, 8 + 11, 255, 255, 255);
    resetDrawState();
}

void TMainGame::_drawWhiteFade() {
    drawCover(whiteFade, 255, 255, 255);
}

void TMainGame::_drawFade() {
    drawCover(fade);
}

void TMainGame::_drawDebug() {
    const TDog& dog = *game.dog;
    SetImageFont(bluehigh12a);
    const std::pair<const char*, float> rows[] = {
        {"Niezadowolenie : ", dog.niezadowolenie},
        {"Wyspanie : ", dog.wyspanie},
        {"Zaniedbanie : ", dog.zaniedbanie},
        {"Jednostki : ", static_cast<float>(gameTime.units)},
        {"Badanie : ", static_cast<float>(dog.ostatnieBadanie)},
        {"Szczepienie : ", static_cast<float>(dog.ostatnieSzczepienie)}};
    SetColor(0, 0, 0);
    SetAlpha(0.5f);
    // The background height of 130 fits six 20-pixel rows plus 10.
    DrawRect(5, 5, 200, 20 * 6 + 10);
    SetAlpha(1);
    float y = 10;
    for (const auto& [label, value] : rows) {
        drawOutlinedText(std::string(label) + FloatToText(value), 10, y, 255, 255, 255);
        y += 20;
    }
    resetDrawState();
}

// --- pure rules ---------------------------------------------------------------

bool TMainGame::houseLocation(const std::string& id) {
    // Only these five ids, compared uppercased, are house places; any other id, including an empty
    // one, counts as outside.
    const std::string u = Upper(id);
    return u == "SALON" || u == "KUCHNIA" || u == "LAZIENKA" || u == "SYPIALNIA" || u == "OGROD";
}

bool TMainGame::outsideLocation(const std::string& id) {
    return !houseLocation(id);
}

float TMainGame::clampScroll(float x, float dx, float backgroundWidth) {
    // The offset stays within [800 - width, 0]. For a 1200-wide background, x = -350 with dx =
    // -100 gives -450, clamped to -400. A background no wider than 800 never scrolls.
    const float lo = std::min(0.0f, 800 - backgroundWidth);
    return std::max(lo, std::min(0.0f, x + dx));
}

void TMainGame::moveScreen(float dx, float dy) {
    if (screenLock || !lokacja) return;
    const float before = lokacja->x;
    lokacja->x = clampScroll(before, dx, static_cast<float>(lokacja->tlo.getWidth()));
    // Only the movement that survived the clamp is passed on. The dog model and the place's boxes
    // move by 2.75 times it; the dog's screen x and box[0] of each exit move by the plain amount.
    const float applied = lokacja->x - before;
    // At an edge nothing moves.
    if (applied == 0) return;
    if (game.dog && game.dog->model) {
        game.dog->model->moveAll(applied * 2.75f, 0);
        game.dog->screenx += applied;
    }
    lokacja->moveMBox(applied * 2.75f, 0);
    for (const auto& out : lokacja->outs) {
        out->box[0] += static_cast<int>(applied);
    }
}

void TMainGame::restoreMusic() {
    // Music 2 plays in house places; music 1 plays elsewhere and when there is no place.
    if (lokacja && houseLocation(lokacja->id))
        globalSnd::playMusic(2);
    else
        globalSnd::playMusic(1);
}

void TMainGame::save() {
    if (game.isPlayable()) game.save();
}

void TMainGame::message(const std::string& text) {
    popUp.mainLoop(text, *this);
    // The mouse is cleared so the click that closed the pop-up is not taken by the scene.
    mouse.clear();
    _commandShown = true;
}
