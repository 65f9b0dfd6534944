#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

// What the #...# markers in texts stand for. The data-file layer knows nothing of
// the game, so the application fills these in; a function left empty gives "".
struct TTekstContext {
    std::function<std::string()> dogName;   // "#IMIE#"
    std::function<std::string()> rasaName;  // "#RASA#"
    std::function<int()> konkurs;           // the day's contest number
    std::function<int()> poziom;            // the day's contest level
    // Names by number; each must give "" for a number that has no name.
    std::function<std::string(int)> konkursName;
    std::function<std::string(int)> poziomName;
};

// The calendar remarks and the numbered pop-up messages, and the #...# marker
// substitution shared by every screen.
class TTekstManager {
  public:
    std::array<std::string, 100> txt;       // pop-up message i is txt[i - 1]
    std::vector<std::string> KalendarzTxt;  // every line of "txt/teksty.txt"
    // The same remarks in the base language, whatever the content language.
    std::vector<std::string> kalendarzBaseTxt;
    // The first table setup() could not read, "" when both were read.
    std::string missingTable;

    // Loads "txt/teksty.txt" and "txt/popUpTxt.txt" (relative to the current
    // folder). False when a table cannot be read; missingTable names it.
    bool setup();
    // The first calendar remark ("" when there is none).
    std::string getKalendarzStartTxt() const;
    // Line Rand(2, count) of the calendar remarks, "" when there is no such line.
    std::string getKalendarzRandomTxt() const;
    // A remark kept with a calendar day is its text, in the language it was
    // written in. These give the same remark (by its line) in the content
    // language to show, and in the base language to save, so a save reads the
    // same whichever language wrote it. A text that is no remark stays as it is.
    std::string kalendarzTxtToShow(const std::string& remark) const;
    std::string kalendarzTxtToSave(const std::string& remark) const;
    // Message i (1 to 100) after przetworzTekst; other numbers give
    // "(BEYOND TEXT ARRAY LENGTH!)".
    std::string getPopUpText(int i) const;
    // "#RASA#" -> breed name, "#IMIE#" -> dog's name.
    std::string przetworzTekst2(const std::string& text) const;
    // "#KONKURS#", "#POZIOM#", "#POZIOM_MNIEJ#" (level below), "#POZIOM_WIECEJ#"
    // (level above); a level that does not exist gives "".
    std::string przetworzTekst(const std::string& text) const;

    void setContext(TTekstContext context) { _context = std::move(context); }

  private:
    std::string _poziomName(long long level) const;
    TTekstContext _context;
};

extern TTekstManager tekstManager;
