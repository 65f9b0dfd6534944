/*
 * Builds the generators that make the game's sound files: one 16-bit WAV for each sound of each
 * recipe family, and one stereo file for each music piece. Each generator pairs an output path
 * with its input files and a function that takes those inputs' paths, in list order, reads them
 * into a sound bank and encodes the result. Families with shared voices list the shared recipe
 * file before their own.
 */
#include "SoundGenerators.h"

#include <fstream>
#include <sstream>

#include "AudioFiles.h"
#include "ContentError.h"
#include "Rules.h"
#include "Score.h"
#include "SoundRecipe.h"

namespace content {

namespace {

// The file name without folder or extension: "sfx/music/menu.ogg" gives "menu". It names the sound
// to render and the score to read.
std::string stemOf(const std::string& path) {
    return fs::path(path).stem().string();
}

// A sound of a recipe bank, named like the file, as 16-bit WAV. The bank is read from
// every input in order (shared voices first).
Generator recipeSound(const std::string& output, std::vector<std::string> recipes) {
    const std::string name = stemOf(output);
    // All inputs go into one bank, so a name defined in both the shared file and the family file
    // makes the second read throw. The sample rate comes from the sound's own definition.
    return {output, std::move(recipes), [name](const std::vector<fs::path>& inputs) {
                sound::Bank bank;
                for (const fs::path& input : inputs)
                    bank.read(input);
                const synth::Buffer samples = bank.render(name);
                return sound::encodeWav({&samples}, bank.rateOf(name));
            }};
}

// A piece of music: its score played by the shared instruments, as stereo OGG or WAV.
Generator musicPiece(const std::string& output) {
    const std::string score = "sfx/music/" + stemOf(output) + ".score";
    // Only the extension picks the encoder: ".ogg" gives OGG at the piece's quality, and anything
    // else gives WAV, as for "konkurs.wav".
    const bool ogg = endsWith(output, ".ogg");
    // The lambda reads its inputs by position, so this list must keep the score first and the
    // instrument file second.
    return {output, {score, "sfx/music/instrumenty.sfx"}, [ogg](const std::vector<fs::path>& inputs) {
                sound::Bank instruments;
                instruments.read(inputs[1]);
                const sound::Music music =
                    sound::renderScore(readFile(inputs[0]), inputs[0].string(), instruments);
                const std::vector<const synth::Buffer*> channels = {&music.left, &music.right};
                return ogg ? sound::encodeOgg(channels, music.rate, static_cast<float>(music.quality))
                           : sound::encodeWav(channels, music.rate);
            }};
}

struct Family {
    const char* folder;  // output folder under sfx/
    const char* recipe;  // its recipe file under content/sfx/
    const char* shared;  // voices shared with other families, or null
    std::vector<const char*> sounds;
};

// The families that share a folder use different sound names, so their output paths stay distinct.
// Each dog size lists the same names under its own folder, rendered from its own recipe on top of
// the shared voices.
const Family kFamilies[] = {
    {"sfx/dzwieki/",
     "sfx/dzwieki/interfejs.sfx",
     nullptr,
     {"camera_click", "click", "click1", "cling", "page_turn1"}},
    {"sfx/dzwieki/", "sfx/dzwieki/zdarzenia.sfx", nullptr, {"drzwi", "kasa", "oklaski"}},
    {"sfx/dzwieki/", "sfx/dzwieki/petle.sfx", nullptr, {"shower_3", "pies_pije"}},
    {"sfx/psy/maly/",
     "sfx/psy/maly.sfx",
     "sfx/psy/wspolne.sfx",
     {"szczekanie1", "szczekanie2", "szczekanie3", "bieg_po_zabawke"}},
    {"sfx/psy/sredni/",
     "sfx/psy/sredni.sfx",
     "sfx/psy/wspolne.sfx",
     {"szczekanie1", "szczekanie2", "szczekanie3", "bieg_po_zabawke"}},
    {"sfx/psy/duzy/",
     "sfx/psy/duzy.sfx",
     "sfx/psy/wspolne.sfx",
     {"szczekanie1", "szczekanie2", "szczekanie3", "bieg_po_zabawke"}},
    {"sfx/otoczenie/dom/",
     "sfx/otoczenie/dom.sfx",
     "sfx/otoczenie/wspolne.sfx",
     {"zegar", "okno", "ulica", "cisza"}},
    {"sfx/otoczenie/ogrod/",
     "sfx/otoczenie/ogrod.sfx",
     "sfx/otoczenie/wspolne.sfx",
     {"ptaki", "dzwonki", "liscie", "pszczola"}},
    {"sfx/otoczenie/laka/",
     "sfx/otoczenie/laka.sfx",
     "sfx/otoczenie/wspolne.sfx",
     {"trawa", "swierszcze", "skowronek", "kukulka"}},
    {"sfx/otoczenie/park/",
     "sfx/otoczenie/park.sfx",
     "sfx/otoczenie/wspolne.sfx",
     {"ptaki", "golebie", "pies", "miasto"}},
    {"sfx/otoczenie/jezioro/",
     "sfx/otoczenie/jezioro.sfx",
     "sfx/otoczenie/wspolne.sfx",
     {"fale", "kaczki", "zaby", "trzciny"}},
};

}  // namespace

std::vector<Generator> soundGenerators() {
    std::vector<Generator> all;
    for (const Family& family : kFamilies) {
        for (const char* sound : family.sounds) {
            std::vector<std::string> recipes;
            // The shared file goes first, which is the order the recipe lambda reads its inputs
            // in. Families without one get only their own recipe.
            if (family.shared) recipes.push_back(family.shared);
            recipes.push_back(family.recipe);
            all.push_back(recipeSound(std::string(family.folder) + sound + ".wav", std::move(recipes)));
        }
    }
    // The stem of each piece names its score, so "sfx/music/house.ogg" is made from
    // "sfx/music/house.score".
    for (const char* piece : {"sfx/music/menu.ogg", "sfx/music/outside.ogg", "sfx/music/house.ogg",
                              "sfx/music/beauty.ogg", "sfx/music/konkurs.wav", "sfx/music/agility.ogg"})
        all.push_back(musicPiece(piece));
    return all;
}

// The sounds follow every existing entry, recipe families first and then music.
std::vector<Generator> withSounds(std::vector<Generator> table) {
    for (Generator& generator : soundGenerators())
        table.push_back(std::move(generator));
    return table;
}

}  // namespace content
