#include "progress/PanelKonkursu.h"

#include "datafiles/TxtFile.h"
#include "dog/GameTime.h"

TPanelKonkursu panelKonkursu;

void TPanelKonkursu::setup() {
    auto txt = loadTxtFile("txt/konkursy.txt");
    for (int k = 0; k < 3; ++k)
        konkursTxt[static_cast<std::size_t>(k)] = txtLine(txt, k + 1);
    for (int l = 0; l < 4; ++l)
        rodzajTxt[static_cast<std::size_t>(l)] = txtLine(txt, l + 4);
    contestKindNames = konkursTxt;
    contestLevelNames = rodzajTxt;
}

std::string TPanelKonkursu::contestName(int kind, int level) const {
    // Kind 1 and level 2 give rodzajTxt[2], a blank, then konkursTxt[1].
    if (kind < 0 || kind > 2 || level < 0 || level > 3) return "";
    return rodzajTxt[static_cast<std::size_t>(level)] + " " + konkursTxt[static_cast<std::size_t>(kind)];
}
