/*
 * Loads the trophy kinds at start-up, then calls loading.addField.
 */
#include "progress/Trofea.h"

#include "frame/Loading.h"
#include "progress/Trofeum.h"

TTrofea trofea;

void TTrofea::setup() {
    loadTrofeaData();
    loading.addField();
}
