// The texts of the new-dog and saved-dog screens as the game folder holds them: a
// dog's name is put into a sentence only where Polish leaves it undeclined, so
// every name reads right.
#include <gtest/gtest.h>

#include <string>

#include "support/ContentChecks.h"

namespace {

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// What may stand right before a name: "o imieniu" keeps it in the nominative.
const std::string kBeforeName = "o imieniu ";

TEST(NewDogTexts, NamesFollowWordsThatLeaveThemUndeclined) {
    const struct {
        const char* table;
        int line;
    } withName[] = {
        {"txt/wyborPsa.txt", 1}, {"txt/wyborPsa.txt", 2}, {"txt/wyborPsa.txt", 3}, {"txt/wyborPsa.txt", 4}};
    for (const auto& c : withName) {
        const std::string text = line(c.table, c.line);
        SCOPED_TRACE(std::string(c.table) + " " + std::to_string(c.line) + ": " + text);
        const auto at = text.find("#IMIE#");
        ASSERT_NE(at, std::string::npos);
        EXPECT_TRUE(endsWith(text.substr(0, at), kBeforeName));
    }
    // The delete question is this line, a space, the name and "?".
    EXPECT_TRUE(endsWith(line("txt/popUpTxt.txt", 8), " o imieniu"));
}

TEST(NewDogTexts, EveryLineTheScreensShowIsThereAndClean) {
    const struct {
        const char* table;
        int from, to;
    } ranges[] = {{"txt/nowaGra.txt", 1, 9}, {"txt/wyborPsa.txt", 1, 5}, {"txt/wyborPsa.txt", 7, 8}};
    for (const auto& r : ranges)
        for (int n = r.from; n <= r.to; ++n) {
            SCOPED_TRACE(std::string(r.table) + " " + std::to_string(n));
            expectClean(line(r.table, n));
        }
    const std::string row = line("txt/wyborPsa.txt", 7);
    EXPECT_NE(row.find("#RASA#"), std::string::npos) << row;
    EXPECT_NE(row.find("#DZIEN#"), std::string::npos) << row;
}

}  // namespace
