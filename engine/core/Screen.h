#pragma once
// The size of the screen the game draws to: the window's drawable size, or the off-screen
// target's when headless. Set by the renderer; read by cameras, widgets and input.

namespace engine::screen {

int  width();  ///< Pixels; 1280 until a renderer sets it.
int  height(); ///< Pixels; 720 until a renderer sets it.
float dpi();   ///< Dots per inch; 96 unless the platform reports another.
void set(int widthPixels, int heightPixels, float dotsPerInch = 96.0f);

} // namespace engine::screen
