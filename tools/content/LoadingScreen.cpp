// The start-up progress screen: the painted scene from SVG, with pollen drifting in the light,
// paper grain and a soft vignette added by code. The band where the game draws the thirty
// progress marks (centres x 100..680 at y 365) is kept calm.
#include "Generators.h"
#include "Procedural.h"

namespace content {

Raster paintLoadingScreen(const std::vector<fs::path>& inputs) {
    Raster scene = renderSvg(inputs.at(0));
    const Rect band{72, 340, 656, 50};
    cairo_surface_t* surface = toCairo(scene);
    cairo_t* cr = cairo_create(surface);
    // Pollen in the warm light of the sky and over the meadow.
    paintMotes(cr, 11, 14, {20, 120, 520, 200}, band, 1.0, 0.93, 0.62);
    paintMotes(cr, 23, 7, {20, 400, 760, 170}, band, 1.0, 0.88, 0.55);
    cairo_destroy(cr);
    scene = fromCairo(surface);
    cairo_surface_destroy(surface);
    addVignette(scene, 0.22);
    addPaperGrain(scene, 5, 7.0, band);
    return scene;
}

}  // namespace content
