/*
 * Holds the player's settings and runs the options pop-up. The settings are read from and saved to
 * opcje.dat in the user folder, and LoadOptions writes the defaults first when the file is
 * missing. setup builds the GUI and the forty volume dots. mainLoop then runs a modal loop over a
 * screen beneath. Each click goes to a volume step, a dot choice, a screen-mode switch or a
 * language choice, and the settings are saved on leaving. Volume changes go straight to the sound
 * library, and checkDots updates the dot rows after each one.
 */
#include "frame/Options.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "datafiles/CfgFile.h"
#include "datafiles/CfgWriter.h"
#include "engine3d/Flat2D.h"
#include "frame/Frame.h"
#include "frame/FrameHooks.h"
#include "frame/UserFolder.h"
#include "frame/screen.h"
#include "gui/Button.h"
#include "gui/Mouse.h"
#include "gui/SkinAnimation.h"
#include "platform/ContentLanguage.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "sound/GlobalSnd.h"

TOptions options;

namespace {
// The dots of a row stand 23 pixels apart from x 296; music at y 200, sound at y 290.
constexpr float kDotX = 296;
constexpr float kDotStep = 23;
constexpr float kMusicY = 200;
constexpr float kSoundY = 290;
// Dot ids are ten characters followed by the index.
constexpr std::size_t kDotIdLength = 10;

// A volume after a step of 0.1, kept on the tenths the dots show and within 0..1:
// float steps drift off the tenths (0.9 - 0.1 gives 0.79999995, which would light
// only seven dots), so the result is rounded to the nearest tenth.
float stepVolume(float volume, float step) {
    // 1.0 + 0.1 gives 1.1, which is clamped to 1; 0.0 - 0.1 is clamped to 0.
    const float v = std::round((volume + step) * 10.0f) / 10.0f;
    return std::clamp(v, 0.0f, 1.0f);
}

std::shared_ptr<TButton> makeDot(const std::string& id, const ImageRef& image, float x, float y) {
    auto b = std::make_shared<TButton>();
    b->_id = id;
    b->_typ = BUTTON_SIMPLE;
    b->_image = image;
    b->dim = newDim(x, y);
    // Without an image the button keeps the size that newDim gave it.
    if (image) {
        b->dim.w = image->width;
        b->dim.h = image->height;
    }
    b->countDims();
    return b;
}
}  // namespace

void TOptions::defaultData() {
    help = 0;
    soundVolume = 0.5f;
    musicVolume = 0.9f;
    debugMode = 0;
    mode = 1;
    aa = 0;
    language = languageOfSystem();
}

std::string TOptions::languageOfSystem() {
    const char* lang = std::getenv("LANG");
    return LanguageOfLocale(lang ? lang : "");
}

std::string TOptions::filePath() {
    return userFolder + "/data/opcje.dat";
}

void TOptions::LoadOptions() {
    // When no file exists, the defaults are saved first and then read back below like any other
    // file.
    if (FileType(filePath()) == 0) {
        defaultData();
        saveOptions();
    }
    auto cfg = loadCfgFile(filePath());
    soundVolume = cfg->getFloat("opcje::sound", 0);
    musicVolume = cfg->getFloat("opcje::music", 0);
    mode = FloatToInt(cfg->getFloat("opcje::mode", 0));
    // Options files older than the language choice have no "jezyk": they are Polish.
    const auto group =
        cfg->getGroup(std::vector<std::string>{"opcje", "jezyk"});  // the group holding the key
    // A present key is trimmed and lowered, so " EN " reads as English; any other value falls back
    // to Polish.
    const auto entry = group ? group->getEntry("jezyk") : nullptr;
    const std::string code = entry ? Lower(Trim(cfg->getString("opcje::jezyk"))) : "pl";
    language = code == "en" ? "en" : "pl";
}

std::string TOptions::fileText() const {
    TCfgWriter w;
    // The options file keeps its own spacing around the braces.
    w.openGroup("opcje", " ");
    w.entry("sound", soundVolume);
    w.entry("music", musicVolume);
    w.entry("mode", mode);
    w.entry("jezyk", language);
    w.closeGroup(" ", true);
    w.rawLine(" ");
    return w.str();
}

void TOptions::saveOptions() {
    // The file is written atomically; a failed save is only logged, and the values stay in memory.
    if (!SaveBytesAtomically(filePath(), fileText()))
        Log("Napotkano problem : Nie udalo sie zapisac " + filePath());
}

