#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TDog;
class TDogPlace;

// One entry of the saved-dogs list.
class TDogFile {
  public:
    std::string name;
    std::string url;  // absolute path of the dog's save folder, forward slashes
};

// The saved dogs in list order, as kept in userFolder + "/saves/dogs.dat".
extern std::vector<std::shared_ptr<TDogFile>> dogFiles;

// The game in progress with one dog, and the list of saved dogs.
class TGame {
  public:
    std::string url;                     // the dog's save folder
    std::shared_ptr<TDogPlace> lokacja;  // the current place
    int Prices = 0;                      // treats left
    std::shared_ptr<TDog> dog;           // none until a dog is chosen or created
    std::array<int, 3> poziomKonkursu{0, 0, 0};
    int dajKase = 0;  // the day's pocket money is due; the main screen pays it
    // Makes the calendar's new day; the calendar installs it.
    std::function<void()> nowyDzienKalendarza;

    void dodajKase() { dajKase = 1; }
    void dodajDzien() {
        if (nowyDzienKalendarza) nowyDzienKalendarza();
    }

    void setup() {}
    // True when a dog exists.
    bool isPlayable() const { return static_cast<bool>(dog); }
    // True when dogFiles holds an entry of that name, ignoring case.
    static bool _onList(const TDogFile& file);
    // The folder name for a dog: the decimal codes of its name's characters joined by "-".
    static std::string createUrlFromName(const std::string& name);

    // Reads dogs.dat into dogFiles (writing an empty list when it is missing).
    static void loadFiles();
    // Writes dogFiles to dogs.dat.
    static void saveFiles();
    // userFolder + "/saves/dogs.dat"
    static std::string dogsFilePath();
    // The text of dogs.dat for the current list.
    static std::string dogsFileText();
};

extern TGame game;
