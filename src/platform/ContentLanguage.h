#pragma once
#include <string>

// The language the content is read in. Content that differs between languages
// has a twin with the language's code after the first folder of its path
// ("txt/main.txt" has "txt/en/main.txt"); what has no twin is the same in every
// language. The base language, the one of the untranslated files, is "pl".

void SetContentLanguage(const std::string& code);
const std::string& ContentLanguage();

// The path to read for `path` in the current language: its twin when the
// language is not the base one, the path is relative to the content root, and
// the twin exists as a file; otherwise `path` itself.
std::string LocalizedPath(const std::string& path);

// "pl" when a locale name such as the value of LANG ("pl_PL.UTF-8") is Polish,
// otherwise "en".
std::string LanguageOfLocale(const std::string& locale);
