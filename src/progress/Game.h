#pragma once
// The game in progress with one dog, its save format and the list of saved dogs.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "progress/DzienKalendarza.h"
#include "progress/Foto.h"
#include "progress/TrackObject.h"
#include "progress/Trofeum.h"
#include "world/Lokacja.h"

class TDog;
class TPixmap;
class TStuff;

// One entry of the saved-dogs list.
class TDogFile {
  public:
    std::string name;
    std::string url;  // absolute path of the dog's save folder, forward slashes
};
using DogFileRef = std::shared_ptr<TDogFile>;

// The saved dogs in list order, as kept in userFolder + "/saves/dogs.dat".
extern std::vector<DogFileRef> dogFiles;

// The game in progress with one dog.
class TGame {
  public:
    std::shared_ptr<TLokacja> lokacja;           // the current place
    std::vector<std::shared_ptr<TStuff>> stuff;  // owned items with counts
    int Prices = 0;                              // treats left
    bool poradaPokazana = false;                 // the first day's hint was seen (shown once per dog)
    std::vector<TrackObjectRef> agility;         // the ten slots of the agility track
    std::vector<TrofeumRef> trofea;              // won trophies
    std::shared_ptr<TDog> dog;                   // none until a dog is chosen or created
    std::array<int, 3> poziomKonkursu{0, 0, 0};  // level reached per contest kind
    std::vector<DzienKalendarzaRef> dni;         // the calendar days lived so far
    DzienKalendarzaRef dzien;                    // today
    std::vector<FotoRef> wszystkieFoty;          // every photo, numbered from 1
    int helpKonkursPosluszenstwa = 0, helpKonkursAgility = 0, helpKonkursPieknosci = 0;  // not saved
    std::string url;  // the dog's save folder

    // The day's pocket money is due; the main screen pays it and clears the flag.
    int dajKase = 0;

    TGame() { createAgility(); }

    bool isPlayable() const { return static_cast<bool>(dog); }
    // Frees the dog's 3D model before the game object is replaced.
    void DeleteMe();
    // Clears the contest-held flag of the clock.
    void startTime();
    // Ten empty track places numbered 1..10 at x = 500 + 1000 n, y = 410.
    void createAgility();
    void setup() {}
    // A new calendar day becomes today and is appended to dni.
    void dodajDzien();
    // The day's pocket money is due.
    void dodajKase() { dajKase = 1; }
    // 1 when the bathroom's equipment has "WANNA2" before any "WANNA", else 0.
    int _numerWanny() const;
    // Whether an owned item is a toy.
    bool _saZabawki() const;
    // True when dogFiles holds an entry of that name, ignoring case.
    static bool _onList(const TDogFile& file);
    // The folder name for a dog: the decimal codes of its name's characters joined by "-".
    static std::string createUrlFromName(const std::string& name);

    // Makes the text of save.dat (and of dogs.dat with the dog's entry) and
    // queues both for the save writer, which writes them on its own thread in
    // the order saved. False when an earlier save's write failed (it is logged
    // now); finishSaves tells whether this one reached the disk. A game without
    // a dog writes nothing and counts as done.
    bool save();
    // The whole text of save.dat for this game.
    std::string saveText() const;
    // Appends the photo to today's photos and to wszystkieFoty, numbers it and
    // writes its picture as url + "/foto" + n + ".jpg".
    void addPhoto(const FotoRef& foto, const TPixmap& pixmap);

    // The blocks of save.dat.
    std::string saveFotos() const;
    std::string saveLocationStuff() const;
    std::string saveTrack() const;
    std::string saveTrofea() const;
    std::string saveStuff() const;
    std::string saveKalendarz() const;
    std::string saveMe() const;
    // The dog's block and the clock's block.
    std::string saveDog() const;
    static std::string saveTime();

    // Reads dogs.dat into dogFiles (writing an empty list when it is missing).
    static void loadFiles();
    // Queues dogFiles for dogs.dat; false as for save().
    static bool saveFiles();
    // Queues the text for path on the save writer, which encodes it as text
    // files are and writes it; false when an earlier write failed (logged now).
    static bool queueSaveText(const std::string& path, std::string text);
    // Waits until every queued save file is written; false when one could not
    // be (each failure is logged). Reading save files waits for them too.
    static bool finishSaves();
    // userFolder + "/saves/dogs.dat"
    static std::string dogsFilePath();
    // The text of dogs.dat for the current list.
    static std::string dogsFileText();
};

extern TGame game;

#include "progress/SaveCheck.h"

// checkSave of the dog's folder against the loaded breeds.
TLoadError checkDogFile(const TDogFile& file);

// A new game read from file.url + "/save.dat" (url = file.url); none when the
// file is missing, empty, damaged or names an unknown breed, with the reason in
// error. Nothing global is changed when it fails.
std::unique_ptr<TGame> loadGame(const TDogFile& file, TLoadError* error = nullptr);

// A new game object with a new dog of the breed (no name yet, no known tricks)
// in the garden, the clock at the start of day 1 and every place furnished as
// data/lokacje.dat gives it.
void beginNewGame(const std::string& breedId);
// What a new game starts with: 1000 cash, 10 treats and 10 photos of film.
void giveStartingBelongings();

// Starts a new game with a new dog of the breed, named name, in the garden on
// calendar day 1, and saves it. The main screen's own new-game steps are the caller's.
void newGameWithDog(const std::string& breedId, const std::string& name);

// The clock of a new game object: date, contest schedule, counters and flags
// back to their initial values (texts and hooks stay).
void resetGameClock();
