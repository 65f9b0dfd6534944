// The text of save.dat and writing it.
#include <algorithm>

#include "datafiles/TekstManager.h"
#include "dog/Dog.h"
#include "dog/GameTime.h"
#include "frame/UserFolder.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "progress/Aparat.h"
#include "progress/Game.h"
#include "progress/ProgressHooks.h"
#include "world/CashManager.h"
#include "world/StuffItem.h"
#include "world/Wyposarzenie.h"

namespace {

// A text between double quotes; a double quote inside it is written as "'" (as
// the definition-file writer does), else the rest of the file would read as
// quoted and the save would not load.
std::string quoted(const std::string& s) {
    std::string text = s;
    std::replace(text.begin(), text.end(), '"', '\'');
    // For example a name written as Rex "Jr" is saved as "Rex 'Jr'", so the pair of quotes around
    // the value stays the only pair on the line.
    return "\"" + text + "\"";
}
// Whole numbers go through IntToText and floats through FloatToText, with the overload picked by
// the field's type. loadGame reads both kinds with getFloat and turns ints back with FloatToInt.
std::string num(int i) {
    return IntToText(i);
}
std::string num(float f) {
    return FloatToText(f);
}
// One entry line appended to t: indentation, key, " = ", the values joined by ", ".
// Lines go straight into the text, as a save is made on the frame.
template <typename Values>
void appendEntry(std::string& t, int tabs, const std::string& key, const Values& values) {
    // For tabs 3, key "name" and the one value "\"Rex\"", this appends three tabs, then name =
    // "Rex" and a newline.
    t.append(static_cast<std::size_t>(tabs), '\t');
    t += key;
    t += " = ";
    bool first = true;
    // The first flag puts ", " only between values, so two values give "a, b" and an empty list
    // leaves nothing after " = ".
    for (const auto& v : values) {
        if (!first) t += ", ";
        t += v;
        first = false;
    }
    t += '\n';
}
// A braced list cannot deduce the template's Values parameter. This overload gives the many {a, b}
// calls a concrete type, and the vector overload takes lists built in a loop, such as the
// calendar's photo numbers.
void entry(std::string& t, int tabs, const std::string& key, std::initializer_list<std::string> values) {
    appendEntry(t, tabs, key, values);
}
void entry(std::string& t, int tabs, const std::string& key, const std::vector<std::string>& values) {
    appendEntry(t, tabs, key, values);
}

}  // namespace

