/*
 * Builds text in the format TCfgFile reads, accumulating it in _out. openGroup and closeGroup
 * bracket nested groups and track the depth that indents every line, and each entry overload
 * writes one "key = value" line. Names, keys and texts pass through cleanText so they cannot break
 * the reader's parsing.
 */
#include "datafiles/CfgWriter.h"

#include <cmath>

#include "platform/Text.h"

namespace {

std::string numberText(float value) {
    // Non-finite floats are written as 0, so the value stays a number.
    return FloatToText(std::isfinite(value) ? value : 0.0f);
}

std::string quoted(const std::string& text) {
    return "\"" + TCfgWriter::cleanText(text) + "\"";
}

template <typename T, typename F>
std::string joined(const std::vector<T>& values, F toText) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += ", ";
        out += toText(values[i]);
    }
    return out;
}

}  // namespace

std::string TCfgWriter::cleanText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Each replaced character means something to the reader: a quote toggles quoting, braces
        // open and close groups, "=" marks an entry and ends its value, and a line break ends an
        // entry.
        switch (c) {
            case '"':
                out += '\'';
                break;
            case '{':
                out += '(';
                break;
            case '}':
                out += ')';
                break;
            case '=':
                out += '-';
                break;
            case '\r':
            case '\n':
                out += ' ';
                break;
            default:
                out += c;
        }
    }
    return Trim(out);
}

void TCfgWriter::openGroup(const std::string& name, const std::string& lineEnd) {
    _out += _indent(_depth) + cleanText(name) + " {" + lineEnd + "\n";
    ++_depth;
}

void TCfgWriter::closeGroup(const std::string& lineEnd, bool innerIndent) {
    // Depth never drops below 0. innerIndent places the brace one level in, so at depth 2 it is
    // indented as level 2 rather than 1.
    if (_depth > 0) --_depth;
    _out += _indent(innerIndent ? _depth + 1 : _depth) + "}" + lineEnd + "\n";
}

void TCfgWriter::_entryLine(const std::string& key, const std::string& valueText) {
    _out += _indent(_depth) + cleanText(key) + " = " + valueText + "\n";
}

void TCfgWriter::entry(const std::string& key, int value) {
    _entryLine(key, IntToText(value));
}

void TCfgWriter::entry(const std::string& key, long long value) {
    _entryLine(key, IntToText(value));
}

void TCfgWriter::entry(const std::string& key, float value) {
    _entryLine(key, numberText(value));
}

void TCfgWriter::entry(const std::string& key, const std::string& text) {
    // The " = " before the value and the ", " between values put a blank before each opening
    // quote, the layout the reader strips from text values.
    _entryLine(key, quoted(text));
}

void TCfgWriter::entry(const std::string& key, const std::vector<int>& values) {
    _entryLine(key, joined(values, [](int v) { return IntToText(v); }));
}

void TCfgWriter::entry(const std::string& key, const std::vector<float>& values) {
    _entryLine(key, joined(values, numberText));
}

void TCfgWriter::entry(const std::string& key, const std::vector<std::string>& texts) {
    _entryLine(key, joined(texts, quoted));
}

void TCfgWriter::rawLine(const std::string& text) {
    // The text goes out without indent or cleaning.
    _out += text + "\n";
}
