/*
 * Keeps one screen size and density for the whole process; set() replaces all three values
 * together and stores them as given.
 */
#include "engine/core/Screen.h"

namespace engine::screen {

namespace {
int   gWidth  = 1280;
int   gHeight = 720;
float gDpi    = 96.0f;
} // namespace

int   width() { return gWidth; }
int   height() { return gHeight; }
float dpi() { return gDpi; }

void set(int widthPixels, int heightPixels, float dotsPerInch) {
    gWidth  = widthPixels;
    gHeight = heightPixels;
    gDpi    = dotsPerInch;
}

} // namespace engine::screen
