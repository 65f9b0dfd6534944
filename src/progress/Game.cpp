#include "progress/Game.h"

#include "app/Startup.h"
#include "datafiles/CfgFile.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Text.h"

std::vector<std::shared_ptr<TDogFile>> dogFiles;

bool TGame::_onList(const TDogFile& file) {
    const std::string want = Upper(file.name);
    for (const auto& f : dogFiles)
        if (Upper(f->name) == want) return true;
    return false;
}

std::string TGame::createUrlFromName(const std::string& name) {
    std::string out;
    for (char32_t c : Utf8Decode(name)) {
        if (!out.empty()) out += "-";
        out += IntToText(static_cast<long long>(c));
    }
    return out;
}

std::string TGame::dogsFilePath() {
    return userFolder + "/saves/dogs.dat";
}

std::string TGame::dogsFileText() {
    std::string t = "dogs {\n";
    t += "\ti = " + IntToText(static_cast<long long>(dogFiles.size())) + "\n";
    int k = 0;
    for (const auto& f : dogFiles) {
        ++k;
        t += "\tdog" + IntToText(k) + " {\n";
        t += "\t\tname = \"" + f->name + "\"\n";
        t += "\t\turl = \"" + f->url + "\"\n";
        t += "\t\t}\n";
    }
    t += "} \n\n";
    return t;
}

void TGame::saveFiles() {
    // Written through a temporary file so a failed write keeps the old list.
    if (!SaveBytesAtomically(dogsFilePath(), EncodeText(dogsFileText())))
        Log("Napotkano problem : Nie udalo sie zapisac " + dogsFilePath());
}

void TGame::loadFiles() {
    if (FileType(dogsFilePath()) == 0) {
        dogFiles.clear();
        saveFiles();
        return;
    }
    auto cfg = loadCfgFile(dogsFilePath());
    dogFiles.clear();
    const int n = FloatToInt(cfg->getFloat("dogs::i", 0));
    for (int k = 1; k <= n; ++k) {
        auto f = std::make_shared<TDogFile>();
        f->name = cfg->getString("dogs::dog" + IntToText(k) + "::name", 0);
        f->url = cfg->getString("dogs::dog" + IntToText(k) + "::url", 0);
        dogFiles.push_back(std::move(f));
    }
}
