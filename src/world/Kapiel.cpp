/*
 * Runs the bath screen as a modal loop. setup loads the texts, pictures and both GUIs once, and
 * adds the "care" block to the state dump. mainLoop calls prepare, which resets every step flag
 * and turns on the owned tool buttons; then, each frame, it reads button clicks (_controlGui) and
 * applies the tool in hand while the left button is held (_controlWash). The steps go soak, soap,
 * rinse, perfume: each tool raises zaawansowanie, passing 100 marks its step done, and checkInfo
 * then zeroes the progress and picks the next instruction. finish gives the dog back and takes one
 * use off the products touched.
 */
#include "world/Kapiel.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "datafiles/TxtFile.h"
#include "dog/Dog.h"
#include "frame/Dump.h"
#include "frame/Fade.h"
#include "frame/Fonts.h"
#include "frame/Frame.h"
#include "frame/Loading.h"
#include "gui/Delta.h"
#include "gui/Mouse.h"
#include "gui/Paragraph.h"
#include "gui/Rgb.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "sound/GlobalSnd.h"
#include "world/Lokacja.h"
#include "world/Particles.h"
#include "world/StuffItem.h"

TKapiel kapiel;

namespace {
// Degrees to radians; the tool angle kat is kept in degrees throughout.
constexpr double kDeg = M_PI / 180.0;

// The left tool column and the bottom strip: the normal pointer, no washing.
bool overPanels() {
    // The left column covers x 0..100, y 100..500; the bottom strip covers x 100..800, y 450..600.
    return mouse.inRect(0, 100, 100, 400) || mouse.inRect(100, 450, 700, 150);
}

// The soap, the water or the perfume reaches the dog only from the room itself.
bool toolUsable() {
    // (400, 300) is the screen's centre, not the dog's centre (xc, yc); the pointer must be within
    // 250 px of it and outside the left column.
    const float dx = static_cast<float>(mouse.x) - 400, dy = static_cast<float>(mouse.y) - 300;
    return !mouse.inRect(0, 100, 100, 400) && dx * dx + dy * dy < 250.0f * 250.0f;
}

// A cheerful line rising from the middle of the room.
void praise(const std::string& text) {
    // An empty line spawns nothing.
    if (text.empty()) return;
    createTextParticle(text, 300, 300, 0, -0.6f, 1, 0, 0.01f, aklatan24, newRGB(200, 200, 0),
                       newRGB(0, 160, 0));
}

struct TToolButton {
    const char* button;
    const char* item;
};
// Button id and owned item id for each soap, in the same order as the three _bylo...Mydlo flags
// that finish walks by index.
constexpr TToolButton kSoaps[3] = {
    {"mydlo1", "ZWYKLEMYDLO"}, {"mydlo2", "MYDLOZAPACHOWE"}, {"mydlo3", "MYDLOLUKSUSOWE"}};
}  // namespace

void TKapiel::setup() {
    auto txt = loadTxtFile("txt/kapiel.txt");
    poradatxt = txtLine(txt, 1);
    nieMaMydlatxt = txtLine(txt, 2);
    piesCzystyTxt = txtLine(txt, 3);
    piesWykapanyTxt = txtLine(txt, 4);
    mydloZurzyteTxt = txtLine(txt, 5);
    perfumyZurzyteTxt = txtLine(txt, 6);
    for (int i = 0; i < 5; ++i)
        Instrukcja[static_cast<std::size_t>(i)] = txtLine(txt, 7 + i);
    txtPiesWyperfumowany = txtLine(txt, 12);
    txtTwoje = txtLine(txt, 13);
    gui = loadGui("data/gui_kapiel.gui");
    pomGui = loadGui("data/gui_kapielPom.gui");
    img[0] = loadImageChecked("gfx/gui/kapiel/main.jpg");
    img[1] = loadImageChecked("gfx/gui/kapiel/main1.jpg");
    panel = loadImageChecked("gfx/gui/main/potrzeby_small.png");
    sluchawka = loadImageChecked("gfx/gui/kapiel/prysznic.png");
    perfum = loadImageChecked("gfx/kursory/kursor_perfum.png");
    mydloImg = loadImageChecked("gfx/gui/kapiel/wsk-mydla.png");
    // Centring the handle makes DrawImage at (xs, ys) put the tool's middle on that point and
    // rotate it about that point.
    for (const auto& image : {sluchawka, perfum, mydloImg})
        if (image) MidHandleImage(image.get());
    addDumpContributor([this](nlohmann::json& j) {
        const std::string screen = TLoopScope::innermost();
        // Contributes only while the bath is the innermost loop, or while a pop-up over it is open
        // with a borrowed dog.
        if (screen != "TKapiel" && !(screen == "TPopUp" && dogLoan.borrowed())) return;
        static const char* const tools[3] = {"mydlo", "woda", "perfumy"};
        j["care"] = {
            {"screen", "kapiel"},
            {"tool", tools[tryb < 0 || tryb > 2 ? 1 : tryb]},
            {"progress", zaawansowanie},
            {"instruction", nrInstrukcji},
            {"soaked", namoczenie != 0},
            {"soaped", namydlenie != 0},
            {"rinsed", zmycie != 0},
            {"perfumed", _byloPerfumowanie != 0},
            {"soapsUsed", {_byloZwykleMydlo != 0, _byloMydloZapachowe != 0, _byloMydloLuksusowe != 0}},
            {"bathtub", wanna},
            {"fade", fade}};
    });
    loading.addField();
}

