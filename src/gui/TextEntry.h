#pragma once
#include <memory>
#include <string>

#include "gui/GuiObject.h"
#include "platform/Font.h"

// A one-line text input: letters A-Z, a-z and the space, Backspace to erase,
// Enter reports the entry as clicked. A blinking block cursor follows the text.
class TTextEntry : public TGuiObject {
  public:
    TTextEntry();

    std::string _txt;
    FontRef _font;
    int _maxZnakow = 10;  // most characters accepted
    float _curWidth = 0;  // cursor size: width of "A" and the font's text height
    float _curHeight = 0;
    int _czas = 0;        // clock time of the next blink
    int _trigger = 0;     // cursor shown in this phase
    int _interwal = 300;  // blink half-period in milliseconds

    // Takes one typed character a frame and blinks the cursor.
    void updateMe(int ox, int oy) override;
    static bool _properChar(int code);
    void setInterwal(int ms) { _interwal = ms; }
    const std::string& getTxt() const { return _txt; }
    void setTxt(const std::string& text) { _txt = text; }
    void draw(float ox, float oy) override;
    int kindCode() const override { return GUI_CLASS_TEXT_ENTRY; }
    const char* widgetName() const override { return "ENTRY"; }

    // An entry at (x, y) of the given width, measured in its font.
    static std::shared_ptr<TTextEntry> create(const std::string& id, const FontRef& font, int x, int y,
                                              int width, int maxZnakow = 10, int visible = 1, int active = 1);
};
