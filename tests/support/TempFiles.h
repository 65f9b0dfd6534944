#pragma once
// Scratch folders and whole-file reads and writes for tests.
#include <string>

// A fresh, empty folder of that name under the test scratch folder.
std::string freshDir(const std::string& name);
// A fresh, empty folder named `prefix` + the running test's suite and name.
std::string scratchDir(const std::string& prefix);
// The whole file, empty when it cannot be read.
std::string readFile(const std::string& path);
// Writes the bytes, creating the folders above the file.
void writeFile(const std::string& path, const std::string& bytes);
