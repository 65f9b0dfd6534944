#pragma once
#include <memory>
#include <string>
#include <vector>

// Definition files: a tree of named groups in braces holding `key = value`
// entries, read whole and then queried by paths such as "save::dog::rasa"
// (group names and the key joined by "::", letter case ignored) and a value index.

// One `key = value` line.
class TCfgEntry {
  public:
    std::string _id;                  // the key, trimmed
    std::vector<std::string> _value;  // the values in file order
    int _type = 0;                    // 0 text, 1 number

    // The entry as one line of the diagnostic dump: key = values joined by ", ",
    // texts in double quotes, numbers without their leading blanks.
    std::string toTxt() const;
};

// One braced group.
class TCfgGroup {
  public:
    std::string _id;  // the name, trimmed; "MAINGROUP" for a file's root
    // While parsing: bytes of the group's text consumed up to and including its
    // closing brace (all of it when the text ends first).
    std::size_t _pos = 0;
    std::vector<std::shared_ptr<TCfgGroup>> _listaGrup;
    std::vector<std::shared_ptr<TCfgEntry>> _listaWpisow;

    // Writes the group to the log, each line preceded by indent.
    void showGroup(const std::string& indent) const;
    // First nested group / entry of that name (letter case ignored), or null.
    std::shared_ptr<TCfgGroup> getGroup(const std::string& name) const;
    std::shared_ptr<TCfgEntry> getEntry(const std::string& name) const;
};

class TCfgFile {
  public:
    // Groups nested deeper than this are refused (the file gets no tree).
    static constexpr int kMaxDepth = 256;

    std::shared_ptr<TCfgGroup> _grupa;  // the root; null until a successful load
    std::string _path;
    std::string _txt;

    // Reads the file at path (byte-order marks select the text encoding); a
    // missing file is logged and leaves the object without a tree.
    void Load(const std::string& path);
    // Parses text already in memory as if it were the file at path.
    void LoadFromText(const std::string& text, const std::string& path);
    // Counts braces outside double quotes; logs and fails when they differ.
    bool checkGroups();
    // Appends a line break after a final "}", then checkGroups().
    bool checkTxt();
    // Parses one group from the start of text (just after its opening brace).
    // Null when the groups nest deeper than kMaxDepth (logged).
    std::shared_ptr<TCfgGroup> readAll(const std::string& text, const std::string& name);
    std::string myTrim(const std::string& text) const;
    std::shared_ptr<TCfgEntry> readEntry(const std::string& line) const;

    // Value number index (0-based) of the entry named by path. A path that names
    // nothing (no tree, missing group or entry, index beyond the values) gives ""
    // and 0.0 with one log line naming the path.
    std::string getString(const std::string& path, int index = 0);
    float getFloat(const std::string& path, int index = 0);
    // Walks from the root through all but the last part; null when a group is missing.
    std::shared_ptr<TCfgGroup> getGroup(const std::vector<std::string>& parts) const;
    void printAll() const;
    // Logs "Napotkano problem : " + text.
    void errorMsg(const std::string& text) const;

    // Whether the last load produced a tree.
    bool loaded() const { return _grupa != nullptr; }

  private:
    std::shared_ptr<TCfgGroup> _readGroup(const std::string& text, std::size_t start, const std::string& name,
                                          int depth, bool& tooDeep);
    const std::string* _lookup(const std::string& path, int index);
};

std::shared_ptr<TCfgFile> loadCfgFile(const std::string& path);
