/*
 * Keeps the player's volumes and screen mode in a small config file under the user folder:
 * LoadOptions writes the defaults first when the file is missing and then reads it back, and
 * saveOptions writes the text built by fileText.
 */
#include "app/Options.h"

#include "app/Startup.h"
#include "datafiles/CfgFile.h"
#include "datafiles/CfgWriter.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/Text.h"

void TOptions::defaultData() {
    help = 0;
    soundVolume = 0.5f;
    musicVolume = 0.9f;
    debugMode = 0;
    mode = 1;
    aa = 0;
}

std::string TOptions::filePath() {
    return userFolder + "/data/opcje.dat";
}

void TOptions::LoadOptions() {
    if (FileType(filePath()) == 0) {
        defaultData();
        saveOptions();
    }
    // Only sound, music and mode are read back, from the same opcje keys that fileText writes.
    auto cfg = loadCfgFile(filePath());
    soundVolume = cfg->getFloat("opcje::sound", 0);
    musicVolume = cfg->getFloat("opcje::music", 0);
    mode = FloatToInt(cfg->getFloat("opcje::mode", 0));
}

std::string TOptions::fileText() const {
    TCfgWriter w;
    // The options file keeps its own spacing around the braces.
    w.openGroup("opcje", " ");
    w.entry("sound", soundVolume);
    w.entry("music", musicVolume);
    w.entry("mode", mode);
    w.closeGroup(" ", true);
    w.rawLine(" ");
    return w.str();
}

void TOptions::saveOptions() {
    // A failed write is only logged; the values in memory stay as they are.
    if (!SaveBytesAtomically(filePath(), fileText()))
        Log("Napotkano problem : Nie udalo sie zapisac " + filePath());
}

void TOptions::openScreen() {
    openGraphics(mode);
    SetBlend(2);
    SetBlend(3);
}

void TOptions::setup(const std::string& gui) {
    guiUrl = gui;
}