bool TKapiel::_nieMaMydla() const {
    return !ownsCosmeticKind("MYDLO");
}

bool TKapiel::_saPerfumy() const {
    return static_cast<bool>(ownedCosmetic("PSIEPERFUMY"));
}

void TKapiel::_enableTools() {
    // Water is always on; each soap and the perfume only when owned.
    std::vector<std::string> on{"woda"};
    for (const auto& soap : kSoaps)
        if (ownedCosmetic(soap.item)) on.emplace_back(soap.button);
    if (_saPerfumy()) on.emplace_back("perfumy");
    enableOnly(on);
}

void TKapiel::prepare() {
    mozna = 1;
    fade = 1;
    dFade = 0;
    tryb = 1;
    clearParticles();
    xs = 400, ys = 300;
    mouse.clear();
    sprawdzanie = 0;
    // With no soap at all, mozna stays 0 and _controlWash applies no tool, water included.
    if (_nieMaMydla()) mozna = 0;
    zaawansowanie = 0;
    _byloZwykleMydlo = _byloMydloZapachowe = _byloMydloLuksusowe = 0;
    _byloPerfumowanie = 0;
    _stanPomocniczy = 0;
    _pomProg = 0;
    nrInstrukcji = 0;
    namydlenie = poperfumowanie = zmycie = namoczenie = 0;
    enterPose(-139, -307, 820, 4, 222, -8);
    _enableTools();
    // The bathtub number picks the background in draw and which bathtub front of pomGui is lit:
    // "wanna0" or "wanna1" gets state 1, the other 0.
    wanna = bathtubNumber();
    if (pomGui)
        for (int i = 0; i < 2; ++i)
            if (auto front = pomGui->getItem("wanna" + std::to_string(i)))
                front->setState(i == wanna ? 1 : 0, 0);
}

void TKapiel::mainLoop() {
    const DogRef dog = dogHooks.currentDog();
    // Without a current dog that has a model, the screen is not entered and finish is not called.
    if (!dog || !dog->model) return;
    prepare();
    modalLoop(*this, "TKapiel", [this]() -> std::optional<int> {
        checkOnEntry(nieMaMydlatxt);
        // Escape leaves at once, without the fade that the exit button starts.
        if (KeyHit(KEY_ESCAPE)) return 1;
        _controlGui();
        _controlWash();
        if (fadedOut(fade, dFade)) return 1;
        return std::nullopt;
    });
    // The shower sound may still be on from the last washing frame.
    globalSnd::showerOff();
    finish();
}

