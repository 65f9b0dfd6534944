#pragma once
// The rules every contest shares: ranking against the opponents, prize money,
// and the trophy of each contest.
#include <array>
#include <string>
#include <vector>

// The place (from 1) of the dog's score among the opponents' scores: entries
// rank by falling score, an opponent before the dog on equal scores; a dog's
// score of 0 enters as 1.
int contestPlace(int score, const std::vector<int>& opponents);
// The prize money of a place (1 to 3) at a contest level (0 to 3); 0 otherwise.
int contestPrize(int place, int level);
// The trophy handed over for a first place: "wstega" for "konkursPieknosci",
// "kokarda" for "konkursPosluszenstwa", "statuetka" for "konkursAgility"
// (any letter case); "" for another name.
std::string contestTrophy(const std::string& contestName);

// What a place changes after a contest of that kind (0 to 2) and level: the
// prize (0 below third place), and the permitted level of the kind, which a
// win has raised already with the results. Returns the pop-up message to show:
// 2 when a win opened a higher level, 3 when a second or third place lowered
// the permitted level, 0 otherwise.
int applyContestPlace(int place, int kind, int level, std::array<int, 3>& permittedLevels);

// A line of a results window centred at y in the colour, outlined black, over a
// black shadow two pixels down-right, in the current font.
void drawResultLine(const std::string& text, int y, int r, int g, int b);
