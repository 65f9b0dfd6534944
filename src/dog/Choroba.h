#pragma once
// Diseases: the five kinds from data/choroby.dat, their onset and their caps.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TChoroba {
  public:
    std::string name;
    std::string opis;
    std::string txt;
    std::string id;

    // Adds the disease to the dog unless it already has it, and announces it.
    static void sprawdz(const std::string& id);
    static void chorobaSiersci();
    static void Zatrucie();
    static void UrazLapki();
    static void Przeziebienie();
    static void ChorobaZakazna();
    // The per-frame caps while the dog has this disease.
    void update() const;
};
using ChorobaRef = std::shared_ptr<TChoroba>;

extern std::vector<ChorobaRef> chorobyList;

void loadChoroby(const std::string& path = "data/choroby.dat");
ChorobaRef findChoroba(const std::string& id);
