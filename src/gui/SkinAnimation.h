#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "gui/Gui.h"
#include "gui/GuiObject.h"
#include "platform/Image.h"

// One named sequence of a frame animation.
class TSkinAnim {
  public:
    static constexpr int MAX_FRAMES = 99;  // declared frames; the entry after the last reads as cell 0

    std::string id;                           // upper-cased name
    std::array<int, MAX_FRAMES + 1> frame{};  // cells, counted from 0
    int maxFrames = 0;                        // frames declared
    int interwal = 0;                         // milliseconds per frame
    int loop = 0;                             // 1 = repeat
};

using SkinAnimRef = std::shared_ptr<TSkinAnim>;

// A non-interactive looping frame animation (ANIM blocks), drawn from its
// top-left corner. Its schema is a list of declarations such as
// "[NORMAL LOOP 100] 0 1 2": a name, LOOP and the frame time in brackets,
// then the cells.
class TSkinAnimation : public TGuiObject {
  public:
    TSkinAnimation();

    ImageRef gfx;  // the strip
    int allFrames = 0;
    std::vector<SkinAnimRef> animsList;
    SkinAnimRef aktAnim;
    int _frame = 0;      // position in the playing animation
    int _maxFrames = 0;  // frame count of the playing animation
    int _animTime = 0;   // clock time of the next step
    int _wykonano = 0;   // reached the end

    void updateMe(int ox, int oy) override;
    // The declarations of a schema, each starting with "[".
    static std::vector<std::string> _pobierzDeklaracje(const std::string& schema);
    // Loads the strip: allFrames cells side by side.
    void loadGFX(const std::string& path);
    void interpretujSchemat(const std::string& schema);
    static bool _czyZawiera(const std::string& text, const std::vector<std::string>& list);
    void playAnim(const SkinAnimRef& anim);
    void playAnim(const std::string& name);
    void draw(float ox, float oy) override;
    // The cell shown now; -1 at position 0 of a cycle, where nothing is drawn.
    int currentCell() const;
    int kindCode() const override { return GUI_CLASS_ANIMATION; }
    const char* widgetName() const override { return "ANIM"; }

    static std::shared_ptr<TSkinAnimation> createFromList(const std::string& id, const EntryList& entries);
};
