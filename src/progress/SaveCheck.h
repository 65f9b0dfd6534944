#pragma once
// Reading and checking a dog's save.dat without building a game. Only the file
// readers are used here, so command-line tools can share it.
#include <memory>
#include <string>
#include <vector>

#include "datafiles/CfgFile.h"
#include "platform/BackgroundWriter.h"
#include "platform/Files.h"
#include "platform/Text.h"

// Why a save could not be loaded.
enum class TLoadError { none, missing, empty, damaged, breed };

// "missing", "empty", "damaged" or "breed"; "" for none.
inline std::string loadErrorName(TLoadError e) {
    switch (e) {
        case TLoadError::missing:
            return "missing";
        case TLoadError::empty:
            return "empty";
        case TLoadError::damaged:
            return "damaged";
        case TLoadError::breed:
            return "breed";
        case TLoadError::none:
            break;
    }
    return "";
}

// The parsed folder + "/save.dat", or none with the reason. A file cut short
// or with unbalanced braces gives no tree; every complete save names its dog
// and breed and ends with the trophy block.
inline std::shared_ptr<TCfgFile> readSaveFile(const std::string& folder, TLoadError& error) {
    const std::string path = folder + "/save.dat";
    // A save still being written in the background is finished first, so the
    // file read is never older than the last save.
    BackgroundWriter::drainAll();
    std::string bytes;
    if (!LoadBytes(path, bytes)) {
        error = TLoadError::missing;
        return nullptr;
    }
    const std::string text = DecodeText(bytes);
    if (Trim(text).empty()) {
        error = TLoadError::empty;
        return nullptr;
    }
    auto cfg = std::make_shared<TCfgFile>();
    cfg->LoadFromText(text, path);
    const auto standard = cfg->loaded() ? cfg->getGroup({"save", "dog", "standard", "rasa"}) : nullptr;
    if (!standard || !standard->getEntry("rasa") || !standard->getEntry("name") ||
        !cfg->getGroup({"save", "trofea", "i"})) {
        error = TLoadError::damaged;
        return nullptr;
    }
    error = TLoadError::none;
    return cfg;
}

inline bool isKnownBreed(const std::string& id, const std::vector<std::string>& breeds) {
    for (const auto& b : breeds)
        if (EqualsNoCase(b, id)) return true;
    return false;
}

// What a save holds at a glance.
struct TSaveSummary {
    TLoadError error = TLoadError::none;
    std::string name, breed;
    int day = 0, cash = 0, stuff = 0, photos = 0;
};

// Reads and checks folder + "/save.dat"; the breed must be one of knownBreeds
// (compared ignoring case) unless that list is empty.
inline TSaveSummary checkSave(const std::string& folder, const std::vector<std::string>& knownBreeds) {
    TSaveSummary s;
    auto cfg = readSaveFile(folder, s.error);
    if (!cfg) return s;
    s.name = cfg->getString("save::dog::standard::name");
    s.breed = cfg->getString("save::dog::standard::rasa");
    if (!knownBreeds.empty() && !isKnownBreed(s.breed, knownBreeds)) s.error = TLoadError::breed;
    s.day = FloatToInt(cfg->getFloat("save::time::data", 0));
    s.cash = FloatToInt(cfg->getFloat("save::game::kasa"));
    s.stuff = FloatToInt(cfg->getFloat("save::stuff::i"));
    s.photos = FloatToInt(cfg->getFloat("save::fotos::i"));
    return s;
}
