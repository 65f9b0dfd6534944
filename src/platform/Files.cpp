/*
 * Wraps file-system queries, folder changes and whole-file reads and writes over std::filesystem
 * and POSIX calls. Writes go through SaveBytesAtomically, which creates a uniquely named temporary
 * beside the target, writes and syncs it, then renames it over the target. Text goes through a
 * pair of codecs. DecodeText picks UTF-16, UTF-8 or Latin-1 from the leading bytes and yields
 * UTF-8. EncodeText picks Latin-1 or little-endian UTF-16 so that its output decodes back to the
 * same text, and LoadText and SaveText join them to the byte routines.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/Text.h"

namespace fs = std::filesystem;

int FileType(const std::string& path) {
    if (path.empty()) return 0;
    std::error_code ec;
    // Any error from status, such as a permission failure, is reported as absent; status follows
    // symlinks, so a link to a file counts as a file.
    const fs::file_status st = fs::status(path, ec);
    if (ec) return 0;
    if (fs::is_directory(st)) return 2;
    if (fs::exists(st)) return 1;
    return 0;
}

bool CreateDir(const std::string& path, bool recurse) {
    if (path.empty()) return false;
    std::error_code ec;
    if (recurse)
        fs::create_directories(path, ec);
    else
        fs::create_directory(path, ec);
    // The result is read back rather than taken from ec, so an existing folder counts as success
    // and a path that exists as a file fails.
    return FileType(path) == 2;
}

bool DeleteFile(const std::string& path) {
    // The FileType check keeps folders away from unlink; a symlink to a file passes, and the link
    // itself is removed.
    if (FileType(path) != 1) return false;
    return ::unlink(path.c_str()) == 0;
}

bool DeleteDir(const std::string& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a symlink to a folder is refused and its target is
    // never removed.
    if (!fs::is_directory(fs::symlink_status(path, ec))) return false;
    fs::remove_all(path, ec);
    return !ec;
}

bool ChangeDir(const std::string& path) {
    return !path.empty() && ::chdir(path.c_str()) == 0;
}

std::string CurrentDir() {
    std::error_code ec;
    const fs::path p = fs::current_path(ec);
    return ec ? std::string() : p.generic_string();
}

namespace {

std::string withoutTrailingSlashes(std::string p) {
    // A lone "/" is kept, so a root value stays a valid path.
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    return p;
}

}  // namespace

std::string AppDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return withoutTrailingSlashes(xdg);
    const char* home = std::getenv("HOME");
    // A HOME of "/home/u/" gives "/home/u/.local/share".
    if (home && home[0] != '\0') return withoutTrailingSlashes(home) + "/.local/share";
    return "";
}

std::string ExecutableFolder() {
    std::error_code ec;
    // Resolving /proc/self/exe works only where procfs is mounted; any failure gives an empty
    // string.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "";
    return exe.parent_path().generic_string();
}

bool LoadBytes(const std::string& path, std::string& out) {
    out.clear();
    if (path.empty()) return false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buffer[65536];
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, f);
        out.append(buffer, n);
        // A short read means end of file or an error; ferror below tells the two apart, and on
        // error out is cleared so callers never see partial data.
        if (n < sizeof buffer) break;
    }
    const bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}

namespace {

// Loops over partial writes; an interrupted call is retried, while a write of zero bytes is
// treated as failure rather than spinning.
bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool SaveBytesAtomically(const std::string& path, const std::string& bytes) {
    if (path.empty() || FileType(path) == 2) return false;
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");

    // A name of our own beside the target, so the rename stays within one file system.
    static std::atomic<unsigned> counter{0};
    std::string temp;
    int fd = -1;
    // A target "saves/slot.dat" in process 42 with counter 7 gives "saves/.slot.dat.tmp42-7".
    // O_EXCL refuses a name already taken, so a leftover temporary only moves on to the next
    // counter value.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = (folder / ("." + target.filename().string() + ".tmp" + std::to_string(::getpid()) + "-" +
                          std::to_string(counter++)))
                   .string();
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Any error other than an existing name gives up at once.
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;

    bool ok = writeAll(fd, bytes);
    ok = ok && ::fsync(fd) == 0;
    // close runs even when the write or sync failed, so the descriptor is released; its own
    // failure also fails the save.
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    // On any failure the temporary is removed, and the target keeps its previous content since no
    // rename replaced it.
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable; a failure here no longer risks the data.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::string DecodeText(const std::string& bytes) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    std::string out;
    if (bytes.size() >= 2 && ((b(0) == 0xFE && b(1) == 0xFF) || (b(0) == 0xFF && b(1) == 0xFE))) {
        const bool bigEndian = b(0) == 0xFE;
        const std::size_t units = (bytes.size() - 2) / 2;  // an odd trailing byte is dropped
        const auto unit = [&](std::size_t k) -> char32_t {
            const std::size_t at = 2 + 2 * k;
            // Little-endian bytes 41 00 give 0x0041.
            return bigEndian ? (b(at) << 8) | b(at + 1) : (b(at + 1) << 8) | b(at);
        };
        out.reserve(units);
        for (std::size_t k = 0; k < units; ++k) {
            const char32_t u = unit(k);
            // A high surrogate pairs only with a following low one; D83D then DE00 gives 0x10000 +
            // (0x3D << 10) + 0x200 = U+1F600.
            if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units) {
                const char32_t low = unit(k + 1);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    out += Utf8Encode(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                    ++k;
                    continue;
                }
            }
            // Unpaired surrogates are written as U+FFFD by the encoder.
            out += Utf8Encode(u);
        }
        return out;
    }
    if (bytes.size() >= 3 && b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF) {
        // Decoding and re-encoding strips the mark and replaces malformed sequences with U+FFFD.
        const std::vector<char32_t> cps = Utf8Decode(bytes.substr(3));
        return Utf8Encode(std::u32string(cps.begin(), cps.end()));
    }
    out.reserve(bytes.size());
    // Latin-1: each byte is its own code point, so byte E9 becomes the two UTF-8 bytes C3 A9.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        out += Utf8Encode(static_cast<char32_t>(b(i)));
    return out;
}

std::string LoadText(const std::string& path, bool* ok) {
    std::string bytes;
    const bool read = LoadBytes(path, bytes);
    // ok reports only whether the read worked; a failed read returns an empty string, as does an
    // empty file.
    if (ok) *ok = read;
    return read ? DecodeText(bytes) : std::string();
}

std::string EncodeText(const std::string& utf8) {
    const std::vector<char32_t> cps = Utf8Decode(utf8);
    // narrow means every code point fits one Latin-1 byte, the same rule DecodeText reads back
    // with.
    bool narrow = true;
    for (char32_t c : cps) {
        if (c >= 256) {
            narrow = false;
            break;
        }
    }
    // One byte per character would read back as a byte-order mark when the text
    // starts with those characters; such a text is written as UTF-16 instead.
    if (narrow && cps.size() >= 2 &&
        ((cps[0] == 0xFE && cps[1] == 0xFF) || (cps[0] == 0xFF && cps[1] == 0xFE)))
        narrow = false;
    if (narrow && cps.size() >= 3 && cps[0] == 0xEF && cps[1] == 0xBB && cps[2] == 0xBF) narrow = false;

    std::string out;
    if (narrow) {
        out.reserve(cps.size());
        for (char32_t c : cps)
            out += static_cast<char>(c);
        return out;
    }
    // Two bytes per unit plus the FF FE mark; characters above U+FFFF need two units and grow the
    // string past this.
    out.reserve(2 + cps.size() * 2);
    out += '\xFF';
    out += '\xFE';
    const auto put = [&](char32_t u) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>((u >> 8) & 0xFF);
    };
    for (char32_t c : cps) {
        // For U+1F600, v is F600, giving the pair D83D, DE00.
        if (c >= 0x10000) {
            const char32_t v = c - 0x10000;
            put(0xD800 + (v >> 10));
            put(0xDC00 + (v & 0x3FF));
        } else {
            put(c);
        }
    }
    return out;
}

bool SaveText(const std::string& utf8, const std::string& path) {
    return SaveBytesAtomically(path, EncodeText(utf8));
}
