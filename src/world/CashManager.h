#pragma once
// The player's money and its history.
#include <deque>
#include <memory>

class TCash {
  public:
    int level = 0;
};

class TCashManager {
  public:
    static constexpr std::size_t kHistory = 500;

    std::deque<std::shared_ptr<TCash>> zmiany;  // oldest first
    int kasa = 0;
    int zarobione = 0;  // everything ever earned

    void setup();
    // Plays the cash sound; negative amounts spend.
    void addCash(int amount);
    // Appends the current cash to the history, keeping the last 500.
    void update();
};

extern TCashManager cashManager;
