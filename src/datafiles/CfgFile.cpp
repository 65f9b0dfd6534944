/*
 * Reads the brace-grouped definition format into a tree of TCfgGroup and TCfgEntry objects and
 * answers path queries on it. Load reads the file and passes its text to LoadFromText, which keeps
 * the text and checks that its braces balance. Only then does it parse the text in one recursive
 * pass, _readGroup, into the root group, with readEntry splitting each line that holds an "=" into
 * a key and typed values. getString and getFloat go through _lookup, which splits the path at "::"
 * and walks the groups. Problems are logged through errorMsg and leave a null tree or an empty
 * value.
 */
#include "datafiles/CfgFile.h"

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Text.h"

std::string TCfgEntry::toTxt() const {
    std::string line = _id + " = ";
    for (std::size_t i = 0; i < _value.size(); ++i) {
        if (i > 0) line += ", ";
        if (_type == 1)
            line += Trim(_value[i]);
        else
            line += "\"" + _value[i] + "\"";
    }
    return line;
}

void TCfgGroup::showGroup(const std::string& indent) const {
    Log(indent + _id + " {");
    for (const auto& e : _listaWpisow)
        Log(indent + "\t" + e->toTxt());
    for (const auto& g : _listaGrup)
        g->showGroup(indent + "\t");
    Log(indent + "}");
}

std::shared_ptr<TCfgGroup> TCfgGroup::getGroup(const std::string& name) const {
    for (const auto& g : _listaGrup)
        if (EqualsNoCase(g->_id, name)) return g;
    return nullptr;
}

std::shared_ptr<TCfgEntry> TCfgGroup::getEntry(const std::string& name) const {
    for (const auto& e : _listaWpisow)
        if (EqualsNoCase(e->_id, name)) return e;
    return nullptr;
}

void TCfgFile::Load(const std::string& path) {
    _path = path;
    // The earlier tree and text are dropped first, so a failed load leaves loaded() false rather
    // than keeping the previous file.
    _txt.clear();
    _grupa.reset();
    bool ok = false;
    std::string text;
    // The text is read only when FileType gives 1 for the path; otherwise ok stays false and the
    // missing-file message is logged.
    if (FileType(path) == 1) text = LoadText(path, &ok);
    if (!ok) {
        errorMsg("Nie znaleziono pliku : " + path);
        return;
    }
    LoadFromText(text, path);
}

void TCfgFile::LoadFromText(const std::string& text, const std::string& path) {
    _path = path;
    _txt = text;
    _grupa.reset();
    // An unbalanced text or over-deep nesting leaves _grupa null.
    if (checkTxt()) _grupa = readAll(_txt, "MAINGROUP");
    if (path == "data/charakters.dat") printAll();
}

bool TCfgFile::checkGroups() {
    long opening = 0, closing = 0;
    bool inQuotes = false;
    for (char c : _txt) {
        // Quote marks toggle a flag, so braces inside quoted values are not counted; an odd number
        // of quotes leaves the rest of the text uncounted.
        if (c == '"')
            inQuotes = !inQuotes;
        else if (!inQuotes && c == '{')
            ++opening;
        else if (!inQuotes && c == '}')
            ++closing;
    }
    if (opening == closing) return true;
    errorMsg("Blad nawiasow klamrowych! \"{\" - " + IntToText(opening) + " \"}\" - " + IntToText(closing));
    return false;
}

bool TCfgFile::checkTxt() {
    if (EndsWith(_txt, "}")) _txt += "\n";
    return checkGroups();
}

std::shared_ptr<TCfgGroup> TCfgFile::readAll(const std::string& text, const std::string& name) {
    bool tooDeep = false;
    auto group = _readGroup(text, 0, name, 0, tooDeep);
    if (tooDeep) {
        errorMsg("Zbyt gleboko zagniezdzone grupy (ponad " + IntToText(kMaxDepth) + ") : " + _path);
        return nullptr;
    }
    return group;
}

