/*
 * Moves a fade value one frame toward its target, scaled by the frame delta.
 */
#include "frame/Fade.h"

#include "gui/GuiObject.h"

float stepFade(float value, float target, float speed, float d) {
    return approach(value, target, speed * d);
}