void TOptions::openScreen() {
    // A forced window overrides the saved mode without changing it, so the file keeps the player's
    // own choice.
    openGraphics(windowForced ? 2 : mode);
    SetBlend(2);
    SetBlend(3);
}

void TOptions::setup(const std::string& gui) {
    guiUrl = gui;
    Gui = loadGui(guiUrl);
    _createDots();
    checkDots();
    _showScreenButtons();
    _showLanguageButtons(languageSwitch_);
}

void TOptions::_createDots() {
    // Button images are masked, filtered and mipmapped; the forty dots share two.
    constexpr int kFlags = MASKEDIMAGE | FILTEREDIMAGE | MIPMAPPEDIMAGE;
    ImageRef on = loadImageChecked("gfx/gui/opcje/kropa.png", kFlags);
    ImageRef off = loadImageChecked("gfx/gui/opcje/kropa-empty.png", kFlags);
    // The dots get centred handles, so each one is drawn centred on its row position.
    for (ImageRef* image : {&on, &off})
        if (*image) MidHandleImage(image->get());
    for (int i = 0; i < 10; ++i) {
        // Dot i sits at 296 + 23 i, so dot 9 is at x 503.
        const float x = kDotX + kDotStep * static_cast<float>(i);
        const std::string n = IntToText(i);
        dotOn1[i] = makeDot("dotMusicOn" + n, on, x, kMusicY);
        // The unlit ids are spelt "Of", which keeps every id at ten characters before the index;
        // changeDots relies on that length to read the index.
        dotOff1[i] = makeDot("dotMusicOf" + n, off, x, kMusicY);
        dotOn2[i] = makeDot("dotSoundOn" + n, on, x, kSoundY);
        dotOff2[i] = makeDot("dotSoundOf" + n, off, x, kSoundY);
        for (const auto& dot : {dotOn1[i], dotOff1[i], dotOn2[i], dotOff2[i]})
            Gui->addItem(dot);
    }
}

void TOptions::checkDots() {
    // All forty dots are hidden first, then one dot of each pair is shown for each index.
    for (const DotRow* row : {&dotOn1, &dotOff1, &dotOn2, &dotOff2})
        for (const auto& dot : *row)
            if (dot) dot->_v = 0;
    for (int i = 1; i <= 10; ++i) {
        // A volume of 0.5 gives 5 >= i for i up to 5, so the first five lit dots and the last five
        // unlit dots show.
        const auto& music = musicVolume * 10 >= static_cast<float>(i) ? dotOn1[i - 1] : dotOff1[i - 1];
        const auto& sound = soundVolume * 10 >= static_cast<float>(i) ? dotOn2[i - 1] : dotOff2[i - 1];
        if (music) music->_v = 1;
        if (sound) sound->_v = 1;
    }
}

void TOptions::changeDots() {
    const std::string name = Gui->_clicked;
    // The index follows the first ten characters: dotSoundOn3 sets the volume to (3 + 1) / 10 =
    // 0.4. min keeps substr within a shorter name.
    const float volume =
        static_cast<float>(TextToInt(name.substr(std::min(name.size(), kDotIdLength))) + 1) / 10;
    // Any dot name that does not start with DOTMUSIC, ignoring case, is taken as a sound dot.
    if (StartsWith(Upper(name), "DOTMUSIC")) {
        musicVolume = volume;
        _applyMusic();
    } else {
        soundVolume = volume;
        _applySound();
    }
    checkDots();
}

void TOptions::_minusMusic() {
    musicVolume = stepVolume(musicVolume, -0.1f);
    _applyMusic();
    checkDots();
}

void TOptions::_plusMusic() {
    musicVolume = stepVolume(musicVolume, 0.1f);
    _applyMusic();
    checkDots();
}

void TOptions::_minusSound() {
    soundVolume = stepVolume(soundVolume, -0.1f);
    _applySound();
    checkDots();
}

void TOptions::_plusSound() {
    soundVolume = stepVolume(soundVolume, 0.1f);
    _applySound();
    checkDots();
}

void TOptions::_applyMusic() {
    globalSnd::setmusicVolume(musicVolume);
}

void TOptions::_applySound() {
    globalSnd::setSndVolume(soundVolume);
}

void TOptions::_switchScreen() {
    // Any mode other than 1 switches to full screen.
    mode = mode == 1 ? 2 : 1;
    openScreen();
    BeginPlain2D();
    _showScreenButtons();
}

