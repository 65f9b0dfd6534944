#pragma once
#include <string>

// Files and folders. Paths use forward slashes; relative paths are relative to
// the current folder (the content root once the program has started).

// 0 absent, 1 file, 2 folder.
int FileType(const std::string& path);
// Creates a folder, with all missing parents when recurse is set; true when the
// folder exists afterwards (also when it was there already).
bool CreateDir(const std::string& path, bool recurse = false);
// Removes a file (not a folder).
bool DeleteFile(const std::string& path);
// Removes a folder and everything in it.
bool DeleteDir(const std::string& path);
bool ChangeDir(const std::string& path);
std::string CurrentDir();
// The per-user application-data folder ($XDG_DATA_HOME when absolute, else
// $HOME/.local/share), without a trailing slash; "" when unknown.
std::string AppDataFolder();
// The folder holding the running executable.
std::string ExecutableFolder();

// Whole file as bytes; false when it cannot be read.
bool LoadBytes(const std::string& path, std::string& out);
// Writes bytes through a temporary file in the same folder, flushed and renamed
// over the target, so a failed write never leaves a half-written file.
bool SaveBytesAtomically(const std::string& path, const std::string& bytes);

// Whole text file: FE FF big-endian UTF-16, FF FE little-endian UTF-16,
// EF BB BF UTF-8, otherwise one byte per character (Latin-1). Returned as UTF-8.
// An odd trailing byte of UTF-16 is dropped; unpaired surrogates and malformed
// UTF-8 give U+FFFD. ok (when given) tells whether the file could be read.
std::string LoadText(const std::string& path, bool* ok = nullptr);
// Decodes a text file's bytes by the same rule.
std::string DecodeText(const std::string& bytes);
// Every character below 256: one byte per character; otherwise little-endian
// UTF-16 preceded by FF FE. A text whose first characters would read back as a
// byte-order mark (FE FF, FF FE or EF BB BF) is written as UTF-16 too.
std::string EncodeText(const std::string& utf8);
// EncodeText written through SaveBytesAtomically.
bool SaveText(const std::string& utf8, const std::string& path);
