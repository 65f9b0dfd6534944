#pragma once
#include <memory>
#include <string>
#include <vector>

// Text tables: one text per line, addressed by line number from 1.
class TTxtFile {
  public:
    std::vector<std::string> txt;  // the lines in file order
    // False when the file could not be read (the table then has no lines).
    bool loaded = false;

    int lines() const { return static_cast<int>(txt.size()); }
};

// Lines end at each line feed (a carriage return stays at the end of its line);
// a final line without a line feed counts when it is not empty. A file that
// cannot be read gives a table with no lines and loaded false.
// The table is read in the content language (its twin when there is one), or,
// with `localized` false, exactly the file named.
std::shared_ptr<TTxtFile> loadTxtFile(const std::string& path, bool localized = true);

// Splits an already loaded text by the same rule.
std::vector<std::string> splitTxtLines(const std::string& text);

// Line n counted from 1; "(BEYOND TEXT ARRAY LENGTH!)" for 0, negative numbers,
// numbers beyond lines() and a null table.
std::string txtLine(const std::shared_ptr<TTxtFile>& file, int n);
