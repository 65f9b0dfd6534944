/*
 * Defines the one global set of frame hooks that the program installs.
 */
#include "frame/FrameHooks.h"

TFrameHooks frameHooks;
