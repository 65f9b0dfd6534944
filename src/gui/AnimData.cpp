/*
 * Stores an animated button's named animation slots and each slot's cell list, filled as a schema
 * is read. It fails fatally on an unknown name, an eleventh name or a 101st cell.
 */
#include "gui/AnimData.h"

#include <algorithm>

#include "gui/FatalError.h"
#include "platform/Text.h"

int TAnimData::getAnimByName(const std::string& name) const {
    // Names are compared upper-cased, so "over" and "OVER" find the same slot.
    const std::string want = Upper(name);
    for (int i = 0; i < MAX_ANIMS; ++i)
        if (!animName[i].empty() && animName[i] == want) return i;
    fatalError("Podanej nazwy animacji nie ma na liscie animacji obiektu! Nazwa :" + name);
}

int TAnimData::dodajNazwe(const std::string& name) {
    const std::string want = Upper(name);
    for (int i = 0; i < MAX_ANIMS; ++i) {
        // Slots are scanned in order. The first empty one takes the name and raises the count,
        // while a match in an earlier slot returns that slot instead.
        if (animName[i].empty()) {
            animName[i] = want;
            ++anims;
            return i;
        }
        if (animName[i] == want) return i;
    }
    fatalError("Nie mozna dodac wiecej niz 10 animacji!");
}

void TAnimData::dodajKlatke(int anim, int cell, const std::string& schema) {
    // The check runs before the write, so a 101st cell is fatal rather than written past the row.
    if (frames[anim] >= MAX_FRAMES) fatalError("Animacja moze miec najwyzej 100 klatek! Schemat :" + schema);
    frameN[anim][frames[anim]] = cell;
    ++frames[anim];
    ++maxFrames[anim];
}

int TAnimData::liczbaKlatek() {
    animFrames = 0;
    // The result is the largest cell number, not a frame total. For example, cells 1 2 3 in one
    // animation and 2 5 in another give 5.
    for (int a = 0; a < MAX_ANIMS; ++a)
        for (int f = 0; f < frames[a]; ++f)
            animFrames = std::max(animFrames, frameN[a][f]);
    return animFrames;
}
