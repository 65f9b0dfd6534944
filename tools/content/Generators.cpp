/*
 * Holds the table of generators, built once on first use, and turns it into build jobs. The inline
 * entries pass through withSounds and then withDogs. Each entry pairs an output with its inputs
 * and a function that makes the output's bytes. planGenerators resolves the inputs, claims the
 * relative ones, and adds one job for each wanted output whose inputs all exist.
 */
#include "Generators.h"

#include "DogGenerators.h"
#include "Rules.h"
#include "SoundGenerators.h"

namespace content {

const std::vector<Generator>& generators() {
    static const std::vector<Generator> table = withDogs(withSounds({
        // The title is SVG text in Comfortaa: without the font fontconfig would quietly
        // substitute another, so the font is an input and its absence an error.
        {"gfx/gui/loading/img.jpg",
         {"gfx/gui/loading/img.svg", "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"},
         asJpeg(paintLoadingScreen)},
    }));
    return table;
}

// Both adapters capture the painter by value and differ only in the encoder applied to its raster.
std::function<std::string(const std::vector<fs::path>&)> asPng(Painter paint) {
    return [paint](const std::vector<fs::path>& inputs) { return gamePng(paint(inputs)); };
}

std::function<std::string(const std::vector<fs::path>&)> asJpeg(Painter paint) {
    return [paint](const std::vector<fs::path>& inputs) { return encodeJpeg(paint(inputs)); };
}

void planGenerators(Plan& plan) {
    for (const Generator& generator : generators()) {
        std::vector<fs::path> inputs;
        bool present = true;
        // Relative inputs are claimed even when the output is not wanted, so no other rule picks
        // them up. Missing files are reported only for wanted outputs.
        const bool wanted = plan.wanted(generator.output);
        for (const std::string& input : generator.inputs) {
            const bool absolute = fs::path(input).is_absolute();
            inputs.push_back(absolute ? fs::path(input) : plan.source(input));
            if (!absolute) plan.claim(input);
            if (wanted && !fs::is_regular_file(inputs.back())) {
                plan.error(inputs.back().string() + ": missing; " + generator.output + " is made from it" +
                           (absolute ? " (install the Debian package that ships it; see scripts/deps)" : ""));
                present = false;
            }
        }
        if (!present || !wanted) continue;
        // The table is a static that is never changed, so a pointer into it stays valid when the
        // job runs later.
        const Generator* g = &generator;
        plan.add({{generator.output}, inputs, [g, inputs](Outputs& out) {
                      out.write(g->output, g->make(inputs));
                  }});
    }
}

}  // namespace content
