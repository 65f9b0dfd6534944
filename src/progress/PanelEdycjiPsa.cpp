#include "progress/PanelEdycjiPsa.h"

#include <algorithm>

#include "datafiles/TxtFile.h"
#include "dog/Dog.h"
#include "engine3d/Entity.h"
#include "engine3d/Flat2D.h"
#include "engine3d/Global.h"
#include "frame/Fade.h"
#include "frame/Fonts.h"
#include "frame/Frame.h"
#include "frame/Options.h"
#include "frame/PopUp.h"
#include "gui/Delta.h"
#include "gui/GuiObject.h"
#include "gui/Paragraph.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "progress/Game.h"
#include "progress/PanelNowejGry.h"

TPanelEdycjiPsa panelEdycjiPsa;

namespace {

// Windows-1250 codes of the Polish letters that Latin-1 reads differently.
constexpr std::pair<char32_t, char32_t> kCp1250[] = {
    {140, U'Ś'}, {143, U'Ź'}, {156, U'ś'}, {159, U'ź'}, {163, U'Ł'}, {165, U'Ą'}, {175, U'Ż'}, {179, U'ł'},
    {185, U'ą'}, {191, U'ż'}, {198, U'Ć'}, {202, U'Ę'}, {209, U'Ń'}, {230, U'ć'}, {234, U'ę'}, {241, U'ń'}};

constexpr char32_t kPolish[] = U"ĄĆĘŁŃÓŚŹŻąćęłńóśźż";

}  // namespace

bool TImieEntry::_properNameChar(int code) {
    if (_properChar(code)) return true;
    for (const auto& [from, to] : kCp1250)
        if (static_cast<int>(from) == code) return true;
    for (const char32_t* p = kPolish; *p; ++p)
        if (static_cast<int>(*p) == code) return true;
    return false;
}

void TImieEntry::updateMe(int ox, int oy) {
    const int c = GetChar();
    if (c == KEY_BACKSPACE) {
        const std::size_t n = CharCount(_txt);
        if (n > 0) _txt = Mid(_txt, 0, static_cast<long>(n - 1));
    } else if (c == KEY_ENTER) {
        _clicked = 1;
    } else if (_properNameChar(c) && CharCount(_txt) < static_cast<std::size_t>(std::max(_maxZnakow, 0))) {
        _txt += Utf8Encode(static_cast<char32_t>(c));
    }
    const int now = ClockMs();
    if (now > _czas) {
        _czas = now + _interwal;
        _trigger = _trigger ? 0 : 1;
    }
}

std::string TPanelEdycjiPsa::convertCp1250(const std::string& text) {
    const auto decoded = Utf8Decode(text);
    std::u32string cps(decoded.begin(), decoded.end());
    for (auto& c : cps)
        for (const auto& [from, to] : kCp1250)
            if (c == from) c = to;
    return Utf8Encode(cps);
}

bool TPanelEdycjiPsa::sprawdzImie(const std::string& name) {
    TDogFile f;
    f.name = name;
    return TGame::_onList(f);
}

void TPanelEdycjiPsa::setup() {
    gui = loadGui("data/gui_edycjaPsa.gui");
    img = loadImageChecked("gfx/gui/mainmenu/pies.png");
    const auto t = loadTxtFile("txt/nowaGra.txt");
    txtImie = txtLine(t, 2);
    txtOpis = txtLine(t, 3);
    txtCechy = txtLine(t, 4);
    txtBrakImienia = txtLine(t, 5);
    txtJuzJest = txtLine(t, 9);
    // The entry is built like the toolkit's, with the name's own character set.
    auto base = TTextEntry::create("wpis", bluehigh20, 543, 106, 228, kMaxZnakow);
    wpis = std::make_shared<TImieEntry>();
    static_cast<TTextEntry&>(*wpis) = *base;
    gui->addItem(wpis);
}

void TPanelEdycjiPsa::_freeDog() {
    if (dog) dog->FreeEntity();
    dog = nullptr;
}

