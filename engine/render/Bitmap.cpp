/*
 * Looks up single pixels and moves whole pictures between memory and disk through stb. Reader and
 * writer share one layout, four bytes per pixel with rows packed end to end.
 */
#include "engine/render/Bitmap.h"

#include <stb_image.h>
#include <stb_image_write.h>

namespace engine::render {

std::array<uint8_t, 4> Bitmap::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // With width 4, pixel (1, 2) is number 2 * 4 + 1 = 9, so its bytes start at 36.
    const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool writePng(const Bitmap& image, const std::string& path, std::string& error) {
    // stb is given no buffer length, so a size that disagrees with the dimensions has to stop
    // here.
    if (image.empty() || image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) {
        error = path + ": no picture to write";
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        error = path + ": cannot write the PNG file (missing folder or no permission?)";
        return false;
    }
    return true;
}

bool readImage(const std::string& path, Bitmap& out, std::string& error) {
    int      w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds; channels receives the file's own count.
    uint8_t* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        error = path + ": cannot read the picture (" + stbi_failure_reason() + ")";
        return false;
    }
    out.width  = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
    stbi_image_free(pixels);
    return true;
}

} // namespace engine::render
