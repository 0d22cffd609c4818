#pragma once
// RGBA pictures in memory and as PNG files: screenshots, textures and heightmaps.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::render {

/// 8-bit RGBA pixels, top row first.
struct Bitmap {
    int                  width  = 0;
    int                  height = 0;
    std::vector<uint8_t> rgba; ///< width * height * 4 bytes.

    bool empty() const { return width <= 0 || height <= 0; }
    /// The pixel at column `x`, row `y` counted from the top.
    std::array<uint8_t, 4> at(int x, int y) const;
    /// The pixel at a screen point, pixels from the bottom-left corner (as cameras report them).
    std::array<uint8_t, 4> atScreenPoint(int x, int y) const { return at(x, height - 1 - y); }
};

/// Writes `image` as a PNG file; false with `error` naming the file when it cannot.
bool writePng(const Bitmap& image, const std::string& path, std::string& error);
/// Reads a PNG (or any format stb_image knows) as RGBA; false with `error` naming the file.
bool readImage(const std::string& path, Bitmap& out, std::string& error);

} // namespace engine::render