void TPanelEdycjiPsa::prepare() {
    goExit = 0;
    fade = 0;
    dFade = 0;
    alpha = 1;
    dAlpha = 1;
    wynik.clear();
    wpis->setTxt("");
    FlushKeys();
    _freeDog();
    if (game.dog && game.dog->model) {
        TDogModel& m = *game.dog->model;
        if (m.mesh) {
            dog = m.mesh->CopyEntity(nullptr);
            // 1.3 times the size the breed had on the carousel.
            const float s = 1.3f * 0.7f * m.ms;
            dog->ScaleEntity(s, s, s);
            dog->RotateEntity(0, 60, 0);
            dog->PositionEntity(-1000, -400, 0);
            dog->ShowEntity();
            if (m._dogMesh)
                if (auto a = m._dogMesh->getAnimByID("oddychanie")) anim_time = a->startTime;
        }
        m.hideModel();
    }
    if (game.dog && game.dog->rase && game.dog->rase->mesh) game.dog->rase->mesh->HideEntity();
}

void TPanelEdycjiPsa::_updateFade() {
    fade = stepFade(fade, dFade, 0.02f, delta);
}

void TPanelEdycjiPsa::_updateAlpha() {
    alpha = approach(alpha, dAlpha, 0.02f * delta);
}

void TPanelEdycjiPsa::_updateDog() {
    if (!dog) return;
    dog->TurnEntity(0, kl * delta, 0);
    if (game.dog && game.dog->model && game.dog->model->_dogMesh)
        if (auto a = game.dog->model->_dogMesh->getAnimByID("oddychanie")) {
            anim_time += a->speed * delta;
            if (anim_time > a->endTime) anim_time = a->startTime;
            dog->SetAnimTime(anim_time, 0);
        }
}

void TPanelEdycjiPsa::_updateGui() {
    gui->update();
    const std::string converted = convertCp1250(wpis->getTxt());
    if (converted != wpis->getTxt()) wpis->setTxt(converted);
}

int TPanelEdycjiPsa::update() {
    _updateFade();
    _updateAlpha();
    _updateDog();
    _updateGui();
    return 0;
}

int TPanelEdycjiPsa::draw() {
    panelNowejGry.draw();
    SetColor(255, 255, 255);
    SetScale(1, 1);
    SetAlpha(alpha);
    if (img) DrawImage(img, 0, 0);
    SetAlpha(1);
    renderWorldPass();
    gui->draw();
    SetImageFont(aklatan18);
    const struct {
        const std::string& text;
        float y;
    } headings[] = {{txtImie, 70}, {txtOpis, 154}, {txtCechy, 370}};
    for (const auto& h : headings)
        drawOutlinedText(h.text, 630 - TextWidth(h.text) / 2.0f, h.y, 255, 255, 255);
    if (game.dog && game.dog->rase) {
        SetColor(0, 0, 0);
        drawParagraph(game.dog->rase->opis, 550, 185, 160, "LEFT", 0, aklatan12);
        SetColor(255, 255, 255);
    }
    if (game.dog) game.dog->_drawStats(550, 425, 0);
    drawCover(fade);
    return 0;
}

void TPanelEdycjiPsa::start() {
    const std::string name = Trim(wpis->getTxt());
    if (name.empty()) return;
    if (sprawdzImie(name)) {
        popUp.mainLoop(txtJuzJest, *this);
        wpis->setTxt("");
        return;
    }
    game.dog->name = name;
    game.startTime();
    dFade = 1;
    wynik = "OK";
}

void TPanelEdycjiPsa::goBack() {
    wynik.clear();
    alpha = 0;
    dAlpha = 0;
    panelNowejGry.showModels(true);
}

std::string TPanelEdycjiPsa::mainLoop() {
    prepare();
    modalLoop(*this, "TPanelEdycjiPsa", [this]() -> std::optional<int> {
        if (wynik.empty() && dAlpha == 1 && (gui->clickedItem("ok") || gui->clickedItem("wpis"))) start();
        if (wynik.empty() && dAlpha == 1 && (gui->clickedItem("anuluj") || KeyHit(KEY_ESCAPE))) goBack();
        if (alpha == 0 && dAlpha == 0) return 0;
        if (fadedOut(fade, dFade)) return 1;
        return std::nullopt;
    });
    _freeDog();
    return wynik;
}
