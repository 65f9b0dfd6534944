/*
 * Reads the plain-text source format shared by the content files and parses body proportions from
 * it. readSourceLines strips comments and splits lines into words, keeping each line's number for
 * error messages; readBodyParams then maps each line's first word to fields of a BodyParams,
 * checking the value count, and the number helper turns words into doubles. Every failure is a
 * ContentError naming the file and line.
 */
#include "DogBody.h"

#include <map>

#include <fstream>
#include <sstream>
#include "ContentError.h"

namespace content::dog {

namespace {

double number(const std::string& word, const std::string& where) {
    try {
        size_t used = 0;
        const double value = std::stod(word, &used);
        if (used == word.size()) return value;
    } catch (const std::exception&) {
    }
    throw ContentError(where, "'" + word + "' is not a number");
}

}  // namespace

std::vector<SourceLine> readSourceLines(const std::filesystem::path& file) {
    // Binary mode leaves any carriage return on the line, but the word split below treats it as
    // whitespace.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file.string(), "cannot be read");
    std::vector<SourceLine> lines;
    std::string line;
    // Numbering counts every line, including blank and comment-only lines that are dropped, so
    // reported numbers match the file.
    for (int number = 1; std::getline(in, line); ++number) {
        // A hash anywhere starts a comment to the end of the line.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        SourceLine parsed{number, {}};
        for (std::string word; words >> word;)
            parsed.words.push_back(word);
        if (!parsed.words.empty()) lines.push_back(std::move(parsed));
    }
    return lines;
}

BodyParams readBodyParams(const std::filesystem::path& file) {
    BodyParams b;
    b.name = file.stem().string();
    // Keys that take a single number write straight through these pointers into b; a key given
    // twice keeps its last value.
    const std::map<std::string, double*> numbers = {
        {"tulow", &b.trunk},
        {"glebokoscKlatki", &b.chestDepth},
        {"szerokoscKlatki", &b.chestWidth},
        {"talia", &b.waist},
        {"zad", &b.croup},
        {"grubySzyi", &b.neckThickness},
        {"glowa", &b.headLength},
        {"czaszka", &b.skullWidth},
        {"stop", &b.stop},
        {"fafle", &b.flews},
        {"oczy", &b.eyeRadius},
        {"nos", &b.noseRadius},
        {"lapy", &b.paw},
        {"futro", &b.coat},
        {"grzywa", &b.ruff},
        {"pioropusz", &b.plume},
        {"fredzle", &b.feathering},
        {"skala", &b.scale},
    };
    for (const SourceLine& line : readSourceLines(file)) {
        const std::string where = file.string() + ":" + std::to_string(line.number);
        // readSourceLines drops lines without words, so the first word always exists.
        const std::string& key = line.words[0];
        // count is the number of values after the key, so words must hold count + 1 entries.
        auto expect = [&](size_t count) {
            if (line.words.size() != count + 1)
                throw ContentError(where, key + " takes " + std::to_string(count) + " value(s)");
        };
        if (auto it = numbers.find(key); it != numbers.end()) {
            expect(1);
            *it->second = number(line.words[1], where);
        } else if (key == "szyja") {
            expect(2);
            b.neckLength = number(line.words[1], where);
            b.neckAngle = number(line.words[2], where);
        } else if (key == "kufa") {
            expect(3);
            b.muzzleShare = number(line.words[1], where);
            b.muzzleWidth = number(line.words[2], where);
            b.muzzleDepth = number(line.words[3], where);
        } else if (key == "nogi") {
            expect(2);
            b.legUpper = number(line.words[1], where);
            b.legLower = number(line.words[2], where);
        } else if (key == "uszy") {
            // Type, length, width and, for standing ears, how far they lean out (degrees).
            if (line.words.size() != 4 && line.words.size() != 5)
                throw ContentError(where, key + " takes 3 or 4 values");
            const std::string& type = line.words[1];
            if (type == "stojace")
                b.ears = EarType::Pricked;
            else if (type == "wiszace")
                b.ears = EarType::Drop;
            else if (type == "zalamane")
                b.ears = EarType::Folded;
            else if (type == "nietoperze")
                b.ears = EarType::Bat;
            else
                throw ContentError(where, "ear type '" + type + "' (stojace, wiszace, zalamane, nietoperze)");
            b.earLength = number(line.words[2], where);
            b.earWidth = number(line.words[3], where);
            if (line.words.size() == 5) {
                b.earSpread = number(line.words[4], where);
                if (b.earSpread < 0 || b.earSpread > 80)
                    throw ContentError(where, "ear spread is 0 to 80 degrees");
            }
        } else if (key == "ogon") {
            expect(3);
            const std::string& type = line.words[1];
            if (type == "opuszczony")
                b.tail = TailType::Hanging;
            else if (type == "szabla")
                b.tail = TailType::Sabre;
            else if (type == "zakrecony")
                b.tail = TailType::Curled;
            else if (type == "kikut")
                b.tail = TailType::Docked;
            else
                throw ContentError(where, "tail type '" + type + "' (opuszczony, szabla, zakrecony, kikut)");
            b.tailLength = number(line.words[2], where);
            b.tailThickness = number(line.words[3], where);
        } else {
            throw ContentError(where, "unknown key '" + key + "'");
        }
    }
    // Checked once after all lines, so it applies whether a value came from the file or from the
    // BodyParams defaults; the other fields are not range-checked here.
    if (b.trunk <= 0.3 || b.chestDepth <= 0.1 || b.chestDepth >= 0.9 || b.headLength <= 0.1 || b.scale <= 0)
        throw ContentError(file.string(), "proportions out of range");
    return b;
}

}  // namespace content::dog
