#pragma once
#include <string>
#include <vector>

// Composes definition-file text (read back by TCfgFile): groups as
// `name {` ... `}` with tab indentation, entries as `key = value` lines.
//
// Everything is written in call order. The reader accepts entries after nested
// groups, but by convention callers write a group's entries before its nested
// groups.
//
// Keys, group names and text values are cleaned so the file always reads back:
// a double quote becomes "'", "{" becomes "(", "}" becomes ")", "=" becomes "-",
// CR and LF become blanks, and characters below 33 are trimmed from both ends.
// Non-finite floats are written as 0. A list with no values writes an entry with
// no value (it reads back with none).
class TCfgWriter {
  public:
    // indent + name + " {" + lineEnd, then a line break; entries after it are
    // indented one tab more.
    void openGroup(const std::string& name, const std::string& lineEnd = "");
    // "}" + lineEnd and a line break, at the group's own indentation or, with
    // innerIndent, at the indentation of its entries.
    void closeGroup(const std::string& lineEnd = "", bool innerIndent = false);

    void entry(const std::string& key, int value);
    void entry(const std::string& key, long long value);
    void entry(const std::string& key, float value);
    // Quoted text.
    void entry(const std::string& key, const std::string& text);
    void entry(const std::string& key, const char* text) { entry(key, std::string(text)); }
    void entry(const std::string& key, const std::vector<int>& values);
    void entry(const std::string& key, const std::vector<float>& values);
    void entry(const std::string& key, const std::vector<std::string>& texts);

    // text and a line break, exactly as given (for a file's own spacing).
    void rawLine(const std::string& text);

    // How deep the writer is inside groups (0 at the top).
    int depth() const { return _depth; }
    const std::string& str() const { return _out; }

    // The cleaning applied to keys, names and texts.
    static std::string cleanText(const std::string& text);

  private:
    void _entryLine(const std::string& key, const std::string& valueText);
    std::string _indent(int depth) const { return std::string(static_cast<std::size_t>(depth), '\t'); }

    std::string _out;
    int _depth = 0;
};
