/*
 * Supplies textures by id, either generated in memory or decoded from a picture, as CPU pixels
 * with four bytes each. The loader tries the built-in names first and then the content folder,
 * returning null with an error when neither gives a picture. Each constructed texture draws its
 * own uid from a shared counter.
 */
#include "engine/render/Texture.h"

#include "engine/core/Content.h"
#include "engine/render/Bitmap.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <string>

namespace engine::render {

namespace {
// Atomic, so textures constructed on different threads still get distinct numbers.
std::atomic<uint64_t> gNextTextureUid{1};

constexpr int kCheckerSize   = 64; ///< Pixels on a side of the built-in checker.
constexpr int kCheckerCell   = 8;
constexpr int kParticleSize  = 32; ///< Pixels on a side of the built-in soft dot.

void putPixel(Texture& t, int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    uint8_t* p = &t.rgba[(size_t(y) * size_t(t.width) + size_t(x)) * 4];
    p[0] = r, p[1] = g, p[2] = b, p[3] = a;
}

std::shared_ptr<Texture> makeChecker() {
    auto t   = std::make_shared<Texture>();
    t->width = t->height = kCheckerSize;
    t->rgba.resize(size_t(kCheckerSize) * kCheckerSize * 4);
    for (int y = 0; y < kCheckerSize; ++y)
        for (int x = 0; x < kCheckerSize; ++x) {
            // Integer division finds the cell, and the parity of the two cell numbers picks the
            // shade: pixel (0, 0) is dark at 64, pixel (8, 0) is 255.
            const uint8_t v = ((x / kCheckerCell + y / kCheckerCell) % 2) ? 255 : 64;
            putPixel(*t, x, y, v, v, v, 255);
        }
    return t;
}

/// A white dot whose alpha falls off smoothly to the rim: the default particle.
std::shared_ptr<Texture> makeParticleDot() {
    auto t    = std::make_shared<Texture>();
    t->width  = t->height = kParticleSize;
    // Clamping keeps filtering at the border from blending in the opposite edge.
    t->repeat = false;
    t->rgba.resize(size_t(kParticleSize) * kParticleSize * 4);
    const float half = kParticleSize * 0.5f;
    for (int y = 0; y < kParticleSize; ++y)
        for (int x = 0; x < kParticleSize; ++x) {
            // Distance is measured from the pixel's centre, with 1 at the rim. Corner pixel (0, 0)
            // gives about 1.37, which the clamp below turns into alpha 0; pixel (16, 16) gives
            // about 0.044, and squaring 0.956 yields alpha 233.
            const float d = std::hypot(x + 0.5f - half, y + 0.5f - half) / half;
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            putPixel(*t, x, y, 255, 255, 255, uint8_t(std::lround(a * a * 255.0f)));
        }
    return t;
}
} // namespace

Texture::Texture() : mUid(gNextTextureUid++) {}

std::shared_ptr<Texture> Texture::fromBitmap(const Bitmap& image) {
    auto t    = std::make_shared<Texture>();
    t->width  = image.width;
    t->height = image.height;
    // Copies the pixels, so the texture does not depend on the bitmap's lifetime.
    t->rgba   = image.rgba;
    return t;
}

std::shared_ptr<Texture> Texture::solid(uint32_t rgba, int size) {
    auto t   = std::make_shared<Texture>();
    t->width = t->height = size;
    t->rgba.resize(size_t(size) * size_t(size) * 4);
    // Red comes from the lowest byte and alpha from the highest, so 0xFF0000FF is opaque red.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            putPixel(*t, x, y, uint8_t(rgba), uint8_t(rgba >> 8), uint8_t(rgba >> 16), uint8_t(rgba >> 24));
    return t;
}

} // namespace engine::render

std::shared_ptr<engine::render::Texture> engine::AssetLoader<engine::render::Texture>::load(std::string_view id,
                                                                                             std::string& error) {
    using namespace engine::render;
    // A picture file named after a built-in is never reached.
    if (id == "white") return Texture::solid(0xFFFFFFFFu);
    if (id == "checker") return makeChecker();
    if (id == "particle") return makeParticleDot();

    const std::string path = contentPath("textures/" + std::string(id) + ".png");
    if (!std::filesystem::exists(path)) {
        error = "no texture '" + std::string(id) + "' (looked for " + path + ")";
        return nullptr;
    }
    Bitmap image;
    if (!readImage(path, image, error)) return nullptr;
    return Texture::fromBitmap(image);
}
