#pragma once
// Images that widgets draw: a region of a texture, or a plain colour.
//
// Sprite ids in content: "NAME" loads content/sprites/NAME.png; "white" and "color:#RRGGBB" or
// "color:#RRGGBBAA" are plain-colour sprites that need no file.

#include "engine/core/Asset.h"
#include "engine/core/Types.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiRect.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine::ui {

struct Sprite {
    std::shared_ptr<UiTexture> texture; ///< Null: a plain colour.
    UvRect                     uv;      ///< The sprite's part of the texture.
    Color                      color{1.0f}; ///< Multiplies the image's colour.
    int                        width = 0, height = 0; ///< Source pixels; 0 for plain colours.
};

/// Decodes a PNG file into a sprite covering the whole image; null with `error` naming the file.
std::shared_ptr<Sprite> loadSpriteFile(const std::string& path, std::string& error);

} // namespace engine::ui

namespace engine {
template <>
struct AssetLoader<ui::Sprite> {
    static std::shared_ptr<ui::Sprite> load(std::string_view id, std::string& error);
};
} // namespace engine
