#pragma once
#include <array>
#include <memory>
#include <string>

#include "gui/AnimData.h"
#include "gui/Gui.h"
#include "gui/GuiObject.h"
#include "platform/Font.h"
#include "platform/Image.h"

// Button kinds (the TYP key of a BUTTON block).
constexpr int BUTTON_SIMPLE = 0;     // SIMPLE_BUTTON: an image that grows under the pointer
constexpr int BUTTON_ANIM = 1;       // ANIM_BUTTON: a strip driven by a named-animation schema
constexpr int BUTTON_BLEND = 2;      // BLEND_BUTTON: two cells, the second fades in under the pointer
constexpr int BUTTON_FSTEP = 3;      // FSTEP_BUTTON: four cells: normal, over, pressed, inactive
constexpr int BUTTON_TEXT = 4;       // TEXT_BUTTON: an outlined caption that grows under the pointer
constexpr int BUTTON_TEXT_SPEC = 5;  // TEXT_SPEC_BUTTON1: a caption whose letters swell in a wave

// The clickable widget of every screen.
class TButton : public TGuiObject {
  public:
    static constexpr int MAX_WAVE_LETTERS = 200;

    TButton();

    ImageRef _image;  // the image or strip
    FontRef _font;    // font of the text kinds
    int _typ = BUTTON_SIMPLE;
    int _dir = 0;    // 1 when the strip's cells are stacked vertically
    RGBRef outLine;  // outline colour of the text kinds; none = no outline
    TAnimData _animData;
    int frames = 0;   // cells in the strip (animated kind)
    int aktAnim = 0;  // playing animation and position in it (animated kind)
    int aktFrame = 0;
    int _activeFlag = 0, _overFlag = 0, _unactiveFlag = 0;
    int _animNormal = 0, _animActive = 0, _animOver = 0, _animUnActive = 0;
    float _buttonAlpha = 1.0f;
    float _dButtonAlpha = 1.0f;
    float _buttonScale = 1.0f;
    float _dButtonScale = 1.0f;
    std::string _txt;
    std::array<float, MAX_WAVE_LETTERS> _textScale{};  // per-letter scale (wave kind)
    float _chrN = 0;                                   // wave position in letters
    int _wykonano = 0;                                 // the playing animation completed a cycle
    float _textWidth = 0;                              // width of "O" (wave kind)
    float _textHeight = 0;                             // text height (wave kind)
    float _bigText = 2.0f;                             // wave amplitude

    void draw(float ox, float oy) override;
    // The strip cell an image kind shows now (-1 = none; the blend kind's
    // base cell, its hover cell 1 fades in on top).
    int cellToDraw() const;
    void countDims() override;
    int kindCode() const override { return GUI_CLASS_BUTTON; }
    const char* widgetName() const override { return "BUTTON"; }

    void setDeltaTime(int ms, int index);
    // Reads an animation schema: bracketed names, each optionally with its
    // frame time in parentheses, followed by the cell numbers (from 1).
    void interpretujSchemat(const std::string& schema, int dir);
    void updateMe(int ox, int oy) override;
    void updateScaleAndAlpha();
    // The animated kind's state machine: NORMAL, OVER, ACTIVE, UNACTIVE.
    void sprawdzAnimacje();
    void animUpdate();
    void playAnim(const std::string& name);
    void drawMyTextSpec(const std::string& text, float x, float y);
    // The wave kind's box: the letters' widths plus 3 each, one text height above y.
    void countDims2();

    static std::shared_ptr<TButton> CreateFromList(const std::string& id, const EntryList& entries);

  private:
    void measureCaption(int& w, int& h);
    void updateWave();
    void drawCaption(float ox, float oy, bool wave);
    // Draws one cell of the image when it has that cell.
    void drawCell(float x, float y, int cell);
};
