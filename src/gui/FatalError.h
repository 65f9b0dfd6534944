#pragma once
#include <functional>
#include <stdexcept>
#include <string>

// Errors in GUI definitions cannot be recovered from: fatalError logs
// " >> BLAD! << : " and the message, then hands over to the fatal-error
// handler. The default handler ends the program with exit code 1; tests and
// the fuzz harness install one that throws TFatalError instead.
[[noreturn]] void fatalError(const std::string& message);

using FatalErrorHandler = std::function<void(const std::string&)>;
// Installs a handler (none restores the default) and returns the previous one.
// A handler that returns normally still ends the program.
FatalErrorHandler setFatalErrorHandler(FatalErrorHandler handler);

// What the throwing handler throws; what() is the message without the prefix.
class TFatalError : public std::runtime_error {
  public:
    explicit TFatalError(const std::string& message) : std::runtime_error(message) {}
};

// A handler that throws TFatalError.
void throwFatalError(const std::string& message);
