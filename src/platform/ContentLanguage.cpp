/*
 * Holds the current content language in one function-local string and maps content paths to their
 * per-language twins. It falls back to the given path whenever the base language is set or no twin
 * file exists.
 */
#include "platform/ContentLanguage.h"

#include "platform/Files.h"

namespace {
constexpr const char* kBaseLanguage = "pl";

std::string& current() {
    static std::string code = kBaseLanguage;
    return code;
}
}  // namespace

void SetContentLanguage(const std::string& code) {
    // An empty code resets to the base language, so current() is never empty.
    current() = code.empty() ? kBaseLanguage : code;
}

const std::string& ContentLanguage() {
    return current();
}

std::string LocalizedPath(const std::string& path) {
    const std::string& code = current();
    if (code == kBaseLanguage || path.empty() || path.front() == '/') return path;
    const std::size_t slash = path.find('/');
    // Only files inside a content folder have twins; ".." never leaves the root
    // by way of a twin's name.
    if (slash == std::string::npos || slash == 0 || path.compare(0, slash, "..") == 0) return path;
    // For "txt/main.txt" with code "en", slash is 3, giving "txt/" + "en" + "/main.txt".
    const std::string twin = path.substr(0, slash + 1) + code + path.substr(slash);
    return FileType(twin) == 1 ? twin : path;
}

std::string LanguageOfLocale(const std::string& locale) {
    return locale.size() >= 2 && (locale[0] == 'p' || locale[0] == 'P') &&
                   (locale[1] == 'l' || locale[1] == 'L')
               ? "pl"
               : "en";
}
