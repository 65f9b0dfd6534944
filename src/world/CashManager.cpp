/*
 * Keeps the player's cash and everything earned, and records cash snapshots in a history of at
 * most kHistory entries, oldest dropped first.
 */
#include "world/CashManager.h"

#include "frame/Loading.h"
#include "sound/GlobalSnd.h"

TCashManager cashManager;

void TCashManager::setup() {
    loading.addField();
}

void TCashManager::addCash(int amount) {
    globalSnd::play(globalSnd::CASH);
    kasa += amount;
    if (amount > 0) zarobione += amount;
}

void TCashManager::update() {
    auto c = std::make_shared<TCash>();
    c->level = kasa;
    zmiany.push_back(c);
    while (zmiany.size() > kHistory)
        zmiany.pop_front();
}
