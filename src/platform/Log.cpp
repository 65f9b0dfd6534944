/*
 * Writes each log line plus a newline to standard output or standard error, flushing every line.
 */
#include "platform/Log.h"

#include <cstdio>

namespace {
bool toStandardError = false;
}

void Log(const std::string& line) {
    std::FILE* out = toStandardError ? stderr : stdout;
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
    std::fflush(out);
}

void LogToStandardError(bool on) {
    toStandardError = on;
}
