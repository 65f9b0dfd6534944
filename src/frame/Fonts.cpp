/*
 * Defines the nineteen font globals and fills them from a fixed table of file and pixel size, each
 * through LoadImageFont with smoothing on. A font that fails to load shows a message and stays
 * empty, and loading goes on with the rest.
 */
#include "frame/Fonts.h"

#include "platform/Notify.h"

FontRef aklatan12, aklatan14, aklatan24, aklatan30, aklatan36, aklatan18, aklatan20, aklatan42;
FontRef bluehigh18, bluehigh10a, bluehigh10b, bluehigh12a, bluehigh10c, bluehigh30, bluehigh12b, bluehigh10d,
    bluehigh12c, bluehigh20, bluehigh14;

void loadFonts() {
    struct Entry {
        FontRef* font;
        const char* file;
        int size;
    };
    // Equal sizes of one file are still separate objects.
    const Entry table[] = {
        {&aklatan12, "fonts/aklatan.ttf", 12},    {&aklatan14, "fonts/aklatan.ttf", 14},
        {&aklatan24, "fonts/aklatan.ttf", 24},    {&aklatan30, "fonts/aklatan.ttf", 30},
        {&aklatan36, "fonts/aklatan.ttf", 36},    {&aklatan18, "fonts/aklatan.ttf", 18},
        {&aklatan20, "fonts/aklatan.ttf", 20},    {&aklatan42, "fonts/aklatan.ttf", 42},
        {&bluehigh18, "fonts/bluehigh.ttf", 18},  {&bluehigh10a, "fonts/bluehigh.ttf", 10},
        {&bluehigh10b, "fonts/bluehigh.ttf", 10}, {&bluehigh12a, "fonts/bluehigh.ttf", 12},
        {&bluehigh10c, "fonts/bluehigh.ttf", 10}, {&bluehigh30, "fonts/bluehigh.ttf", 30},
        {&bluehigh12b, "fonts/bluehigh.ttf", 12}, {&bluehigh10d, "fonts/bluehigh.ttf", 10},
        {&bluehigh12c, "fonts/bluehigh.ttf", 12}, {&bluehigh20, "fonts/bluehigh.ttf", 20},
        {&bluehigh14, "fonts/bluehigh.ttf", 14},
    };
    // Every entry is tried even after a failure, so a missing file is reported once for each entry
    // that uses it: a missing bluehigh.ttf gives eleven messages.
    for (const Entry& e : table) {
        *e.font = LoadImageFont(e.file, e.size, true);
        if (!*e.font) Notify(std::string("Couldn't load font file: ") + e.file);
    }
}