void TKapiel::_controlGui() {
    if (!gui || gui->_clicked.empty()) return;
    const std::string id = gui->_clicked;
    if (EqualsNoCase(id, "woda")) {
        tryb = 1;
    } else if (EqualsNoCase(id, "mydlo1") || EqualsNoCase(id, "mydlo2") || EqualsNoCase(id, "mydlo3")) {
        tryb = 0;
        // Picking a soap marks it used even if it is never applied, so finish charges one use for
        // it.
        if (EqualsNoCase(id, "mydlo1")) _byloZwykleMydlo = 1;
        if (EqualsNoCase(id, "mydlo2")) _byloMydloZapachowe = 1;
        if (EqualsNoCase(id, "mydlo3")) _byloMydloLuksusowe = 1;
    } else if (EqualsNoCase(id, "perfumy")) {
        // Switching to perfume saves stan and the current step's progress, then restarts progress
        // from 0 for the perfume pass.
        _stanPomocniczy = stan;
        _pomProg = zaawansowanie;
        tryb = 2;
        zaawansowanie = 0;
        _enableTools();
    } else if (EqualsNoCase(id, "exit")) {
        dFade = 1;
    }
    Log("TRYB : " + std::to_string(tryb));
}

void TKapiel::_controlWash() {
    // Washing needs the pointer off every GUI item, the left button held, the fade fully clear, no
    // exit fade started, and mozna set.
    const bool washing = gui && gui->_over.empty() && mouse.leftHolded && fade == 0 && dFade == 0 && mozna;
    if (!washing) {
        globalSnd::showerOff();
        return;
    }
    if (tryb == 2) {
        globalSnd::showerOff();
        perfumowanie();
    } else if (tryb == 0) {
        globalSnd::showerOff();
        mydlo();
    } else if (distance()) {
        woda();
    } else {
        globalSnd::showerOff();
    }
}

bool TKapiel::distance() const {
    const float dx = static_cast<float>(mouse.x) - xc, dy = static_cast<float>(mouse.y) - yc;
    return dx * dx + dy * dy < 200.0f * 200.0f;
}

bool TKapiel::distanceFromDog() const {
    const float dx = static_cast<float>(mouse.x) - 400, dy = static_cast<float>(mouse.y) - 300;
    return dx * dx + dy * dy < 250.0f * 250.0f;
}

bool TKapiel::canAnimate() const {
    if (!mouse.leftHolded || (gui && !gui->_over.empty()) || !toolUsable()) return false;
    if (tryb == 0) return dogPicked;
    return distance();
}

void TKapiel::woda() {
    if (!toolUsable()) return;
    // kat points from the dog's centre to the tool, so adding 180 aims the spray back at the dog,
    // with up to 10 degrees of spread per drop.
    const double spray = kat + 180;  // from the shower head towards the dog
    for (int i = 0; i < 5; ++i) {
        const double dir = (spray + Rnd(-10, 10)) * kDeg;
        // A blue value of -1 means a random blue of 150..200 for that drop.
        static const int blues[5][3] = {
            {0, 0, -1}, {100, 100, 230}, {210, 210, 210}, {220, 220, 250}, {60, 60, 200}};
        const auto& c = blues[Rand(0, 4)];
        auto p = createParticle(
            5, xs + static_cast<float>(Rnd(-10, 10)), ys + static_cast<float>(Rnd(-10, 10)), 35000,
            static_cast<float>(std::cos(dir) * 5), static_cast<float>(std::sin(dir) * 5), 0.9f, 0.9f, 0.5f,
            0.5f, 0.02f, 0.02f, newRGB(c[0], c[1], c[2] < 0 ? Rand(150, 200) : c[2]));
        p->offScreenEnds = true;
    }
    // At 0.2 per unit of delta, a step takes 500 units to pass 100; at delta 1 that is 500 frames.
    zaawansowanie += 0.2f * delta;
    TDog& dog = *dogHooks.currentDog();
    // Water alone brings cleanliness up to 60, no further.
    if (zaawansowanie <= 100 && dog.potrzeba[6] < 60)
        dog.SET_need(6, std::min(0.05f * delta, 60 - dog.potrzeba[6]));
    // The first full pass of water is the soak and a pass after soaping is the rinse; once both
    // are done, progress keeps rising with no further effect.
    if (zaawansowanie > 100) {
        if (!namoczenie)
            setNamoczenieOK();
        else if (!zmycie)
            setZmycieOK();
    }
    globalSnd::showerOn();
}

