/*
 * Holds the single shared user folder path, empty until something assigns it.
 */
#include "frame/UserFolder.h"

std::string userFolder;
