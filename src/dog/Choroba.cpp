/*
 * Builds the global disease list from a definition file whose names and descriptions are line
 * numbers into a separate text table, and applies diseases to dogHooks' current dog. Each onset
 * function first registers the disease through sprawdz and then lowers some needs once; while the
 * dog keeps the disease, TDog's per-frame sickness step calls update(), which reapplies caps. A
 * cap only lowers a need, never raises it.
 */
#include "dog/Choroba.h"

#include "datafiles/CfgFile.h"
#include "datafiles/TxtFile.h"
#include "dog/Dog.h"
#include "platform/Text.h"

std::vector<ChorobaRef> chorobyList;

void loadChoroby(const std::string& path) {
    chorobyList.clear();
    auto file = loadCfgFile(path);
    // The text table's path comes from the definition file itself; line numbers outside it become
    // "(BEYOND TEXT ARRAY LENGTH!)".
    auto txt = loadTxtFile(file->getString("choroby::txtFile"));
    // Groups choroba1 to choroba<ilosc> are read; a count of 0 or below leaves the list empty.
    const int n = static_cast<int>(file->getFloat("choroby::ilosc"));
    for (int i = 1; i <= n; i++) {
        const std::string p = "choroby::choroba" + std::to_string(i);
        auto c = std::make_shared<TChoroba>();
        c->id = file->getString(p + "::id");
        c->name = txtLine(txt, static_cast<int>(file->getFloat(p + "::name")));
        c->opis = txtLine(txt, static_cast<int>(file->getFloat(p + "::opis")));
        c->txt = txtLine(txt, static_cast<int>(file->getFloat(p + "::txt")));
        chorobyList.push_back(c);
    }
}

ChorobaRef findChoroba(const std::string& id) {
    // Case-insensitive; when ids repeat, the first match wins.
    for (const auto& c : chorobyList)
        if (EqualsNoCase(c->id, id)) return c;
    return nullptr;
}

namespace {
// Callers check dogHooks.currentDog() first, since this dereferences it. Example: need 4 at 60
// with cap 25 becomes 25; at 10 it stays 10.
void cap(int need, float value) {
    auto& p = dogHooks.currentDog()->potrzeba[need];
    if (p > value) p = value;
}
}  // namespace

void TChoroba::sprawdz(const std::string& id) {
    const DogRef dog = dogHooks.currentDog();
    if (!dog) return;
    auto c = findChoroba(id);
    if (!c) return;
    // Compared by pointer, which works because findChoroba returns the shared objects of
    // chorobyList, so each disease is added and announced once.
    for (const auto& have : dog->choroby)
        if (have == c) return;
    dog->choroby.push_back(c);
    dogHooks.announceDisease(c);
}

void TChoroba::chorobaSiersci() {
    sprawdz("choroba_siersci");
    if (!dogHooks.currentDog()) return;
    cap(5, 25);
    cap(7, 25);
}

void TChoroba::Zatrucie() {
    sprawdz("zatrucie");
    if (!dogHooks.currentDog()) return;
    cap(4, 25);
    cap(2, 40);
}

void TChoroba::UrazLapki() {
    sprawdz("uraz_lapki");
    if (!dogHooks.currentDog()) return;
    cap(4, 10);
}

void TChoroba::Przeziebienie() {
    sprawdz("przeziebienie");
    if (!dogHooks.currentDog()) return;
    cap(4, 10);
}

void TChoroba::ChorobaZakazna() {
    sprawdz("choroba_zakazna");
    if (!dogHooks.currentDog()) return;
    cap(5, 40);
    cap(7, 20);
}

// Matched on the upper-cased id; the coat and contagious diseases also cap need 4 here (at 50 and
// 30), which their onset functions do not.
void TChoroba::update() const {
    if (!dogHooks.currentDog()) return;
    const std::string u = Upper(id);
    if (u == "CHOROBA_SIERSCI") {
        cap(5, 25);
        cap(7, 25);
        cap(4, 50);
    } else if (u == "ZATRUCIE") {
        cap(4, 25);
        cap(2, 40);
    } else if (u == "URAZ_LAPKI" || u == "PRZEZIEBIENIE") {
        cap(4, 10);
    } else if (u == "CHOROBA_ZAKAZNA") {
        cap(5, 40);
        cap(7, 20);
        cap(4, 30);
    }
}
