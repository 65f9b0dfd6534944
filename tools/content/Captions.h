#pragma once
// English versions of the content that carries Polish words in its own source: captions
// painted into SVG pictures (<text> elements) and literal texts of GUI definitions (TXT and
// DESCRIPTION values that are not text-table references). One table, en/captions.txt, gives
// the English for every such text; the English file is made from the same source with the
// texts swapped and goes beside the Polish one under an "en/" folder:
//
//   gfx/gui/buttons/tak.svg -> gfx/en/gui/buttons/tak.png
//   data/gui_opcje.gui      -> data/en/gui_opcje.gui
//
// A source whose texts all read the same in English gets no English file; the game then uses
// the Polish one. A text missing from the table fails the build, so none is left in Polish.
#include <map>
#include <string>

#include "Build.h"

namespace content {

// Polish text -> English text, read from the captions table.
class CaptionTable {
  public:
    // Throws ContentError naming the table and the line of a malformed or repeated entry.
    static CaptionTable parse(const std::string& text, const std::string& file);
    // A missing table reads as an empty one, so every text is reported as missing.
    static CaptionTable load(const fs::path& file);

    // The English for a Polish text; throws ContentError naming `where`, the text and the table
    // when there is no entry.
    const std::string& english(const std::string& polish, const std::string& where) const;
    const std::string& file() const { return file_; }

  private:
    std::map<std::string, std::string> entries_;
    std::string file_;
};

// Where the English twin of a game file goes: "en/" after the first folder.
std::string englishPath(const std::string& gamePath);

// The SVG with the text inside every <text> element (tspans included) put into English. XML
// character references are read and the English is escaped; a text that stays the same keeps
// its bytes. Throws ContentError naming `file`.
std::string englishSvg(const std::string& svg, const CaptionTable& table, const std::string& file);

// The GUI definition with every literal TXT and DESCRIPTION value put into English, tokenised
// the way the game reads it; "[txt/...|n]" references are left alone (the table they point
// into has its own English). Throws ContentError naming `file`.
std::string englishGui(const std::string& gui, const CaptionTable& table, const std::string& file);

// The rule: English pictures and GUI definitions, from the same sources as the Polish ones.
void planEnglishCaptions(Plan& plan);

}  // namespace content
