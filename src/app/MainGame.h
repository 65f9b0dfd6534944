#pragma once
// The hub: the dog in its room or walking place. Its loop is the outermost one
// of the program; it starts with the main menu and returns to it whenever the
// player leaves a game. Every change of place and every visit to another
// screen runs through the one pending location task with a fade to black.
#include <memory>
#include <string>

#include "frame/screen.h"
#include "gui/Gui.h"
#include "gui/GuiObject.h"
#include "platform/Image.h"

class TCamera;
class TLight;
class TEntity;
class TLokacja;
class TLocOut;
class TObElement;
class TObWyposarzenie;
class TZabawka;
class TLocationTask;
class TState;
class TSztuczka;

class TMainGame : public TEkran {
  public:
    float fade = 0;   // black overlay alpha 0..1
    float dFade = 0;  // its target
    GuiRef gui;
    GuiRef guiUczenia;  // reserved
    std::string guiUrl = "data/gui_main.gui";
    std::string where;  // "START" while the main menu must be shown
    float whiteFade = 0;
    float dwhiteFade = 0;
    TCamera* camera = nullptr;
    TLight* light = nullptr;
    TLight* light2 = nullptr;
    std::shared_ptr<TLocationTask> task;
    int screenLock = 0;
    std::shared_ptr<TLokacja> lokacja;
    std::shared_ptr<TLokacja> staraLokacja;
    std::shared_ptr<TLocOut> locOut;
    std::shared_ptr<TObElement> element;
    std::shared_ptr<TSztuczka> overTrick;
    std::shared_ptr<TObWyposarzenie> equip;
    std::shared_ptr<TState> overState;
    std::shared_ptr<TZabawka> zabawka;
    GuiObjectRef overedGUI;
    int panel = 0;          // 0 needs, 1 traits
    int _panelVisible = 1;  // the bottom panel is open
    int _givePrice = 0;     // the treat button is offered
    int _dajKase = 0;       // a cash gift is pending

    // Messages, lines of txt/main.txt.
    std::string nieMaFilmuTxt;
    // The first day's hint: a title, how to feed, pet, travel and teach, and how to close it.
    std::vector<std::string> dayOneHintTxt;
    std::string piesUcieklTxt;
    std::string piesNajedzonyTxt;
    std::string piesNapojonyTxt;
    std::string piesNiespiacyTxt;
    std::string piesNieChceSieBawicTxt;
    std::string piesZmeczonyTxt;
    std::string piesNieCwiczyBoChoryTxt;
    std::string stopPlayingTxt;
    std::string lokacjaNiespacerowaTxt;
    std::string niemazabawekTxt;
    std::string txtDajKase;
    std::string txtNoPrices;
    std::string niewlasciwaPoraNaCwiczeniaTxt;
    std::string txtZaCiemno1;
    std::string txtZaCiemno2;

    int goExit = 0;
    int locked = 0;  // an action runs that must not be interrupted; blocks the pause key
    ImageRef miskagfx;
    // The night look of the room shown (dark windows, lamps lit), loaded when
    // darkness first falls there; `nightOf` names the place it belongs to.
    ImageRef nightLook;
    std::string nightOf;

    // Start-up: texts, the GUI, the bowl overlay, the scene camera and lights.
    void setup();
    // Rebuilds the scene camera and lights (also after a game is loaded or created).
    void setup3D();
    void prepare();
    // `where` "start" (any case) shows the main menu first.
    void mainLoop(const std::string& where);
    int update() override;
    int draw() override;
    bool czyRysowacMysz() const { return true; }

    // Starting a game (the dog selection calls these before the menu closes).
    void startNewGame();
    void continueGame() {}
    void _startGameSimple();
    void _startGameMain();
    void _startGameDebug();

    void lock() { locked = 1; }
    void unlock() { locked = 0; }
    void lockScreen() { screenLock = 1; }
    void unlockScreen() { screenLock = 0; }
    // Horizontal scrolling of a wide location (dy is not used).
    void moveScreen(float dx, float dy);
    void restoreMusic();
    static bool houseLocation(const std::string& id);
    static bool outsideLocation(const std::string& id);
    // The offset x of a background of the given width after scrolling by dx:
    // kept within 800 - width .. 0.
    static float clampScroll(float x, float dx, float backgroundWidth);