// Writes the dog group as nested blocks, each with its own tab depth. dog is dereferenced without
// a check, so it must be set; save returns before building the text when it is not.
std::string TGame::saveDog() const {
    const TDog& d = *dog;
    std::string t = "\tdog {\n\t\tstandard {\n";
    entry(t, 3, "name", {quoted(d.name)});
    entry(t, 3, "rasa", {quoted(d.rase ? d.rase->id : "")});
    // The place the hooks report as main is written ahead of lokacja, which is used only when
    // there is none. loadGame passes the loaded lokacja to setMainPlace, so right after a load
    // both name the same place.
    const auto shown = progressHooks.mainPlace();
    const auto& here = shown ? shown : lokacja;
    entry(t, 3, "lokacja", {quoted(here ? here->id : "")});
    // Written once the first day's hint has been seen; older saves have no such entry.
    if (poradaPokazana) entry(t, 3, "porada", {num(1)});
    t += "\t\t}\n\n";

    t += "\t\tmodel {\n";
    // A dog without a model still writes every model entry, taken from a default-constructed
    // model. loadGame applies these values only when the new dog has a model.
    static const TDogModel noModel;
    const TDogModel& m = d.model ? *d.model : noModel;
    entry(t, 3, "pozycja", {num(m.x), num(m.y), num(m.z)});
    entry(t, 3, "docelowa", {num(m.dx), num(m.dy), num(m.dz)});
    entry(t, 3, "rotacja", {num(m.xr), num(m.yr), num(m.zr)});
    entry(t, 3, "rotacja", {num(m.dxr), num(m.dyr), num(m.dzr)});
    entry(t, 3, "animacja", {quoted(m.aktAnim ? m.aktAnim->id : "null"), quoted(num(m.AnimTime))});
    entry(t, 3, "scale", {num(m.scale)});
    t += "\t\t}\n\n";

    t += "\t\tsztuczki {\n\t\t\tnauka {\n";
    // Each lesson becomes its level and then its trick id. A lesson without a trick writes an
    // empty id, which loadGame logs as an unknown trick and skips.
    std::vector<std::pair<float, std::string>> lessons;
    for (const auto& l : d.listaNauki)
        lessons.emplace_back(l->poziom, l->trick ? l->trick->id : std::string());
    // The count comes before the numbered lines. loadGame caps it at the number of other entries
    // in the group, so nauka1 to naukaN must all be written for all of them to come back.
    entry(t, 4, "i", {num(static_cast<int>(lessons.size()))});
    for (std::size_t k = 0; k < lessons.size(); ++k)
        entry(t, 4, "nauka" + num(static_cast<int>(k + 1)),
              {quoted(num(lessons[k].first)), quoted(lessons[k].second)});
    t += "\t\t\t\t}\n\t\t\tznane {\n";
    std::vector<std::string> known;
    for (const auto& s : d.znaneSztuczki)
        known.push_back(s->id);
    entry(t, 4, "i", {num(static_cast<int>(known.size()))});
    for (std::size_t k = 0; k < known.size(); ++k)
        entry(t, 4, "sztuczka" + num(static_cast<int>(k + 1)), {quoted(known[k])});
    t += "\t\t\t\t}\n\t\t}\n";

    t += "\t\tpotrzeby {\n";
    for (int i = 0; i < 8; ++i)
        entry(t, 3, "potrzeba" + num(i + 1), {num(d.potrzeba[static_cast<std::size_t>(i)])});
    t += "\t\t}\n\t\tcechy {\n";
    for (int i = 0; i < 5; ++i)
        entry(t, 3, "cecha" + num(i + 1), {num(d.cecha[static_cast<std::size_t>(i)])});
    t += "\t\t}\n\t\twrodzoneCechy {\n";
    for (int i = 0; i < 5; ++i)
        entry(t, 3, "cecha" + num(i + 1), {num(d.wrodzonaCecha[static_cast<std::size_t>(i)])});
    t += "\t\t}\n\t\tChoroby {\n";
    entry(t, 3, "i", {num(static_cast<int>(d.choroby.size()))});
    for (std::size_t k = 0; k < d.choroby.size(); ++k)
        entry(t, 3, "choroba" + num(static_cast<int>(k + 1)), {quoted(d.choroby[k] ? d.choroby[k]->id : "")});
    t += "\t\t}\n\t\tspecjalne {\n";
    entry(t, 3, "niezadowolenie", {num(d.niezadowolenie)});
    entry(t, 3, "wyspanie", {num(d.wyspanie)});
    entry(t, 3, "zaniedbanie", {num(d.zaniedbanie)});
    entry(t, 3, "przetrenowanie", {num(d.przetrenowanie)});
    entry(t, 3, "glasknie", {num(d.glaskanie)});
    entry(t, 3, "wytrenowanie", {num(d.wytrenowanie)});
    t += "\n";
    entry(t, 3, "ostatnieBadanie", {num(d.ostatnieBadanie)});
    entry(t, 3, "ostatnieSzczepienie", {num(d.ostatnieSzczepienie)});
    t += "\t\t}\n\t}\n";
    return t;
}

// Writes the clock group. units is written, but loadGame starts that counter again from 0, and it
// reads back only the first two values of each dzien line.
std::string TGame::saveTime() {
    const TGameTime& g = gameTime;
    std::string t = "\ttime {\n";
    entry(t, 2, "data", {num(g.data.day), num(g.data.m), num(g.data.h)});
    entry(t, 2, "konkurs", {num(g.konkurs), num(g.rodzaj), num(g.bylKonkurs)});
    entry(t, 2, "units", {num(g.units)});
    entry(t, 2, "bylSpacer", {num(g.bylSpacer)});
    entry(t, 2, "bylTor", {num(g.bylTor)});
    entry(t, 2, "byloGlaskanie", {num(g.byloGlaskanie)});
    entry(t, 2, "bylaZabawa", {num(g.bylaZabawa)});
    // Writes one dzien line for each queued upcoming day, numbered from 1. loadGame always reads
    // dzien1 to dzien4 and builds four days, however many lines were written.
    for (std::size_t k = 0; k < g.najblizsze.size(); ++k) {
        const auto& d = *g.najblizsze[k];
        entry(t, 3, "dzien" + num(static_cast<int>(k + 1)), {num(d.konkurs), num(d.rodzaj), num(d.n)});
    }
    t += "\t}\n";
    return t;
}

std::string TGame::saveMe() const {
    std::string t = "\t\tgame {\n";
    entry(t, 3, "kasa", {num(cashManager.kasa)});
    entry(t, 3, "prices", {num(Prices)});
    entry(t, 3, "poziom", {num(poziomKonkursu[0]), num(poziomKonkursu[1]), num(poziomKonkursu[2])});
    t += "\t\t}\n\n";
    return t;
}

// Each place gets one entry, keyed by its id, that holds its equipment ids in one quoted,
// space-separated string; a place with no equipment writes "". loadGame splits on spaces, so an id
// must not contain a space to come back as one id.
std::string TGame::saveLocationStuff() const {
    std::string t = "\tlocationStuff {\n";
    for (const auto& place : locations) {
        std::string ids;
        for (const auto& piece : place->wyposarzenie) {
            if (!piece || !piece->wyp) continue;
            if (!ids.empty()) ids += " ";
            ids += piece->wyp->id;
        }
        entry(t, 2, place->id, {quoted(ids)});
    }
    t += "\t}\n";
    return t;
}

