/*
 * Holds the global game and the saved-dogs list, with helpers for photos, the agility track and
 * the clock. All save files go through one background writer in queue order. saveFiles queues
 * dogs.dat, finishSaves waits for every queued write, and loadFiles waits first so it never reads
 * a file still being written.
 */
#include "progress/Game.h"

#include "datafiles/CfgFile.h"
#include "dog/Dog.h"
#include "dog/GameTime.h"
#include "frame/UserFolder.h"
#include "platform/BackgroundWriter.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Pixmap.h"
#include "platform/Text.h"
#include "progress/Kalendarz.h"
#include "world/StuffItem.h"
#include "world/Wyposarzenie.h"

TGame game;

std::vector<DogFileRef> dogFiles;

// Compares names in upper case, so "Rex" and "REX" count as the same dog.
bool TGame::_onList(const TDogFile& file) {
    const std::string want = Upper(file.name);
    for (const auto& f : dogFiles)
        if (Upper(f->name) == want) return true;
    return false;
}

// Writes each character's code point in decimal, joined by dashes. For example, "Ab" gives
// "65-98", and an empty name gives an empty string.
std::string TGame::createUrlFromName(const std::string& name) {
    std::string out;
    for (char32_t c : Utf8Decode(name)) {
        if (!out.empty()) out += "-";
        out += IntToText(static_cast<long long>(c));
    }
    return out;
}

void TGame::DeleteMe() {
    if (!dog || !dog->model) return;
    dog->model->hideModel();
    dog->model.reset();
}

void TGame::startTime() {
    gameTime.bylKonkurs = 0;
}

void TGame::createAgility() {
    agility.clear();
    for (int n = 1; n <= 10; ++n) {
        auto t = std::make_shared<TTrackObject>();
        t->nr = n;
        // The track places are 1000 apart: n = 1 at 1500, n = 10 at 10500.
        t->x = 500.0f + 1000.0f * static_cast<float>(n);
        t->y = 410;
        agility.push_back(std::move(t));
    }
}

void TGame::dodajDzien() {
    // The new page is numbered after the pages of the global game, which is
    // always the one whose day this is.
    auto day = kalendarz.createNewDay();
    dzien = day;
    dni.push_back(std::move(day));
}

int TGame::_numerWanny() const {
    return bathtubNumber();
}

bool TGame::_saZabawki() const {
    for (const auto& s : stuff)
        if (s && s->_si && Upper(s->_si->itemClass) == "ZABAWKA") return true;
    return false;
}

// The photo's number is its position in wszystkieFoty after the push, so the first photo is 1, and
// its file name follows from that number. The JPEG is written at quality 75, and a failure is only
// logged. With no today, the photo goes only into wszystkieFoty.
void TGame::addPhoto(const FotoRef& foto, const TPixmap& pixmap) {
    if (dzien) dzien->zdjecia.push_back(foto);
    wszystkieFoty.push_back(foto);
    foto->n = static_cast<int>(wszystkieFoty.size());
    const std::string path = url + "/foto" + IntToText(foto->n) + ".jpg";
    if (!SavePixmapJPeg(pixmap, path, 75)) Log("Napotkano problem : Nie udalo sie zapisac " + path);
}

std::string TGame::dogsFilePath() {
    return userFolder + "/saves/dogs.dat";
}

// Writes the count i first, then the dog1, dog2, ... blocks that loadFiles reads back through keys
// such as "dogs::dog1::name".
std::string TGame::dogsFileText() {
    std::string t = "dogs {\n";
    t += "\ti = " + IntToText(static_cast<long long>(dogFiles.size())) + "\n";
    int k = 0;
    for (const auto& f : dogFiles) {
        ++k;
        t += "\tdog" + IntToText(k) + " {\n";
        t += "\t\tname = \"" + f->name + "\"\n";
        t += "\t\turl = \"" + f->url + "\"\n";
        t += "\t\t}\n";
    }
    t += "} \n\n";
    return t;
}

namespace {

// Save files are written on a thread of their own so the frame does not wait
// for the disk. Each goes through a temporary file renamed over the old one, so
// a failed or interrupted write keeps the previous file whole.
BackgroundWriter& saveWriter() {
    // Created on first use and shared by every save; EncodeText turns each text into bytes, and
    // each failed path is logged.
    static BackgroundWriter writer(
        [](const std::string& path) { Log("Napotkano problem : Nie udalo sie zapisac " + path); },
        EncodeText);
    return writer;
}

}  // namespace

bool TGame::queueSaveText(const std::string& path, std::string text) {
    return saveWriter().write(path, std::move(text));
}

bool TGame::finishSaves() {
    return saveWriter().drain();
}

bool TGame::saveFiles() {
    return queueSaveText(dogsFilePath(), dogsFileText());
}

void TGame::loadFiles() {
    finishSaves();
    if (FileType(dogsFilePath()) == 0) {
        dogFiles.clear();
        saveFiles();
        return;
    }
    auto cfg = loadCfgFile(dogsFilePath());
    dogFiles.clear();
    // The stored count decides how many dogN blocks are read, numbered from 1. dogFiles is cleared
    // only after the file has been loaded.
    const int n = FloatToInt(cfg->getFloat("dogs::i", 0));
    for (int k = 1; k <= n; ++k) {
        auto f = std::make_shared<TDogFile>();
        f->name = cfg->getString("dogs::dog" + IntToText(k) + "::name", 0);
        f->url = cfg->getString("dogs::dog" + IntToText(k) + "::url", 0);
        dogFiles.push_back(std::move(f));
    }
}

// Emptying najblizsze makes the next przyporzadkujKonkurs build the schedule anew.
void resetGameClock() {
    gameTime.data = TData();
    gameTime.konkurs = gameTime.rodzaj = gameTime.bylKonkurs = 0;
    gameTime.najblizsze.clear();
    gameTime.units = 0;
    gameTime.wahadelko = 0;
    gameTime.wsgn = 1;
    gameTime.time = 0;
    gameTime.minelaMinuta = 0;
    gameTime.bylSpacer = gameTime.bylTor = gameTime.byloGlaskanie = gameTime.bylaZabawa = 0;
}
