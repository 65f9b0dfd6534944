#pragma once
// A new dog, step two: naming it while its model stands beside the breed's description.
#include <memory>
#include <string>

#include "frame/screen.h"
#include "gui/Gui.h"
#include "gui/TextEntry.h"
#include "gui/TextWidget.h"
#include "platform/Image.h"

class TEntity;

// The name field: letters (Polish ones too) and the space.
class TImieEntry : public TTextEntry {
  public:
    void updateMe(int ox, int oy) override;
    static bool _properNameChar(int code);
};

class TPanelEdycjiPsa : public TEkran {
  public:
    static constexpr int kMaxZnakow = 13;

    GuiRef gui;
    std::shared_ptr<TImieEntry> wpis;
    ImageRef img;
    float alpha = 1, dAlpha = 1, fade = 0, dFade = 0;
    TEntity* dog = nullptr;  // a copy of the new dog's model
    float anim_time = 0;
    int goExit = 0;
    std::string wynik;  // "OK" after a valid name
    std::string txtTytul;
    std::string txtImie, txtOpis, txtCechy, txtBrakImienia, txtJuzJest;
    std::shared_ptr<TText> textRasy;  // the breed's name over the dog
    // Why the last "Gotowe" was refused: "" none, "EMPTY" no name yet, "TAKEN" a saved dog has it.
    std::string odmowa;

    void setup();
    void prepare();
    // "OK" when the dog was named, otherwise "".
    std::string mainLoop();
    int update() override;
    int draw() override;
    // Names the dog unless the name is taken; Enter or "ok" with text in the field.
    void start();
    void goBack();
    // True when a saved dog has this name, ignoring case.
    static bool sprawdzImie(const std::string& name);
    // Characters typed through an 8-bit Windows-1250 layout become the Polish letters they stand for.
    static std::string convertCp1250(const std::string& text);

    // How far the dog looks away from the player, in degrees (0 straight at them).
    float dogTurnedAway() const;

    void _updateFade();
    void _updateAlpha();
    void _updateDog();
    void _updateGui();
    void _freeDog();
    void _drawCechy(float x, float y) const;
};

extern TPanelEdycjiPsa panelEdycjiPsa;
