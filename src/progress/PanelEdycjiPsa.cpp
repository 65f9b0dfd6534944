/*
 * Names a new dog. prepare copies the chosen dog's mesh into a separate entity, stands it left of
 * the card, and hides the game's own model. Each frame, update steps the fade and the alpha, loops
 * the copy's breathing, updates the GUI and turns 8-bit Windows-1250 codes in the field into
 * Polish letters. In mainLoop, "ok" or Enter calls start and "anuluj" or Escape calls goBack. The
 * loop returns "" once the alpha has dropped to 0, or "OK" once the fade started by a valid name
 * finishes. draw reuses the carousel's backdrop under this panel's image, card texts and trait
 * bars.
 */
#include "progress/PanelEdycjiPsa.h"

#include <algorithm>

#include "datafiles/TxtFile.h"
#include "dog/Dog.h"
#include "engine3d/Camera.h"
#include "engine3d/Entity.h"
#include "engine3d/Flat2D.h"
#include "engine3d/Global.h"
#include "frame/Dump.h"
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
#include "progress/PortretPsa.h"
#include "progress/ProgressHooks.h"

TPanelEdycjiPsa panelEdycjiPsa;

namespace {

// Windows-1250 codes of the Polish letters that Latin-1 reads differently.
constexpr std::pair<char32_t, char32_t> kCp1250[] = {
    {140, U'Ś'}, {143, U'Ź'}, {156, U'ś'}, {159, U'ź'}, {163, U'Ł'}, {165, U'Ą'}, {175, U'Ż'}, {179, U'ł'},
    {185, U'ą'}, {191, U'ż'}, {198, U'Ć'}, {202, U'Ę'}, {209, U'Ń'}, {230, U'ć'}, {234, U'ę'}, {241, U'ń'}};

// The Polish letters the name field accepts as code points, beyond the toolkit's own character
// check.
constexpr char32_t kPolish[] = U"ĄĆĘŁŃÓŚŹŻąćęłńóśźż";

// The paper card on the right: its middle, where the headings are centred, and its inner edges.
constexpr float kKartaX = 655;
// The description paragraph starts at the left edge and wraps at 760 - 552 = 208 pixels; the trait
// rows start at the same left edge.
constexpr float kKartaL = 552, kKartaP = 760;
// The dog on the lawn at the left, where the card leaves room: its distance from the camera and
// where it stands on the screen.
constexpr float kPiesOdleglosc = 800;
// Left of the screen's centre at 400; prepare turns the offset into a world x at kPiesOdleglosc
// from the camera.
constexpr float kPiesEkranX = 262;
// Height of the dog's feet relative to the camera's y.
constexpr float kPiesPodloga = -470;

}  // namespace

// Also admits the raw Windows-1250 codes, so such a keystroke reaches the field and _updateGui can
// then replace it with its letter.
bool TImieEntry::_properNameChar(int code) {
    if (_properChar(code)) return true;
    for (const auto& [from, to] : kCp1250)
        if (static_cast<int>(from) == code) return true;
    for (const char32_t* p = kPolish; *p; ++p)
        if (static_cast<int>(*p) == code) return true;
    return false;
}

// Handles at most one character per frame, taken from GetChar.
void TImieEntry::updateMe(int ox, int oy) {
    const int c = GetChar();
    // Backspace removes the last character as CharCount and Mid count them; an empty field stays
    // empty.
    if (c == KEY_BACKSPACE) {
        const std::size_t n = CharCount(_txt);
        if (n > 0) _txt = Mid(_txt, 0, static_cast<long>(n - 1));
    } else if (c == KEY_ENTER) {
        // Enter marks the field clicked, which mainLoop treats like "ok".
        _clicked = 1;
    } else if (_properNameChar(c) && CharCount(_txt) < static_cast<std::size_t>(std::max(_maxZnakow, 0))) {
        _txt += Utf8Encode(static_cast<char32_t>(c));
    }
    // _trigger flips each time _interwal milliseconds have passed.
    const int now = ClockMs();
    if (now > _czas) {
        _czas = now + _interwal;
        _trigger = _trigger ? 0 : 1;
    }
}

// Works on code points: it decodes, swaps every code found as a table source for its letter, and
// re-encodes. Text without such codes comes back equal, which _updateGui relies on.
std::string TPanelEdycjiPsa::convertCp1250(const std::string& text) {
    const auto decoded = Utf8Decode(text);
    std::u32string cps(decoded.begin(), decoded.end());
    for (auto& c : cps)
        for (const auto& [from, to] : kCp1250)
            if (c == from) c = to;
    return Utf8Encode(cps);
}