std::string TGame::saveTrack() const {
    std::string t = "\ttrack {\n";
    // All ten track slots are written even when fewer exist. A slot that is missing, null or has
    // no obstacle writes "(EMPTY)", which loadGame skips, so that slot stays empty after
    // createAgility.
    for (int k = 1; k <= 10; ++k) {
        const auto idx = static_cast<std::size_t>(k - 1);
        const bool full = idx < agility.size() && agility[idx] && agility[idx]->agilityO;
        entry(t, 2, "t" + num(k), {quoted(full ? agility[idx]->agilityO->id : "(EMPTY)")});
    }
    t += "\t}\n";
    return t;
}

std::string TGame::saveStuff() const {
    std::vector<const TStuff*> kept;
    for (const auto& s : stuff)
        if (s && s->_si) kept.push_back(s.get());
    std::string t = "\tstuff {\n";
    entry(t, 2, "i", {num(static_cast<int>(kept.size()))});
    for (std::size_t k = 0; k < kept.size(); ++k) {
        const TStuff& s = *kept[k];
        // Each item is written as "class id count"; a toy with count 2 gives "ZABAWKA <id> 2".
        // loadGame needs at least three space-separated parts and compares the upper-cased class
        // with FOOD, WATER, KOSMETYK and ZABAWKA.
        entry(t, 2, "item" + num(static_cast<int>(k + 1)),
              {quoted(s._si->itemClass + " " + s._si->id + " " + num(s._howMany))});
    }
    t += "\t}\n";
    return t;
}

std::string TGame::saveKalendarz() const {
    std::string t = "\t\tkalendarz {\n";
    entry(t, 3, "i", {num(static_cast<int>(dni.size()))});
    for (std::size_t k = 0; k < dni.size(); ++k) {
        const auto& d = *dni[k];
        t += "\t\t\tday" + num(static_cast<int>(k + 1)) + " {\n";
        entry(t, 4, "txt", {quoted(tekstManager.kalendarzTxtToSave(d.txt))});
        entry(t, 4, "nr", {num(d.nr)});
        // fotki starts with the photo count, then lists each photo's number: photos 3 and 5 give
        // "2, 3, 5". A null photo writes 0, which loadGame logs as out of range and skips.
        std::vector<std::string> fotki{num(static_cast<int>(d.zdjecia.size()))};
        for (const auto& f : d.zdjecia)
            fotki.push_back(num(f ? f->n : 0));
        entry(t, 4, "fotki", fotki);
        t += "\t\t\t}\n";
    }
    t += "\t\t}\n\n";
    return t;
}

std::string TGame::saveFotos() const {
    std::string t = "\tFotos { \n";
    entry(t, 2, "i", {num(static_cast<int>(wszystkieFoty.size()))});
    entry(t, 2, "aparat", {num(aparat.klisza)});
    t += "\t} \n";
    return t;
}

std::string TGame::saveTrofea() const {
    std::vector<const TTrofeum*> kept;
    // Trophies without trophy data are skipped. The rest keep their id even when it is unknown,
    // because loadGame rebuilds unknown kinds with their id and level.
    for (const auto& tr : trofea)
        if (tr && tr->_td) kept.push_back(tr.get());
    std::string t = "\ttrofea {\n";
    entry(t, 2, "i", {num(static_cast<int>(kept.size()))});
    for (std::size_t k = 0; k < kept.size(); ++k)
        entry(t, 2, "trofeum" + num(static_cast<int>(k + 1)),
              {quoted(kept[k]->_td->id), quoted(num(kept[k]->poziom))});
    t += "\t}\n";
    return t;
}

std::string TGame::saveText() const {
    std::string t = "save {\n";
    t += saveDog();
    t += saveTime();
    t += saveMe();
    t += saveLocationStuff();
    t += saveTrack();
    t += saveStuff();
    t += saveKalendarz();
    t += saveFotos();
    t += saveTrofea();
    t += "}\n \n";
    return t;
}

bool TGame::save() {
    if (!dog) return true;
    TDogFile file;
    file.name = dog->name;
    file.url = userFolder + "/saves/" + createUrlFromName(dog->name);
    if (!_onList(file)) {
        dogFiles.push_back(std::make_shared<TDogFile>(file));
    }
    // The folder is made now, before the writes queued below need it.
    if (FileType(file.url) == 0) CreateDir(file.url, true);
    url = file.url;
    // Both texts are made before the writer is woken, so it does not compete
    // with making them; dogs.dat goes first, as saveFiles would write it.
    std::string list = dogsFileText();
    std::string text = saveText();
    bool ok = queueSaveText(dogsFilePath(), std::move(list));
    // The call comes before && ok, so save.dat is queued even when queueing dogs.dat failed. The
    // result is true only if both were queued.
    ok = queueSaveText(url + "/save.dat", std::move(text)) && ok;
    return ok;
}
