/*
 * Loads the calendar remark table twice and the hundred pop-up messages, and expands #...# markers
 * through the callbacks held in _context. The remark table is read once in the content language
 * and once exactly as named; the show and save lookups translate between the two by line index.
 * setup() must run before the lookups, since until then the tables are empty and getPopUpText
 * expands empty strings. A marker callback left unset contributes an empty string.
 */
#include "datafiles/TekstManager.h"

#include <algorithm>

#include "datafiles/TxtFile.h"
#include "platform/Random.h"
#include "platform/Text.h"

TTekstManager tekstManager;

namespace {

// Calling an empty std::function throws, so an unset callback yields "" here instead.
std::string callText(const std::function<std::string()>& f) {
    return f ? f() : std::string();
}

}  // namespace

bool TTekstManager::setup() {
    // Cleared first so a repeated setup() reports only this run's failure; when both tables fail,
    // the teksty table is the one named.
    missingTable.clear();
    const auto teksty = loadTxtFile("txt/teksty.txt");
    const auto popUps = loadTxtFile("txt/popUpTxt.txt");
    if (!teksty->loaded)
        missingTable = "txt/teksty.txt";
    else if (!popUps->loaded)
        missingTable = "txt/popUpTxt.txt";
    KalendarzTxt = teksty->txt;
    // Read again with localized false, the file exactly as named, giving the base-language lines
    // that kalendarzTxtToSave maps back to.
    kalendarzBaseTxt = loadTxtFile("txt/teksty.txt", false)->txt;
    for (int i = 1; i <= 100; ++i)
        txt[static_cast<std::size_t>(i - 1)] = txtLine(popUps, i);
    return missingTable.empty();
}

namespace {
// The line of `remark` in either table, or -1.
long remarkLine(const std::vector<std::string>& a, const std::vector<std::string>& b,
                const std::string& remark) {
    // The first table is searched fully before the second, and its first matching line wins, so a
    // text present in both resolves by its position in the first.
    for (const auto* table : {&a, &b}) {
        const auto it = std::find(table->begin(), table->end(), remark);
        if (it != table->end()) return it - table->begin();
    }
    return -1;
}
}  // namespace

std::string TTekstManager::kalendarzTxtToShow(const std::string& remark) const {
    // Searched in the shown table first, then the base one; the index then picks from
    // KalendarzTxt. Example: a saved base-language remark absent from the content table is found
    // at index 3 in the base table, and KalendarzTxt[3] is returned. The bounds check covers a
    // content table shorter than the base one.
    const long line = remarkLine(KalendarzTxt, kalendarzBaseTxt, remark);
    return line >= 0 && line < static_cast<long>(KalendarzTxt.size())
               ? KalendarzTxt[static_cast<std::size_t>(line)]
               : remark;
}

std::string TTekstManager::kalendarzTxtToSave(const std::string& remark) const {
    // The mirror of kalendarzTxtToShow: the base table is searched first and the line is taken
    // from kalendarzBaseTxt.
    const long line = remarkLine(kalendarzBaseTxt, KalendarzTxt, remark);
    return line >= 0 && line < static_cast<long>(kalendarzBaseTxt.size())
               ? kalendarzBaseTxt[static_cast<std::size_t>(line)]
               : remark;
}

std::string TTekstManager::getKalendarzStartTxt() const {
    return KalendarzTxt.empty() ? std::string() : KalendarzTxt.front();
}

std::string TTekstManager::getKalendarzRandomTxt() const {
    const int count = static_cast<int>(KalendarzTxt.size());
    const int n = Rand(2, count);
    if (n < 1 || n > count) return "";
    return KalendarzTxt[static_cast<std::size_t>(n - 1)];
}

std::string TTekstManager::getPopUpText(int i) const {
    if (i < 1 || i > static_cast<int>(txt.size())) return "(BEYOND TEXT ARRAY LENGTH!)";
    return przetworzTekst(txt[static_cast<std::size_t>(i - 1)]);
}

std::string TTekstManager::przetworzTekst2(const std::string& text) const {
    std::string out = text;
    if (out.find("#RASA#") != std::string::npos) out = Replace(out, "#RASA#", callText(_context.rasaName));
    if (out.find("#IMIE#") != std::string::npos) out = Replace(out, "#IMIE#", callText(_context.dogName));
    return out;
}

std::string TTekstManager::_poziomName(long long level) const {
    // Levels outside 0..INT_MAX give "" before the callback sees them; the parameter is long long
    // so poziom + 1 at INT_MAX or poziom - 1 at INT_MIN is computed without overflow.
    if (level < 0 || level > 2147483647 || !_context.poziomName) return "";
    return _context.poziomName(static_cast<int>(level));
}

std::string TTekstManager::przetworzTekst(const std::string& text) const {
    // Texts without any '#' skip all callbacks.
    if (text.find('#') == std::string::npos) return text;
    // Both numbers are read once per call and are 0 when no callback is set.
    const int konkurs = _context.konkurs ? _context.konkurs() : 0;
    const int poziom = _context.poziom ? _context.poziom() : 0;
    std::string out = text;
    if (out.find("#KONKURS#") != std::string::npos) {
        // A negative contest number gives an empty name without calling konkursName.
        const std::string name = konkurs >= 0 && _context.konkursName ? _context.konkursName(konkurs) : "";
        out = Replace(out, "#KONKURS#", name);
    }
    if (out.find("#POZIOM#") != std::string::npos) out = Replace(out, "#POZIOM#", _poziomName(poziom));
    // Example: poziom 0 turns #POZIOM_MNIEJ# into _poziomName(-1), which is "".
    if (out.find("#POZIOM_MNIEJ#") != std::string::npos)
        out = Replace(out, "#POZIOM_MNIEJ#", _poziomName(poziom - 1LL));
    if (out.find("#POZIOM_WIECEJ#") != std::string::npos)
        out = Replace(out, "#POZIOM_WIECEJ#", _poziomName(poziom + 1LL));
    return out;
}
