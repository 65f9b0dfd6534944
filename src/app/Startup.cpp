/*
 * Brings the program up: runMainProgram makes the user folder, loads the options, applies
 * language, volumes and screen mode, loads the fonts, then runs loadContent to set up every screen
 * and data loader in dependency order, and finally the sounds and debug dumps. reloadContent runs
 * the same loadContent after a language change, with dump registration paused. TStamp logs how
 * many milliseconds each group took, and the loading screen advances one field per step until
 * fadeDown.
 */
#include "app/Startup.h"

#include "app/Automation.h"
#include "app/Autorzy.h"
#include "app/Hooks.h"
#include "app/MainGame.h"
#include "app/MainMenu.h"
#include "app/Pauza.h"
#include "app/StatePopUp.h"
#include "contests/ElementData.h"
#include "contests/KonkursAgility.h"
#include "contests/KonkursPieknosci.h"
#include "contests/KonkursPosluszenstwa.h"
#include "contests/KupnoAgility.h"
#include "contests/Podium.h"
#include "contests/TorCwiczen.h"
#include "contests/WynikiKonkursuAgility.h"
#include "contests/WynikiKonkursuPieknosci.h"
#include "contests/WynikiKonkursuPosluszenstwa.h"
#include "datafiles/TekstManager.h"
#include "dog/Choroba.h"
#include "dog/Dog.h"
#include "dog/DogDump.h"
#include "dog/DogManager.h"
#include "dog/EkranSnu.h"
#include "dog/GameTime.h"
#include "dog/HelpUczenia.h"
#include "dog/PanelChoroby.h"
#include "dog/PanelUczenia.h"
#include "dog/PoradaUczenia.h"
#include "dog/State.h"
#include "dog/Sztuczka.h"
#include "engine3d/Global.h"
#include "frame/DeltaTime.h"
#include "frame/Dump.h"
#include "frame/Fonts.h"
#include "frame/Loading.h"
#include "frame/MyWindow.h"
#include "frame/Options.h"
#include "frame/PopUp.h"
#include "frame/YesOrNo.h"
#include "gui/GuiObject.h"
#include "gui/Mouse.h"
#include "platform/Clock.h"
#include "platform/ContentLanguage.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/Notify.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "progress/Aparat.h"
#include "progress/DaneKonkursow.h"
#include "progress/Game.h"
#include "progress/Kalendarz.h"
#include "progress/OfiarowanieTrofeum.h"
#include "progress/PanelEdycjiPsa.h"
#include "progress/PanelKonkursu.h"
#include "progress/PanelNowejGry.h"
#include "progress/PanelPrzeciagania.h"
#include "progress/PanelTrofeow.h"
#include "progress/PanelWyboruPsa.h"
#include "progress/Puzzle.h"
#include "progress/SprzedazFot.h"
#include "progress/Trofea.h"
#include "sound/GlobalSnd.h"
#include "world/AgilityObject.h"
#include "world/CashManager.h"
#include "world/Element.h"
#include "world/Kapiel.h"
#include "world/Kosmetyczka.h"
#include "world/Lokacja.h"
#include "world/PanelLokacji.h"
#include "world/PanelZabawek.h"
#include "world/Particles.h"
#include "world/Przedmioty.h"
#include "world/StuffItem.h"
#include "world/Szczotkowanie.h"
#include "world/Weterynarz.h"
#include "world/Wyposarzenie.h"
#include "world/Zakupy.h"

void createUserFolders() {
    // A user directory given at launch overrides the default folder under the system's application
    // data folder.
    std::string path = launch.userDir.empty() ? AppDataFolder() + "/The-Merrow" : launch.userDir;
    Log("PROBA STWORZENIA FOLDERU: " + path);
    if (FileType(path) == 0) CreateDir(path, true);
    if (FileType(path + "/data") == 0) CreateDir(path + "/data");
    if (FileType(path + "/saves") == 0) CreateDir(path + "/saves");
    // If the folder still fails this check after the attempts, the player is told and the program
    // stops with code 0.
    if (FileType(path) != 2) {
        Notify("Nie udało mi się stworzyć folderu: '" + path + "' !");
        EndProgram(0);
    }
    // Backslashes become slashes so that paths built later as userFolder + "/..." use a single
    // separator.
    userFolder = Replace(path, "\\", "/");
}

void loadCursors() {
    mouse.loadCursor("normal", "gfx/kursory/kursor.png", 1, 1, 1, 0);
    mouse.loadCursor("glaszcz", "gfx/kursory/kursor_glaszcz.png", 1, 1, 1, 0);
    mouse.loadCursor("lapa", "gfx/kursory/kursor_lapa.png", 1, 1, 1, 0);
    mouse.loadCursor("buld", "gfx/kursory/buld.png", 1, 1, 1, 0);
    mouse.setCursor("normal");
    // Counts as one step on the loading screen.
    loading.addField();
}

namespace {
// Logs a group's label with the milliseconds since the previous stamp.
class TStamp {
  public:
    TStamp() : last_(ClockMs()) {}
    void log(const std::string& label) {
        const int now = ClockMs();
        // The label is followed directly by the elapsed milliseconds, for example "FONTY : 120".
        Log(label + IntToText(now - last_));
        last_ = now;
    }

