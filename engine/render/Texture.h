#pragma once
// Textures that materials sample. Scenes name them by id: a built-in ("white", "checker",
// "particle") or a picture content/textures/ID.png.

#include "engine/core/Asset.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine::render {

struct Bitmap;

/// CPU pixels of a texture; the renderer uploads them again when `version` changes.
struct Texture {
    Texture();
    int                  width  = 0;
    int                  height = 0;
    std::vector<uint8_t> rgba;          ///< width * height * 4 bytes, top row first.
    bool                 repeat = true; ///< Wrap coordinates outside 0..1 (scrolling tracks); else clamp.
    bool                 smooth = true; ///< Filtered with mipmaps; false: nearest pixel.
    uint64_t             version = 1;

    uint64_t uid() const { return mUid; }
    static std::shared_ptr<Texture> fromBitmap(const Bitmap& image);
    /// One colour, `size` pixels square.
    static std::shared_ptr<Texture> solid(uint32_t rgba, int size = 1);

private:
    uint64_t mUid;
};

} // namespace engine::render

template <>
struct engine::AssetLoader<engine::render::Texture> {
    static std::shared_ptr<engine::render::Texture> load(std::string_view id, std::string& error);
};
