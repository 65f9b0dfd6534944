/*
 * Fills the global list of trophy kinds from a definition file and makes won trophies that point
 * at a kind. Kinds come from groups trof1 to trofN, where N is trofea::i, and each name is a line
 * of the text file the definition names.
 */
#include "progress/Trofeum.h"

#include "datafiles/CfgFile.h"
#include "datafiles/TxtFile.h"
#include "frame/Frame.h"
#include "platform/Text.h"

std::vector<TrofeumDataRef> trofeaList;

void loadTrofeaData(const std::string& path, bool loadImages) {
    trofeaList.clear();
    auto cfg = loadCfgFile(path);
    const auto names = loadTxtFile(cfg->getString("trofea::txtFile"));
    const int n = FloatToInt(cfg->getFloat("trofea::i"));
    for (int k = 1; k <= n; ++k) {
        const std::string g = "trofea::trof" + IntToText(k) + "::";
        auto td = std::make_shared<TTrofeumData>();
        td->name = txtLine(names, FloatToInt(cfg->getFloat(g + "name")));
        for (int l = 0; l < 4; ++l) {
            // Each posL entry holds two numbers read by index: 0 is the shelf x and 1 is the shelf
            // y for level L.
            td->x[l] = cfg->getFloat(g + "pos" + IntToText(l), 0);
            td->y[l] = cfg->getFloat(g + "pos" + IntToText(l), 1);
        }
        if (loadImages) {
            td->gfx = loadImageChecked(cfg->getString(g + "gfx"), -1);
            if (td->gfx) MidHandleImage(td->gfx.get());
        }
        td->id = cfg->getString(g + "id");
        trofeaList.push_back(std::move(td));
    }
}

TrofeumRef createTrophy(const std::string& id, int level) {
    const std::string want = Upper(id);
    for (const auto& td : trofeaList) {
        // The first kind in file order wins, and the trophy holds that kind's shared data.
        if (Upper(td->id) != want) continue;
        auto t = std::make_shared<TTrofeum>();
        t->_td = td;
        t->poziom = level;
        return t;
    }
    return nullptr;
}