void TOptions::applyLanguage(const std::string& code) {
    // Any code other than "en" becomes Polish.
    language = code == "en" ? "en" : "pl";
    SetContentLanguage(language);
}

void TOptions::_showLanguageButtons(bool shown) {
    const auto pl = Gui->getItem("jezykPl");
    const auto en = Gui->getItem("jezykEn");
    for (const auto& button : {pl, en})
        if (button) button->_v = button->_a = shown ? 1 : 0;
    // The jezykWGrze item is shown exactly when the language buttons are not.
    if (auto note = Gui->getItem("jezykWGrze")) note->_v = shown ? 0 : 1;
    const auto chosen = language == "en" ? en : pl;
    if (auto frame = Gui->getItem("jezykRamka")) {
        frame->_v = shown && chosen ? 1 : 0;
        // The frame is centred on the chosen button.
        const auto anim = std::dynamic_pointer_cast<TSkinAnimation>(frame);
        if (chosen && frame->_v && anim && anim->gfx) {
            // A 40 x 20 frame image over a button at (300, 400) is placed at (280, 390).
            frame->dim.x = chosen->dim.x - static_cast<float>(anim->gfx->width) / 2;
            frame->dim.y = chosen->dim.y - static_cast<float>(anim->gfx->height) / 2;
        }
    }
}

void TOptions::_chooseLanguage(const std::string& code) {
    // Choosing the current language does nothing: there is no save and no reload.
    if (code == language) return;
    applyLanguage(code);
    saveOptions();
    Log("JEZYK : " + language);
    // Every screen, this one included, is loaded again in the new language.
    frameHooks.reloadContent();
    // After the reload, the screen's buttons are set again from the current mode and language.
    _showScreenButtons();
    _showLanguageButtons(languageSwitch_);
}

void TOptions::_showScreenButtons() {
    if (auto yes = Gui->getItem("yes")) yes->_v = mode == 1 ? 1 : 0;
    if (auto no = Gui->getItem("no")) no->_v = mode == 1 ? 0 : 1;
}

int TOptions::update() {
    // Space loads the GUI file again and rebuilds the dots, keeping the current values.
    if (debugMode && KeyHit(KEY_SPACE)) {
        Gui = loadGui(guiUrl);
        _createDots();
        checkDots();
        _showScreenButtons();
        _showLanguageButtons(languageSwitch_);
    }
    Gui->update();
    return 0;
}

int TOptions::draw() {
    // The screen beneath is drawn first, so the pop-up sits over it.
    drawBeneath(ekran);
    BeginPlain2D();
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetScale(1, 1);
    SetBlend(3);
    Gui->draw();
    return 0;
}

void TOptions::mainLoop(TEkran& beneath, bool languageSwitch) {
    ekran = &beneath;
    checkDots();
    _showScreenButtons();
    languageSwitch_ = languageSwitch;
    _showLanguageButtons(languageSwitch);
    // Returning 1 ends the modal loop; nullopt keeps it running.
    modalLoop(*this, "TOptions", [this]() -> std::optional<int> {
        const bool enter = KeyHit(KEY_ENTER) != 0;
        const bool escape = KeyHit(KEY_ESCAPE) != 0;
        const std::string clicked = Gui->_clicked;
        // Only the first matching branch runs. The language buttons count only when the switch was
        // asked for.
        if (Gui->clickedItem("minus1"))
            _minusMusic();
        else if (Gui->clickedItem("plus1"))
            _plusMusic();
        else if (Gui->clickedItem("minus2"))
            _minusSound();
        else if (Gui->clickedItem("plus2"))
            _plusSound();
        else if (Gui->clickedItem("yes") || Gui->clickedItem("no"))
            _switchScreen();
        else if (languageSwitch_ && Gui->clickedItem("jezykPl"))
            _chooseLanguage("pl");
        else if (languageSwitch_ && Gui->clickedItem("jezykEn"))
            _chooseLanguage("en");
        else if (StartsWith(Upper(clicked), "DOT"))
            changeDots();
        // Ok, Enter and Escape all leave with a save, so Escape keeps the changes made; the mouse
        // is cleared on the way out.
        if (Gui->clickedItem("ok") || enter || escape) {
            saveOptions();
            mouse.clear();
            return 1;
        }
        return std::nullopt;
    });
    // Leaving clears the screen beneath and the language switch, so the next opening starts from
    // its own arguments.
    ekran = nullptr;
    languageSwitch_ = false;
}
