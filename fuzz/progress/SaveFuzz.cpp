// The save loader on arbitrary bytes as a dog's save.dat, in a small world made
// in code. A refused save must say why, and the quick check of the saved-dogs
// list must give the same reason. A save that loads must save again, and that
// save must load back and save the very same text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "SaveWorld.h"
#include "platform/Files.h"

namespace {

const std::string kFolder = "/tmp/merrow-save-fuzz";

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz_save: %s\n", what);
    std::abort();
}

TDogFile dogFile(const std::string& folder) {
    TDogFile file;
    file.name = folder;
    file.url = kFolder + "/" + folder;
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    saveWorld::setUp();
    CreateDir(kFolder + "/fuzzed", true);
    CreateDir(kFolder + "/again", true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TDogFile fuzzed = dogFile("fuzzed");
    check(
        SaveBytesAtomically(fuzzed.url + "/save.dat", std::string(reinterpret_cast<const char*>(data), size)),
        "the input cannot be written");
    saveWorld::resetGlobals();
    TLoadError error = TLoadError::none;
    auto loaded = loadGame(fuzzed, &error);
    check(checkDogFile(fuzzed) == error, "the saved-dogs check gives another reason");
    if (!loaded) {
        check(error != TLoadError::none, "a refused save gives no reason");
        return 0;
    }
    check(error == TLoadError::none && loaded->dog && loaded->url == fuzzed.url,
          "a loaded game is incomplete");
    const std::string text = loaded->saveText();
    loaded->DeleteMe();

    const TDogFile again = dogFile("again");
    check(SaveText(text, again.url + "/save.dat"), "the loaded game cannot be saved");
    saveWorld::resetGlobals();
    auto reloaded = loadGame(again, &error);
    check(reloaded && error == TLoadError::none, "the saved game does not load");
    check(reloaded->saveText() == text, "the reloaded game saves another text");
    reloaded->DeleteMe();
    return 0;
}
