/*
 * Defines the frame factor, 1.0 until the frame timing sets it.
 */
#include "gui/Delta.h"

float delta = 1.0f;
