/*
 * Builds the dog content generators. Each Generator pairs an output game file with the source
 * files it reads and a function that turns those inputs, passed in the listed order, into the
 * file's contents. Every body type yields a plain and a tricks model file, every breed yields a
 * coat texture painted on its body, and the shadow, toy and brush outputs read no inputs. withDogs
 * appends all of these to an existing table.
 */
#include "DogGenerators.h"

#include "CoatTexture.h"
#include "ContentError.h"
#include "DogModel.h"
#include "Props.h"
#include "Rules.h"

namespace content {

namespace {

// Feeds both the animation data file and every model file, so one edit here affects them all.
const char* const kAnimations = "dogs/animacje.txt";

// Body types: content/dogs/ciala/<name>.txt -> gfx/3d/psy/<name>.b3d and <name>_sztuczki.b3d.
const char* const kBodies[] = {"toy",      "yorkshire", "szpic",     "maly",    "terier", "sredni",
                               "owczarek", "husky",     "retriever", "olbrzym", "jamnik"};

// Breeds: content/dogs/masci/<id>.txt (the coat) painted on their body -> gfx/psy/<id>.png.
struct Breed {
    const char* id;
    const char* body;
};
// The body named here must match the body the coat file declares, or the coat generator throws.
const Breed kBreeds[] = {
    {"chihuahua", "toy"},       {"yorkshire", "yorkshire"}, {"szpic", "szpic"},
    {"buldog", "maly"},         {"jackrussell", "terier"},  {"beagle", "sredni"},
    {"cocker", "sredni"},       {"owczarek", "owczarek"},   {"husky", "husky"},
    {"labrador", "retriever"},  {"golden", "retriever"},    {"dalmatynczyk", "retriever"},
    {"podhalanski", "olbrzym"}, {"bernardyn", "olbrzym"},   {"jamnik", "jamnik"},
};

// 32-bit FNV-1a hash of the breed id, giving each breed a fixed seed so its coat paints the same
// on every run; unsigned overflow wraps modulo 2^32.
std::uint32_t seedOf(const std::string& text) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text)
        h = (h ^ c) * 16777619u;
    return h;
}

Generator coatTexture(const Breed& breed) {
    const std::string id = breed.id, body = breed.body;
    return {"gfx/psy/" + id + ".png",
            {"dogs/masci/" + id + ".txt", "dogs/ciala/" + body + ".txt"},
            [id, body](const std::vector<fs::path>& in) {
                // in[0] is the coat file and in[1] the body file, in the order of the input list
                // above.
                const dog::CoatParams coat = dog::readCoatParams(in[0]);
                if (coat.body != body)
                    throw ContentError(in[0].string(), "the coat is for body '" + coat.body +
                                                           "', the breed table says '" + body + "'");
                return gamePng(dog::paintCoat(dog::dogBody(in[1]), coat, seedOf(id)));
            }};
}

Generator modelFile(const std::string& body, bool tricks) {
    // For example, body "husky" with tricks set gives gfx/3d/psy/husky_sztuczki.b3d, and without
    // it gives gfx/3d/psy/husky.b3d.
    const std::string output = "gfx/3d/psy/" + body + (tricks ? "_sztuczki.b3d" : ".b3d");
    return {output, {"dogs/ciala/" + body + ".txt", kAnimations}, [tricks](const std::vector<fs::path>& in) {
                const dog::DogBody& b = dog::dogBody(in[0]);
                return dog::dogModelFile(b, dog::dogAnimations(in[0], in[1]), tricks);
            }};
}

}  // namespace

std::vector<Generator> dogGenerators() {
    std::vector<Generator> all;
    all.push_back({"data/animacje.dat", {kAnimations}, [](const std::vector<fs::path>& in) {
                       return gameText(
                           dog::animationDataFile(dog::layoutAnimations(dog::readAnimationList(in[0]))),
                           in[0].string());
                   }});
    for (const char* body : kBodies) {
        all.push_back(modelFile(body, false));
        all.push_back(modelFile(body, true));
    }
    for (const Breed& breed : kBreeds)
        all.push_back(coatTexture(breed));
    // The shadow, the toys (around the dogs' carry point) and the brush.
    auto fixed = [](std::string (*make)()) {
        // Adapts a no-argument maker to the generator signature; the input list is empty and
        // ignored.
        return [make](const std::vector<fs::path>&) { return make(); };
    };
    auto toy = [](const char* kind) {
        return [kind](const std::vector<fs::path>&) { return dog::toyModel(kind); };
    };
    all.push_back({"gfx/3d/cien.b3d", {}, fixed(dog::shadowModel)});
    all.push_back(
        {"gfx/cien.png", {}, [](const std::vector<fs::path>&) { return gamePng(dog::shadowTexture()); }});
    all.push_back({"gfx/3d/pilka_gum.b3d", {}, toy("pilka")});
    all.push_back({"gfx/3d/pilka_gum.png", {}, [](const std::vector<fs::path>&) {
                       return gamePng(dog::toyBallTexture());
                   }});
    all.push_back({"gfx/3d/frisbee.b3d", {}, toy("frisbee")});
    all.push_back({"gfx/3d/kosc.b3d", {}, toy("kosc")});
    all.push_back({"gfx/3d/sznur.b3d", {}, toy("sznur")});
    all.push_back({"gfx/3d/szczota.b3d", {}, fixed(dog::brushModel)});
    return all;
}

// Takes the table by value, so the caller's table changes only if it was moved in; the existing
// entries keep their order ahead of the dog entries.
std::vector<Generator> withDogs(std::vector<Generator> table) {
    for (Generator& generator : dogGenerators())
        table.push_back(std::move(generator));
    return table;
}

}  // namespace content