// Builds a dog-file record holding only the name and lets TGame::_onList decide.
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
    textRasy = gui->getItemAs<TText>("rasa");
    // The entry is built like the toolkit's, with the name's own character set.
    auto base = TTextEntry::create("wpis", bluehigh20, 543, 106, 228, kMaxZnakow);
    wpis = std::make_shared<TImieEntry>();
    // Copies the toolkit entry's TTextEntry part, with its font, box and limit, into the
    // TImieEntry, so the field keeps that layout and uses the overridden updateMe.
    static_cast<TTextEntry&>(*wpis) = *base;
    gui->addItem(wpis);
    // Writes the naming state only while this screen is innermost, or while a popup over it is
    // showing before any name has been accepted and with the copied dog still present.
    addDumpContributor([this](nlohmann::json& j) {
        const std::string screen = TLoopScope::innermost();
        if (screen != "TPanelEdycjiPsa" && !(screen == "TPopUp" && wynik.empty() && dog)) return;
        j["naming"] = {{"name", wpis->getTxt()},
                       {"breed", game.dog && game.dog->rase ? nlohmann::json(game.dog->rase->id)
                                                            : nlohmann::json(nullptr)},
                       {"refused", odmowa.empty() ? nlohmann::json(nullptr) : nlohmann::json(odmowa)},
                       {"turnedAway", dogTurnedAway()},
                       {"alpha", alpha},
                       {"fade", fade}};
    });
}

// Frees the copied entity only; the game's own model is untouched.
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
    odmowa.clear();
    wpis->setTxt("");
    // Keys pressed on the previous screen are dropped so they do not land in the name field.
    FlushKeys();
    _freeDog();
    if (game.dog && game.dog->model) {
        TDogModel& m = *game.dog->model;
        if (m.mesh) {
            dog = m.mesh->CopyEntity(nullptr);
            // 1.3 times the size the breed had on the carousel, standing on the lawn
            // three-quarters to the player, turned towards the card.
            const float s = 1.3f * 0.7f * m.ms;
            dog->ScaleEntity(s, s, s);
            TCamera* camera = progressHooks.mainCamera();
            const float camX = camera ? camera->EntityX() : 0, camZ = camera ? camera->EntityZ() : -1000;
            const float camY = camera ? camera->EntityY() : 0;
            // With the camera at x = 0, x = (262 - 400) * 800 / 400 = -276, at 800 units in front
            // of the camera.
            const float x = camX + (kPiesEkranX - 400) * kPiesOdleglosc / 400;
            const float z = camZ + kPiesOdleglosc;
            // The floor offset is multiplied by the copy's scale, so the feet meet the floor
            // height at any size.
            dog->PositionEntity(x, camY + kPiesPodloga + modelFloorOffset(dog) * s, z);
            dog->RotateEntity(0, yawTrzyCzwarte(x, z, camX, camZ, true), 0);
            dog->ShowEntity();
            if (m._dogMesh)
                if (auto a = m._dogMesh->getAnimByID("oddychanie")) anim_time = a->startTime;
        }
        // The game's own model is hidden, so only the copy is seen on this screen.
        m.hideModel();
    }
    // The carousel copies the breed mesh and keeps the original hidden; this hides it again in
    // case it was shown.
    if (game.dog && game.dog->rase && game.dog->rase->mesh) game.dog->rase->mesh->HideEntity();
    if (textRasy) textRasy->_txt = game.dog && game.dog->rase ? game.dog->rase->name : "";
}

float TPanelEdycjiPsa::dogTurnedAway() const {
    TCamera* camera = progressHooks.mainCamera();
    // Without a dog copy or a camera the answer is 0, as for a dog looking straight at the camera.
    if (!dog || !camera) return 0;
    return odwrotOdKamery(dog->EntityYaw(), dog->EntityX(), dog->EntityZ(), camera->EntityX(),
                          camera->EntityZ());
}

void TPanelEdycjiPsa::_updateFade() {
    fade = stepFade(fade, dFade, 0.02f, delta);
}

void TPanelEdycjiPsa::_updateAlpha() {
    alpha = approach(alpha, dAlpha, 0.02f * delta);
}

void TPanelEdycjiPsa::_updateDog() {
    if (!dog) return;
    // The dog keeps facing the player and only breathes.
    if (game.dog && game.dog->model && game.dog->model->_dogMesh)
        if (auto a = game.dog->model->_dogMesh->getAnimByID("oddychanie")) {
            // Past the clip's end, time jumps back to its start; any overshoot is dropped.
            anim_time += a->speed * delta;
            if (anim_time > a->endTime) anim_time = a->startTime;
            dog->SetAnimTime(anim_time, 0);
        }
}

void TPanelEdycjiPsa::_updateGui() {
    gui->update();
    const std::string converted = convertCp1250(wpis->getTxt());
    // The text is reset only when a code was replaced, so unchanged typing leaves the field alone.
    if (converted != wpis->getTxt()) wpis->setTxt(converted);
}

int TPanelEdycjiPsa::update() {
    _updateFade();
    _updateAlpha();
    _updateDog();
    _updateGui();
    return 0;
}