// One pass over the group's characters; nested groups continue the same pass
// from their opening brace and hand back how far they got.
std::shared_ptr<TCfgGroup> TCfgFile::_readGroup(const std::string& text, std::size_t start,
                                                const std::string& name, int depth, bool& tooDeep) {
    if (depth > kMaxDepth) {
        tooDeep = true;
        return nullptr;
    }
    auto group = std::make_shared<TCfgGroup>();
    group->_id = name;
    std::string pending;
    bool hasEquals = false;
    std::size_t i = start;
    while (i < text.size()) {
        const char c = text[i];
        // The child reads from just after the brace, with the pending text as its name. pending
        // keeps text from earlier lines that had no "=", so "big\nbox {" names the group "bigbox".
        if (c == '{') {
            auto child = _readGroup(text, i + 1, myTrim(pending), depth + 1, tooDeep);
            if (!child) return nullptr;
            group->_listaGrup.push_back(child);
            // _pos counts the child's bytes through its closing brace, so i lands just past it.
            // For "g{a=1\n}", the brace at 1 opens a child from 2, whose "}" at 6 gives _pos 5,
            // and i becomes 7.
            i += 1 + child->_pos;
            pending.clear();
            hasEquals = false;
            continue;
        }
        // Text still pending here is discarded, so a group's last entry must end with a line break
        // before its "}".
        if (c == '}') {
            group->_pos = i + 1 - start;
            return group;
        }
        if (c == '\n') {
            // Without an "=" the line is not an entry: its text runs on into the next line.
            if (hasEquals) {
                group->_listaWpisow.push_back(readEntry(myTrim(pending)));
                pending.clear();
                hasEquals = false;
            }
        } else {
            if (c == '=') hasEquals = true;
            pending += c;
        }
        ++i;
    }
    // An entry on the text's last line without a final line break is not added.
    group->_pos = text.size() - start;
    return group;
}

std::string TCfgFile::myTrim(const std::string& text) const {
    return Trim(text);
}

std::shared_ptr<TCfgEntry> TCfgFile::readEntry(const std::string& line) const {
    auto entry = std::make_shared<TCfgEntry>();
    const std::size_t eq = line.find('=');
    // With no "=" at all, substr(0, npos) makes the whole line the key, and the entry gets no
    // values.
    entry->_id = Trim(line.substr(0, eq));
    // Only the text up to a second "=" is the value.
    std::string raw;
    if (eq != std::string::npos) {
        const std::size_t next = line.find('=', eq + 1);
        raw = line.substr(eq + 1, next == std::string::npos ? std::string::npos : next - eq - 1);
    }

    const std::string trimmed = Trim(raw);
    // The type follows only the first value's first character, so in a line such as x = 1, "a" the
    // entry is a number and its text piece keeps its quotes.
    entry->_type =
        !trimmed.empty() && ((trimmed[0] >= '0' && trimmed[0] <= '9') || trimmed[0] == '-') ? 1 : 0;

    // Split at commas outside double quotes; the quotes stay in the pieces.
    std::vector<std::string> pieces;
    std::string piece;
    bool inQuotes = false;
    for (char c : raw) {
        if (c == '"') inQuotes = !inQuotes;
        if (c == ',' && !inQuotes) {
            pieces.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.empty()) pieces.push_back(piece);

    if (entry->_type == 0) {
        // A text piece is a blank, a quote, the text and a closing quote.
        for (auto& p : pieces) {
            const std::size_t n = CharCount(p);
            // A piece of a blank, an opening quote, abc and a closing quote has six characters and
            // yields the three between the quotes; pieces shorter than three become empty.
            p = n < 3 ? std::string() : Mid(p, 2, static_cast<long>(n - 3));
        }
    }
    entry->_value = std::move(pieces);
    return entry;
}

const std::string* TCfgFile::_lookup(const std::string& path, int index) {
    const std::string* value = nullptr;
    if (_grupa) {
        const std::vector<std::string> parts = Split(path, "::");
        const auto group = getGroup(parts);
        const auto entry = group ? group->getEntry(parts.back()) : nullptr;
        // A negative or too large index counts as a miss, like a missing group or key.
        if (entry && index >= 0 && static_cast<std::size_t>(index) < entry->_value.size())
            value = &entry->_value[index];
    }
    if (!value) errorMsg("Nie znaleziono wartosci : " + path + " [" + IntToText(index) + "] w " + _path);
    return value;
}

std::string TCfgFile::getString(const std::string& path, int index) {
    const std::string* value = _lookup(path, index);
    return value ? *value : std::string();
}

float TCfgFile::getFloat(const std::string& path, int index) {
    const std::string* value = _lookup(path, index);
    return value ? TextToFloat(*value) : 0.0f;
}

std::shared_ptr<TCfgGroup> TCfgFile::getGroup(const std::vector<std::string>& parts) const {
    auto group = _grupa;
    // The last part is the key, so "save::dog::rasa" walks into save and then dog; a one-part path
    // stays at the root.
    for (std::size_t k = 0; group && k + 1 < parts.size(); ++k)
        group = group->getGroup(parts[k]);
    return group;
}

void TCfgFile::printAll() const {
    if (_grupa) _grupa->showGroup("");
}

void TCfgFile::errorMsg(const std::string& text) const {
    Log("Napotkano problem : " + text);
}

std::shared_ptr<TCfgFile> loadCfgFile(const std::string& path) {
    auto file = std::make_shared<TCfgFile>();
    file->Load(path);
    return file;
}
