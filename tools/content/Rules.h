#pragma once
#include <string>
#include <string_view>

#include "Build.h"

namespace content {

// One kind of content: looks at the sources and adds the jobs that turn them into game files.
struct Rule {
    std::string_view name;
    void (*plan)(Plan&);
};

// The rules in the order they plan; a rule that claims a source hides it from later rules.
const std::vector<Rule>& contentRules();

void planFonts(Plan& plan);
void planFrames(Plan& plan);
void planGenerators(Plan& plan);
void planSvgImages(Plan& plan);
void planTextAndData(Plan& plan);
void planVerbatim(Plan& plan);

// Helpers shared by the rules.
std::string readFile(const fs::path& path);
bool endsWith(std::string_view text, std::string_view suffix);
bool startsWith(std::string_view text, std::string_view prefix);
// A rule file split into lines of whitespace-separated words; '#' starts a comment.
struct RuleLine {
    int number;
    std::vector<std::string> words;
};
std::vector<RuleLine> readRuleFile(const fs::path& path);
// Text as the game wants it: UTF-8 with a byte-order mark and LF line ends. Throws
// ContentError naming `file` and the line when the source is not valid UTF-8.
std::string gameText(const std::string& source, const std::string& file);

}  // namespace content