// Draws five rows 22 pixels apart. Each bar's filled width is 104 times the trait over 100,
// clamped, and never less than the 9-pixel cap: a trait of 50 gives 52 pixels, and 0 gives a
// single dot.
void TPanelEdycjiPsa::_drawCechy(float x, float y) const {
    // Each trait's name on the left and its bar beside it, in the card's wood colours.
    constexpr float kBarX = 104, kBarW = 104, kBarH = 9, kRow = 22;
    SetImageFont(aklatan12);
    for (int i = 0; i < 5; ++i) {
        const float rowY = y + i * kRow;
        SetColor(107, 66, 38);
        DrawText(traitNames[i], x, rowY);
        // Centres the 9-pixel bar on the row's text height.
        const float barY = rowY + (TextHeight() - kBarH) / 2.0f;
        const float bx = x + kBarX;
        // The groove, then the filled part with a lighter upper half.
        SetColor(222, 196, 150);
        DrawOval(bx, barY, kBarH, kBarH);
        DrawOval(bx + kBarW - kBarH, barY, kBarH, kBarH);
        DrawRect(bx + kBarH / 2, barY, kBarW - kBarH, kBarH);
        // The fill's left and right ovals plus the rectangle between them cover exactly w pixels.
        const float w = std::max(kBarH, kBarW * std::clamp(game.dog->cecha[i] / 100.0f, 0.0f, 1.0f));
        SetColor(201, 139, 75);
        DrawOval(bx, barY, kBarH, kBarH);
        DrawOval(bx + w - kBarH, barY, kBarH, kBarH);
        DrawRect(bx + kBarH / 2, barY, w - kBarH, kBarH);
        SetColor(226, 172, 110);
        DrawRect(bx + kBarH / 2, barY + 1, w - kBarH, kBarH / 2 - 1);
    }
    SetColor(255, 255, 255);
}

// Draws in this order: the carousel backdrop, this panel's image, the 3D pass with the copy faded
// by alpha, the GUI, the headings centred on the card's middle, the breed description, the traits,
// and the fade cover last.
int TPanelEdycjiPsa::draw() {
    // The carousel's garden alone: its banner, buttons and models stay out of sight.
    panelNowejGry._drawBack();
    SetColor(255, 255, 255);
    SetScale(1, 1);
    SetAlpha(alpha);
    if (img) DrawImage(img, 0, 0);
    SetAlpha(1);
    if (dog) dog->EntityAlpha(alpha);
    renderWorldPass();
    for (const auto& o : gui->_listaObiektow)
        o->_alpha = o->_dAlpha = alpha;
    gui->draw();
    SetAlpha(alpha);
    SetImageFont(aklatan18);
    const struct {
        const std::string& text;
        float y;
    } headings[] = {{txtImie, 70}, {txtOpis, 154}, {txtCechy, 370}};
    for (const auto& h : headings)
        drawOutlinedText(h.text, kKartaX - TextWidth(h.text) / 2.0f, h.y, 255, 255, 255);
    if (game.dog && game.dog->rase) {
        SetColor(0, 0, 0);
        drawParagraph(game.dog->rase->opis, static_cast<int>(kKartaL), 185,
                      static_cast<int>(kKartaP - kKartaL), "LEFT", 0, aklatan12, 2);
        SetColor(255, 255, 255);
    }
    if (game.dog) _drawCechy(kKartaL, 402);
    SetAlpha(1);
    drawCover(fade);
    return 0;
}

void TPanelEdycjiPsa::start() {
    // Leading and trailing spaces are trimmed, so a name of spaces only counts as empty.
    const std::string name = Trim(wpis->getTxt());
    if (name.empty()) {
        // Nothing happens without a name, so the player is told what is missing.
        odmowa = "EMPTY";
        popUp.mainLoop(txtBrakImienia, *this);
        return;
    }
    if (sprawdzImie(name)) {
        odmowa = "TAKEN";
        // A taken name is cleared from the field after the popup, so the player types again.
        popUp.mainLoop(txtJuzJest, *this);
        wpis->setTxt("");
        return;
    }
    odmowa.clear();
    game.dog->name = name;
    game.startTime();
    // Starts the fade-out that ends mainLoop with 1; wynik is what mainLoop returns.
    dFade = 1;
    wynik = "OK";
}

void TPanelEdycjiPsa::goBack() {
    wynik.clear();
    // Setting alpha to 0 at once, not just its target, makes mainLoop end on its next check.
    alpha = 0;
    dAlpha = 0;
    // Shows the carousel's models again, since the carousel hid them before opening this panel.
    panelNowejGry.showModels(true);
}

std::string TPanelEdycjiPsa::mainLoop() {
    prepare();
    modalLoop(*this, "TPanelEdycjiPsa", [this]() -> std::optional<int> {
        // Only one action is accepted while nothing is decided and the panel is not fading out, so
        // a second click after naming does nothing.
        if (wynik.empty() && dAlpha == 1 && (gui->clickedItem("ok") || gui->clickedItem("wpis"))) start();
        if (wynik.empty() && dAlpha == 1 && (gui->clickedItem("anuluj") || KeyHit(KEY_ESCAPE))) goBack();
        // Zero only after goBack, because prepare starts both at 1.
        if (alpha == 0 && dAlpha == 0) return 0;
        if (fadedOut(fade, dFade)) return 1;
        return std::nullopt;
    });
    // The copy is freed whatever the outcome; the game's model was hidden in prepare.
    _freeDog();
    return wynik;
}
