#pragma once
// Materials: a colour and textures with their offset and scale. Scenes name them by id:
// "default" (plain white) or a file content/materials/ID.json:
//   {"color": "#RRGGBB" or [r, g, b, a], "texture": "ID", "textureOffset": [u, v],
//    "textureScale": [u, v], "unlit": false}
// where the texture keys describe the main texture, "_MainTex".

#include "engine/core/Asset.h"
#include "engine/core/Types.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine::render {

struct Texture;

/// The texture property every shader samples for the surface colour.
inline constexpr std::string_view kMainTexture = "_MainTex";

/// A texture and where it sits on the surface: uv * scale + offset.
struct TextureSlot {
    std::shared_ptr<Texture> texture;
    Vec2                     offset{0.0f};
    Vec2                     scale{1.0f};
};

class Material {
public:
    std::string name;
    Color       color{1.0f}; ///< Multiplies the texture and vertex colours; alpha below 1 blends.
    bool        unlit = false; ///< Ignores lights; fog still applies.

    /// The slot of a texture property such as "_MainTex", made empty on first use.
    TextureSlot&       slot(std::string_view property);
    const TextureSlot* findSlot(std::string_view property) const;
    const TextureSlot& mainTexture() const;

    void setTexture(std::string_view property, std::shared_ptr<Texture> texture) { slot(property).texture = std::move(texture); }
    /// Offsets in texture widths; scrolling the offset moves the picture along the surface.
    void setTextureOffset(std::string_view property, const Vec2& offset) { slot(property).offset = offset; }
    void setTextureScale(std::string_view property, const Vec2& scale) { slot(property).scale = scale; }
    Vec2 textureOffset(std::string_view property) const;
    Vec2 textureScale(std::string_view property) const;

    bool isTransparent() const { return color.a < 1.0f; }

private:
    std::map<std::string, TextureSlot, std::less<>> mSlots;
};

} // namespace engine::render

template <>
struct engine::AssetLoader<engine::render::Material> {
    static std::shared_ptr<engine::render::Material> load(std::string_view id, std::string& error);
};
