#include "dog/Sztuczka.h"

#include "platform/Log.h"
#include "platform/Text.h"

std::vector<SztuczkaRef> sztuczki;

SztuczkaRef findSztuczka(const std::string& id) {
    const std::string wanted = Upper(id);
    for (const auto& s : sztuczki) {
        Log(Upper(s->id) + " - " + id);
        if (Upper(s->id) == wanted) return s;
    }
    return nullptr;
}