void TKapiel::mydlo() {
    // Soap works only while the dog is picked, not by distance from it.
    if (!toolUsable() || !dogPicked) return;
    banki();
    TDog& dog = *dogHooks.currentDog();
    // Cleanliness is tested before and after the increase, so the praise shows only on the frame
    // it crosses 100.
    const bool wasClean = dog.potrzeba[6] >= 100;
    dog.SET_need(6, 0.1f * delta);
    if (!wasClean && dog.potrzeba[6] >= 100) praise(piesCzystyTxt);
    // At 0.3 per unit of delta, about 334 units reach 100; soap completes at >= 100, while water
    // and perfume need > 100.
    zaawansowanie += 0.3f * delta;
    // Soaping can complete before the soak; checkInfo still shows instruction 0 until water has
    // soaked the dog.
    if (zaawansowanie >= 100 && !namydlenie) setNamydlenieOK();
}

void TKapiel::banki() {
    auto p = createParticle(6, static_cast<float>(mouse.x + Rand(-25, 25)),
                            static_cast<float>(mouse.y + Rand(-25, 25)), Rand(1000, 2000),
                            static_cast<float>(Rnd(-0.3, 0.3)), -static_cast<float>(Rnd(0.3, 1.0)), 0.9f,
                            0.6f, 0.3f, static_cast<float>(Rnd(0.5, 0.9)), 0.01f, 0.01f);
    p->blend = 1;
}

void TKapiel::perfumowanie() {
    if (!toolUsable()) return;
    _byloPerfumowanie = 1;
    TDog& dog = *dogHooks.currentDog();
    const double towards = kat + 180;
    for (int i = 0; i < 5; ++i) {
        const int l = Rand(100, 230);
        const double dir = (towards + Rnd(-25, 25)) * kDeg, speed = Rnd(1.5, 3);
        auto p = createParticle(0, xs, ys, 35000, static_cast<float>(std::cos(dir) * speed),
                                static_cast<float>(std::sin(dir) * speed), 0.5f, 0, 0.4f, 1.2f, 0.006f, 0.01f,
                                newRGB(l, 0, l));
        p->offScreenEnds = true;
        // Fragrance (need 7) rises by 0.05·delta per particle, five times a frame.
        dog.SET_need(7, 0.05f * delta);
    }
    zaawansowanie += 0.2f * delta;
    // A full pass of perfume ends the bath's last step.
    if (zaawansowanie > 100 && !poperfumowanie) {
        poperfumowanie = 1;
        praise(txtPiesWyperfumowany);
        checkInfo();
    }
}

void TKapiel::setNamoczenieOK() {
    namoczenie = 1;
    checkInfo();
}

void TKapiel::setNamydlenieOK() {
    namydlenie = 1;
    checkInfo();
}

void TKapiel::setZmycieOK() {
    zmycie = 1;
    praise(piesWykapanyTxt);
    checkInfo();
}

void TKapiel::checkInfo() {
    // Each finished step starts the next one's progress at 0; the instructions are 0 soak, 1 soap,
    // 2 rinse, 3 perfume when owned and not yet done, 4 finished.
    zaawansowanie = 0;
    if (!namoczenie)
        nrInstrukcji = 0;
    else if (!namydlenie)
        nrInstrukcji = 1;
    else if (!zmycie)
        nrInstrukcji = 2;
    else
        nrInstrukcji = _saPerfumy() && !poperfumowanie ? 3 : 4;
}

void TKapiel::_updateXY() {
    const float dx = static_cast<float>(mouse.x) - xc, dy = static_cast<float>(mouse.y) - yc;
    // atan2 in degrees plus 360 puts kat in 180..540; it is used only through cos, sin and
    // rotation, where the extra turn changes nothing.
    kat = static_cast<float>(std::atan2(dy, dx) / kDeg) + 360;
    // With water, the head keeps at least 100 px from the dog's centre; other tools keep 1 px.
    // Example: with the pointer at (395, 260), 30 px right of (365, 260), the shower head goes to
    // (465, 260).
    const float dist = std::sqrt(dx * dx + dy * dy), least = tryb == 1 ? 100.0f : 1.0f;
    if (dist < least) {
        xs = xc + static_cast<float>(std::cos(kat * kDeg)) * least;
        ys = yc + static_cast<float>(std::sin(kat * kDeg)) * least;
    } else {
        xs = static_cast<float>(mouse.x), ys = static_cast<float>(mouse.y);
    }
}

