/*
 * Turns a sprite id into an image. The plain-colour forms are built in memory, and other ids
 * become a file path whose pixels stb_image decodes into a texture. The failures handled here
 * return null with a message in `error`.
 */
#include "engine/ui/Sprite.h"

#include "engine/core/Content.h"
#include "engine/ui/HexColor.h"

#include <stb_image.h>

#include <cstring>

namespace engine::ui {

namespace {

constexpr std::string_view kColorPrefix = "color:";
constexpr const char*      kSpriteDir   = "sprites/";

} // namespace

std::shared_ptr<Sprite> loadSpriteFile(const std::string& path, std::string& error) {
    int      w = 0, h = 0, channels = 0;
    // The final 4 makes stb_image deliver four channels whatever the file holds; the buffer size
    // below relies on it.
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        error = path + ": cannot read the PNG (" + std::string(stbi_failure_reason()) + ")";
        return nullptr;
    }
    auto texture    = std::make_shared<UiTexture>();
    texture->width  = w;
    texture->height = h;
    // Widening before multiplying keeps the byte count of a large image from overflowing int.
    texture->rgba.resize(size_t(w) * size_t(h) * 4);
    std::memcpy(texture->rgba.data(), pixels, texture->rgba.size());
    // The pixels now live in the texture's own buffer, and stb_image's allocation is the caller's
    // to free.
    stbi_image_free(pixels);

    auto sprite     = std::make_shared<Sprite>();
    sprite->texture = std::move(texture);
    sprite->width   = w;
    sprite->height  = h;
    return sprite;
}

} // namespace engine::ui

namespace engine {

std::shared_ptr<ui::Sprite> AssetLoader<ui::Sprite>::load(std::string_view id, std::string& error) {
    // A default Sprite has no texture and a colour of 1, which is plain white.
    if (id == "white") return std::make_shared<ui::Sprite>();
    if (id.substr(0, ui::kColorPrefix.size()) == ui::kColorPrefix) {
        auto color = ui::parseHexColor(id.substr(ui::kColorPrefix.size()));
        if (!color) {
            error = std::string(id) + ": a plain-colour sprite is color:#RRGGBB or color:#RRGGBBAA";
            return nullptr;
        }
        auto sprite   = std::make_shared<ui::Sprite>();
        sprite->color = *color;
        return sprite;
    }
    return ui::loadSpriteFile(contentPath(std::string(ui::kSpriteDir) + std::string(id) + ".png"), error);
}

} // namespace engine
