/*
 * Routes unrecoverable errors. fatalError logs the message and runs the installed handler. A
 * handler that throws leaves before EndProgram; any other path ends the program.
 */
#include "gui/FatalError.h"

#include "platform/Log.h"
#include "platform/Notify.h"

namespace {

FatalErrorHandler& handler() {
    static FatalErrorHandler h;
    return h;
}

}  // namespace

void fatalError(const std::string& message) {
    Log(" >> BLAD! << : " + message);
    if (handler()) handler()(message);
    EndProgram(1);
}

FatalErrorHandler setFatalErrorHandler(FatalErrorHandler h) {
    // The handler lives in a function-local static, so it exists before any global object first
    // calls fatalError.
    FatalErrorHandler old = std::move(handler());
    handler() = std::move(h);
    return old;
}

void throwFatalError(const std::string& message) {
    throw TFatalError(message);
}