int TKapiel::update() {
    if (gui) gui->update();
    if (pomGui) pomGui->update();
    fade = stepFade(fade, dFade, 0.05f, delta);
    updateDogPick();
    updateDogAnim(canAnimate(), "kapiel");
    if (const DogRef dog = dogHooks.currentDog(); dog && dog->rase) {
        // The shadow is retuned every frame from the race's bath values.
        tuneShadow(dog->rase->cienKapieliX, dog->rase->cienKapieliY, dog->rase->cienKapieliZ,
                   dog->rase->cienKapieliS);
        dog->_updateShadowKapiel(1.0f);
    }
    _updateXY();
    updateParticles();
    return 0;
}

bool TKapiel::czyRysowacMysz() const {
    return sprawdzanie || fade != 0 || overPanels();
}

int TKapiel::draw() {
    // Draw order: room picture, world, bathtub front, particles, tool buttons, texts, the tool,
    // the needs panel, and last the fade cover over everything.
    resetDrawState();
    // wanna 1 uses the second bathroom picture; any other value uses the first.
    const ImageRef& back = img[static_cast<std::size_t>(wanna == 1 ? 1 : 0)];
    if (back) DrawImage(back, 0, 0);
    renderWorldPass();
    if (pomGui) pomGui->draw();
    resetDrawState();
    // The water and the mist stay in the room, under the tool column.
    drawParticles();
    resetDrawState();
    if (gui) gui->draw();
    resetDrawState();
    drawTwoje();
    _drawInstrukcja();
    _drawTryb();
    drawNeedsPanel();
    drawCover(fade);
    return 0;
}

void TKapiel::_drawInstrukcja() {
    // nrInstrukcji is clamped to 0..4 before indexing.
    const std::string& text = Instrukcja[static_cast<std::size_t>(std::clamp(nrInstrukcji, 0, 4))];
    if (text.empty()) return;
    SetImageFont(aklatan20);
    const float w = static_cast<float>(TextWidth(text)), h = static_cast<float>(TextHeight());
    const float x = 400 - w / 2;
    SetColor(0, 0, 0);
    SetAlpha(0.3f);
    // A translucent black box, 10 px wider on each side and 5 px taller above and below than the
    // text, which is centred on x 400 with its top at y 10.
    DrawRect(x - 10, 10 - 5, w + 20, h + 10);
    SetAlpha(1);
    drawOutlinedText(text, x, 10, 255, 255, 255);
    resetDrawState();
}

void TKapiel::_drawTryb() {
    // The same test as czyRysowacMysz: whenever the normal pointer is drawn, the tool is not.
    if (sprawdzanie || fade != 0 || overPanels()) return;
    resetDrawState();
    if (tryb == 1) {
        // The shower head's nozzle points down in its picture.
        SetRotation(kat + 90);
        if (sluchawka) DrawImage(sluchawka, xs, ys);
    } else if (tryb == 2) {
        // The perfume picture is turned the opposite way from the shower head.
        SetRotation(kat - 90);
        if (perfum) DrawImage(perfum, xs, ys);
    } else if (mydloImg) {
        static const struct {
            int count;
            float radius, step;
        } rings[3] = {{15, 25, 24}, {10, 15, 36}, {5, 5, 72}};
        for (const auto& ring : rings)
            for (int i = 0; i < ring.count; ++i) {
                const double a = (kat + i * ring.step) * kDeg;
                DrawImage(mydloImg, xs + static_cast<float>(std::cos(a)) * ring.radius,
                          ys + static_cast<float>(std::sin(a)) * ring.radius);
            }
    }
    SetRotation(0);
    resetDrawState();
}

void TKapiel::finish() {
    giveDogBack();
    clearParticles();
    // What was used loses one use; a stack used up is gone, with its message.
    if (_byloPerfumowanie)
        if (useUp(ownedCosmetic("PSIEPERFUMY"))) dogHooks.message(perfumyZurzyteTxt);
    // Kept in kSoaps order, so index i names the matching item.
    const int used[3] = {_byloZwykleMydlo, _byloMydloZapachowe, _byloMydloLuksusowe};
    for (int i = 0; i < 3; ++i) {
        if (!used[i]) continue;
        if (useUp(ownedCosmetic(kSoaps[i].item))) {
            dogHooks.message(mydloZurzyteTxt);
            // At most one soap message is shown: the loop ends at the first stack that runs out.
            break;
        }
    }
}
