#pragma once
#include <memory>
#include <string>

#include "gui/Gui.h"
#include "gui/GuiObject.h"
#include "gui/Paragraph.h"
#include "platform/Font.h"

// A static paragraph of text (TEXT blocks). dim.x, dim.y are the top-left of
// the first line, dim.w the wrap width; dim.h receives the height last drawn.
class TText : public TGuiObject {
  public:
    TText();

    TAlign _align = TAlign::LEFT;
    std::string _txt;
    float _adh = 0;  // handed to drawParagraph as its reserved argument
    float _adW = 0;  // extra pixels between lines (truncated)
    FontRef _font;   // none = the current font

    // LEFT, RIGHT, CENTER or JUSTIFY in any case; another name changes nothing.
    void setAlign(const std::string& name);
    // Draws the paragraph at the widget's position and scale without touching
    // colour or alpha or the stored height; returns the height.
    int countW();
    void updateMe(int ox, int oy) override {}
    void draw(float ox, float oy) override;
    int kindCode() const override { return GUI_CLASS_TEXT; }
    const char* widgetName() const override { return "TEXT"; }

    static std::shared_ptr<TText> createFromList(const std::string& id, const EntryList& entries);
    // "[file|n]": line n of the text table at path file.
    static std::string odczytajTekst(const std::string& reference);
};
