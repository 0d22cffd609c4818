/*
 * Texture slots are kept by property name and come into being when something asks for a writable
 * one; the const getters only look, and fall back to an empty slot, offset 0 or scale 1. The
 * loader fills the colour and the main slot from a JSON file and turns a ContentError into null
 * with a message.
 */
#include "engine/render/Material.h"

#include "engine/core/Content.h"
#include "engine/render/AssetFile.h"
#include "engine/render/Texture.h"

#include <filesystem>

namespace engine::render {

// Map nodes stay in place, so the returned reference remains valid while further slots are added.
TextureSlot& Material::slot(std::string_view property) {
    auto it = mSlots.find(property);
    if (it == mSlots.end()) it = mSlots.emplace(std::string(property), TextureSlot{}).first;
    return it->second;
}

const TextureSlot* Material::findSlot(std::string_view property) const {
    auto it = mSlots.find(property);
    return it == mSlots.end() ? nullptr : &it->second;
}

const TextureSlot& Material::mainTexture() const {
    // Static because the function returns a reference, which has to outlive the call.
    static const TextureSlot kEmpty;
    const TextureSlot* s = findSlot(kMainTexture);
    return s ? *s : kEmpty;
}

Vec2 Material::textureOffset(std::string_view property) const {
    const TextureSlot* s = findSlot(property);
    return s ? s->offset : Vec2(0.0f);
}

Vec2 Material::textureScale(std::string_view property) const {
    const TextureSlot* s = findSlot(property);
    return s ? s->scale : Vec2(1.0f);
}

} // namespace engine::render

std::shared_ptr<engine::render::Material> engine::AssetLoader<engine::render::Material>::load(std::string_view id,
                                                                                               std::string& error) {
    using namespace engine::render;
    auto material  = std::make_shared<Material>();
    material->name = std::string(id);
    // Answered before the file lookup, so this id needs no file and keeps the plain defaults of
    // Material.
    if (id == "default") return material;

    const std::string path = contentPath("materials/" + std::string(id) + ".json");
    if (!std::filesystem::exists(path)) {
        error = "no material '" + std::string(id) + "' (looked for " + path + ")";
        return nullptr;
    }
    try {
        const nlohmann::json doc = readJsonFile(path);
        AssetFileContext     ctx(path);
        ctx.expectKeys(doc, {"color", "texture", "textureOffset", "textureScale", "unlit"});
        AssetRef<Texture> texture;
        // This creates the main slot even for a file without a texture, so that offset and scale
        // have somewhere to go.
        TextureSlot&      main = material->slot(kMainTexture);
        ctx.read(doc, "color", material->color);
        ctx.read(doc, "unlit", material->unlit);
        ctx.read(doc, "texture", texture);
        ctx.read(doc, "textureOffset", main.offset);
        ctx.read(doc, "textureScale", main.scale);
        main.texture = texture.asset;
    } catch (const ContentError& e) {
        error = e.what();
        return nullptr;
    }
    return material;
}