  private:
    int last_;
};
}  // namespace

namespace {
// Everything a player reads or sees painted: the screens, their texts and the
// definitions, in the order they depend on each other. At start-up; again when
// the language changes, where the sound themes and the breeds' models stay.
void loadContent(TStamp& stamp, bool reload) {
    // The progress bar's step count is set before any screen adds a field.
    loading.setFields(30);
    loading.setup();
    mainGame.setup();
    stamp.log("Glowna gra : ");
    mainMenu.setup();
    stamp.log("Glowne menu : ");

    options.setup("data/gui_opcje.gui");
    if (!reload) {
        globalSnd::setupThemes();
        stamp.log("Tematy dzwiekowe : ");
        dogManager.setup();
    } else {
        // The breeds keep their models; only their words change.
        dogManager.reloadTexts();
        TDog::Setup();
        loading.addField();  // the steps of the models and the shadow
        loading.addField();
    }
    stamp.log("Dog manager : ");

    przedmioty.setup();
    gameTime.setup();
    zakupy.setup();
    kupnoAgility.setup();
    stamp.log("Elementy 1 : ");

    panelNowejGry.setup();
    panelLokacji.setup();
    panelKonkursu.setup();
    panelTrofeow.setup();
    panelZabawek.setup();
    panelChoroby.setup();
    panelUczenia.setup();
    panelPrzeciagania.setup();
    panelEdycjiPsa.setup();
    panelWyboruPsa.setup();
    stamp.log("Panele : ");

    weterynarz.setup();
    kosmetyczka.setup();
    kalendarz.setup();
    cashManager.setup();
    // A missing text table is reported by name and ends the program with code 1, before the later
    // screens load.
    if (!tekstManager.setup()) {
        Notify("Nie znaleziono pliku z tekstami gry: " + tekstManager.missingTable);
        EndProgram(1);
    }
    aparat.setup();
    ekranSnu.setup();
    sprzedazFot.setup();
    torCwiczen.setup();
    puzzle.setup();
    stamp.log("Elementy 2 : ");

    konkursPieknosci.setup();
    podium.setup();
    konkursPosluszenstwa.setup();
    konkursAgility.setup();
    stamp.log("Konkursy : ");

    kapiel.setup();
    szczotkowanie.setup();
    stamp.log("Higiena : ");

    autorzy.setup();
    wynikiPieknosci.setup();
    wynikiPosluszenstwa.setup();
    wynikiAgility.setup();
    stamp.log("Wyniki konkursow : ");

    popUp.setup();
    MyWindow::setup();
    yesOrNo.setup();
    ofiarowanieTrofeum.setup();
    trofea.setup();
    statePopUp.setup();
    pauza.setup();
    helpUczenia.setup();
    poradaUczenia.setup();
    daneKonkursow.setup();
    stamp.log("Pop'upy : ");

    // The object loaders, in order. Those of the world and the dog's moods
    // each advance the progress screen by one step.
    loadElements();
    loadAgilityObjects();
    loadEquipment();
    loadStates();
    loading.addField();
    loadItems();
    loadElementyOgrodu();
    loadLocations();
    panelLokacji._preparePanels();
    loadSztuczki();
    // Either branch takes exactly one step, so the bar counts the same in both kinds of run.
    if (reload)
        loading.addField();  // the cursors have no words
    else
        loadCursors();
    loadParticleImages();
    loadChoroby();
    stamp.log("Loady (obiekty) : ");
}
}  // namespace

void reloadContent() {
    TStamp stamp;
    Log("PRZELADOWANIE TRESCI : " + ContentLanguage());
    // Screens register their dump sections once; loaded again they keep them.
    TDumpRegistrationPause pause;
    // With reload true the sound themes, breed models and cursors from the first load are kept.
    loadContent(stamp, true);
    // Closes the loading screen once everything has been loaded again.
    loading.fadeDown();
}

void runMainProgram() {
    TStamp stamp;
    installProgramHooks();
    checkProgramHooks();
    // The user folder has to exist first, because the options file path is built on userFolder.
    createUserFolders();
    options.LoadOptions();
    // A language given at launch takes precedence over the saved one.
    options.applyLanguage(launch.lang.empty() ? options.language : launch.lang);
    options.windowForced = launch.screenTxt || launch.window;
    // The saved volumes are applied before any sound setup or music starts.
    globalSnd::setVolumes(options.soundVolume, options.musicVolume);
    // The screen is opened before the fonts and images are loaded.
    options.openScreen();
    TGame::loadFiles();
    deltaTime.SetFPS(60);
    // A seed given at launch makes the Rand draws, such as the menu's paw trails, repeat from run
    // to run; otherwise the clock seeds them.
    SeedRnd(launch.seed ? *launch.seed : ClockMs());
    HideMouse();
    stamp.log("PIERWSZE DANE : ");

    loadFonts();
    stamp.log("FONTY : ");

    loadContent(stamp, false);

    globalSnd::setup();
    // Every button click of every screen sounds the interface click.
    setGuiClickSound([] { globalSnd::click(); });
    stamp.log("Dzwieki i muzyka : ");
    // The progress screen is closed only after the sounds are set up.
    loading.fadeDown();
    // The dog and world dumps are registered after all content exists.
    registerDogDump();
    registerWorldDump();
}
