#pragma once
#include <memory>
#include <string>
#include <vector>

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
    std::string url;  // the dog's save folder

    void setup() {}
    // True when a dog exists.
    bool isPlayable() const { return false; }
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