    // Toy in the dog's mouth.
    void podlaczZabawke();
    void _sizeCarriedToy();
    void odlaczZabawke();

    // Location tasks.
    void TASK_ChangeLoc(const std::string& direction);
    void TASK_shopping();
    void TASK_locationsPanel();
    void TASK_makeFoto();
    void TASK_panelTrofeow();
    void TASK_lost();
    void TASK_goToWashing();
    void TASK_goToBrushing();
    void TASK_goToPlay();
    void TASK_goToLearningScreen();
    void TASK_goToTor();

    // Actions.
    void PROCEDURE_changeLocation();
    void PROCEDURE_changeLocationIm(const std::string& id);
    // The screen of a special place chosen on the locations panel (the vet,
    // the beautician, the contests); returns when the player leaves it.
    void visitPlace(const std::string& id);
    void PROCEDURE_shopping();
    void PROCEDURE_locationsPanel();
    void PROCEDURE_chouseFood(const std::shared_ptr<TObElement>& bowl);
    void PROCEDURE_useFridge();
    void PROCEDURE_makeFoto();
    void PROCEDURE_givePrice();
    void PROCEDURE_trofea();
    void PROCEDURE_goWashing();
    void PROCEDURE_goBrushing();
    void PROCEDURE_goPlay();
    void PROCEDURE_goToSleepScreen();
    void PROCEDURE_sendToSleep();
    void PROCEDURE_DogEscaped();
    void PROCEDURE_checkEquip(const std::shared_ptr<TObWyposarzenie>& piece);
    void PROCEDURE_centerOn(const std::shared_ptr<TObWyposarzenie>& piece);
    void PROCEDURE_Throw();
    void PROCEDURE_StopPlaying();
    // The toy in hand or in play is put away.
    void _dropToy();

    // Per-frame parts of update.
    void _updateScene();
    void _updateTask();
    void _updateStandard();
    void _updateGui();
    void _checkPanel();
    void _checkZabawka();
    void _updateDog();
    void _updateLocOutOver();
    void _updateEquipOver();
    void _updateElementsOver();
    void _updateZabawka();
    void _updateLocation();
    void _updateFade();
    void _updateWhiteFade();
    void _updateCheckSztuczki();

    // Controls, in the order the loop runs them after each frame.
    void _control();
    void _controlStates();
    void _controlDog();
    void _controlLocationChange();
    void _controlEquip();
    void _controlElements();
    void _controlGUI();
    void _controlTricksGui();
    void _controlScreen() {}
    void _controlThrow();

    // Drawing.
    void _drawLocation();
    void _drawExits();
    void _drawTrophyShelf();
    void _drawDog();
    void _drawDayAndNight();
    void _drawAfter();
    void _drawOutElement();
    void _drawGui();
    void _drawPanel(int needs, int states);
    void _drawPanelInfo();
    void _drawOvered();
    // The hint over a dog's first day, until the player's first click or key.
    bool _dayOneHintShown() const;
    void _controlDayOneHint();
    void _drawDayOneHint();
    void _drawData() {}
    void _drawEquip();
    void _drawZabawka();
    void _drawWhiteFade();
    void _drawFade();
    void _drawDebug();

    // Shows a message over this screen (the pop-up freezes it beneath).
    void message(const std::string& text);
    // Whether a camera pick at the mouse hits the dog.
    bool _mouseOnDog();
    // Saves the game when one is in progress.
    void save();

  private:
    void _addSceneHotspots();
    // The dog's rectangle on screen, from the camera's projection of its model.
    bool _dogScreenBox(int& x1, int& y1, int& x2, int& y2) const;
    // A procedure that opened another screen: fade back in from black.
    void _returnFromScreen();
    bool _commandShown = false;
    bool _toyLockedGui =
        false;  // the GUI was disabled for a toy in hand  // a message ended this frame's command handling
};

extern TMainGame mainGame;
