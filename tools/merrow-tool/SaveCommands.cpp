// save-check: whether a dog's save folder holds a save.dat the game can load.
#include <iostream>
#include <nlohmann/json.hpp>

#include "Commands.h"
#include "datafiles/CfgFile.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "progress/SaveCheck.h"

namespace {

// The breed ids of data/rasy.dat in the current folder; empty when it is absent.
std::vector<std::string> breedIds() {
    std::vector<std::string> ids;
    if (FileType("data/rasy.dat") != 1) return ids;
    auto rasy = loadCfgFile("data/rasy.dat");
    const int n = FloatToInt(rasy->getFloat("rasy::ilosc"));
    for (int i = 1; i <= n; ++i)
        ids.push_back(rasy->getString("rasy::rasa" + IntToText(i) + "::id"));
    return ids;
}

}  // namespace

int cmdSaveCheck(const ToolArgs& args) {
    const std::string folder = Replace(args[0], "\\", "/");
    const TSaveSummary s = checkSave(folder, breedIds());
    const bool ok = s.error == TLoadError::none;
    nlohmann::json j = {
        {"ok", ok},       {"dog", s.name},    {"breed", s.breed},   {"day", s.day},
        {"cash", s.cash}, {"stuff", s.stuff}, {"photos", s.photos}, {"error", loadErrorName(s.error)}};
    std::cout << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return ok ? kExitOk : kExitFileMissing;
}
