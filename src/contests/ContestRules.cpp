/*
 * Holds the rules shared by all contests. These are ranking by score, a fixed prize table by place
 * and level, trophy names by contest, and how a place changes the permitted level of a contest
 * kind. It also draws a results line centred with a shadow.
 */
#include "contests/ContestRules.h"

#include "gui/Paragraph.h"
#include "platform/Graphics.h"

#include "platform/Text.h"

int contestPlace(int score, const std::vector<int>& opponents) {
    // Each opponent scoring the same or more pushes the dog down one place. A score of 50 against
    // {60, 50, 40} gives place 3.
    if (score == 0) score = 1;
    int place = 1;
    for (int s : opponents)
        if (s >= score) ++place;
    return place;
}

int contestPrize(int place, int level) {
    // The rows are places 1 to 3 and the columns are levels 0 to 3. For example, second place at
    // level 1 pays 300.
    static const int prizes[3][4] = {{250, 400, 700, 1500}, {180, 300, 500, 1000}, {120, 250, 400, 700}};
    if (place < 1 || place > 3 || level < 0 || level > 3) return 0;
    return prizes[place - 1][level];
}

std::string contestTrophy(const std::string& contestName) {
    const std::string name = Upper(contestName);
    if (name == "KONKURSPIEKNOSCI") return "wstega";
    if (name == "KONKURSPOSLUSZENSTWA") return "kokarda";
    if (name == "KONKURSAGILITY") return "statuetka";
    return "";
}

int applyContestPlace(int place, int kind, int level, std::array<int, 3>& permittedLevels) {
    if (place < 1 || place > 3 || kind < 0 || kind > 2) return 0;
    // A win changes nothing here. It returns 2 below level 3, and 0 at the top level.
    if (place == 1) return level < 3 ? 2 : 0;
    if (level <= 0) return 0;
    // Second or third place at level 2 sets the kind's permitted level to 1. At level 0 nothing is
    // lowered.
    permittedLevels[static_cast<std::size_t>(kind)] = level - 1;
    return 3;
}

void drawResultLine(const std::string& text, int y, int r, int g, int b) {
    // The line is centred on x 400 by its width in the current font. The shadow is drawn at half
    // alpha.
    const int x = 400 - TextWidth(text) / 2;
    SetAlpha(0.5f);
    SetColor(0, 0, 0);
    DrawText(text, static_cast<float>(x + 2), static_cast<float>(y + 2));
    SetAlpha(1);
    drawOutlinedText(text, static_cast<float>(x), static_cast<float>(y), r, g, b);
}
