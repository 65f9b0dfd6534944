/*
 * Builds a JSON snapshot of the current dog and the game clock for the automation state dump.
 * dogDump assembles both parts, and registerDogDump installs a contributor that calls it on every
 * dump and copies the two parts under root["game"]. Nothing here changes the dog or the clock.
 */
#include "dog/DogDump.h"

#include "dog/Dog.h"
#include "dog/GameTime.h"
#include "frame/Dump.h"

nlohmann::json dogDump() {
    nlohmann::json out;
    // With no current dog, "dog" becomes null, but the "time" part is still written.
    if (const DogRef d = dogHooks.currentDog()) {
        nlohmann::json j;
        j["name"] = d->name;
        // A dog without a breed is written with an empty breed string.
        j["breed"] = d->rase ? d->rase->id : std::string();
        j["needs"] = d->potrzeba;
        j["traits"] = d->cecha;
        j["innate"] = d->wrodzonaCecha;
        // Idle dogs get a null task rather than a missing key.
        j["task"] = d->task ? nlohmann::json(d->task->id) : nlohmann::json(nullptr);
        j["queue"] = nlohmann::json::array();
        for (const auto& t : d->tasks)
            j["queue"].push_back(t->id);
        j["lastTask"] = d->_lastTask ? nlohmann::json(d->_lastTask->id) : nlohmann::json(nullptr);
        j["moods"] = nlohmann::json::array();
        for (const auto& s : d->listaStanow)
            j["moods"].push_back(s->_stateData->id);
        j["diseases"] = nlohmann::json::array();
        for (const auto& c : d->choroby)
            j["diseases"].push_back(c->id);
        j["learning"] = nlohmann::json::array();
        for (const auto& lesson : d->listaNauki)
            j["learning"].push_back(
                {{"id", lesson->trick ? lesson->trick->id : std::string()}, {"level", lesson->poziom}});
        j["known"] = nlohmann::json::array();
        for (const auto& trick : d->znaneSztuczki)
            j["known"].push_back(trick->id);
        j["niezadowolenie"] = d->niezadowolenie;
        j["wyspanie"] = d->wyspanie;
        j["zaniedbanie"] = d->zaniedbanie;
        j["przetrenowanie"] = d->przetrenowanie;
        j["glaskanie"] = d->glaskanie;
        j["wytrenowanie"] = d->wytrenowanie;
        j["ostatnieBadanie"] = d->ostatnieBadanie;
        j["ostatnieSzczepienie"] = d->ostatnieSzczepienie;
        // Without a model the "model" key is left out entirely rather than set to null.
        if (d->model) {
            const TDogModel& m = *d->model;
            j["model"] = {{"x", m.x},
                          {"y", m.y},
                          {"z", m.z},
                          {"yr", m.yr},
                          {"anim", m.aktAnim ? nlohmann::json(m.aktAnim->id) : nlohmann::json(nullptr)},
                          {"animTime", m.AnimTime}};
        }
        out["dog"] = j;
    } else {
        out["dog"] = nullptr;
    }
    const TGameTime& t = gameTime;
    nlohmann::json upcoming = nlohmann::json::array();
    for (const auto& d : t.najblizsze)
        upcoming.push_back({d->konkurs, d->rodzaj});
    out["time"] = {
        {"day", t.data.day},
        {"hour", t.data.h},
        {"minute", t.data.m},
        {"units", t.units},
        {"contest", t.konkurs},
        {"level", t.rodzaj},
        {"held", t.bylKonkurs},
        {"upcoming", upcoming},
        {"flags",
         {{"walk", t.bylSpacer}, {"track", t.bylTor}, {"petting", t.byloGlaskanie}, {"play", t.bylaZabawa}}},
        {"darkness", t.GetDarkness()}};
    return out;
}

void registerDogDump() {
    // dogDump runs again on every dump, so the values are the ones current at that moment.
    addDumpContributor([](nlohmann::json& root) {
        const nlohmann::json part = dogDump();
        // root["game"] is created if absent; only "dog" and "time" are overwritten, so other keys
        // under "game" survive.
        nlohmann::json& g = root["game"];
        g["dog"] = part["dog"];
        g["time"] = part["time"];
    });
}
