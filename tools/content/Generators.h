#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Build.h"
#include "Raster.h"

namespace content {

// A game file made by code. Inputs are files relative to the content folder (claimed, so no
// other rule converts them) or absolute paths (for example a system font); the file is
// rebuilt when any of them changes. `make` gets the inputs as absolute paths, in order, and
// returns the bytes of the output.
struct Generator {
    std::string output;
    std::vector<std::string> inputs;
    std::function<std::string(const std::vector<fs::path>& inputs)> make;
};

// Every registered generator. Adding one is a function and a line in this table.
const std::vector<Generator>& generators();

// Adapters for generators that paint a picture.
using Painter = Raster (*)(const std::vector<fs::path>& inputs);
std::function<std::string(const std::vector<fs::path>&)> asPng(Painter paint);
std::function<std::string(const std::vector<fs::path>&)> asJpeg(Painter paint);

// Painters.
Raster paintLoadingScreen(const std::vector<fs::path>& inputs);

}  // namespace content
