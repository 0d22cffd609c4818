/*
 * Draws the image as one quad, or as the triangles of fillTriangles() when it is filled only in
 * part. The sprite's own colour multiplies the widget's before finalColor() brings in tint and
 * alpha.
 */
#include "engine/ui/Image.h"

namespace engine::ui {

BOCAGE_REGISTER(Image, Graphic) {
    t.setting("sprite", &Image::sprite);
    t.setting("imageType", &Image::imageType);
    t.setting("fillMethod", &Image::fillMethod);
    t.setting("fillOrigin", &Image::fillOrigin);
    t.setting("fillClockwise", &Image::fillClockwise);
    t.setting("fillAmount", &Image::fillAmount);
}

void Image::draw(MeshBuilder& mesh, const GraphicPlacement& at) {
    const Sprite* s       = sprite.get();
    Color         base    = s ? color * s->color : color;
    uint32_t      rgba    = finalColor(base, at.alpha);
    const UvRect  uv      = s ? s->uv : UvRect{};
    const UiRect& r       = at.screenRect;
    mesh.setTexture(s ? s->texture.get() : nullptr);
    if (imageType == ImageType::Simple || fillAmount >= 1) {
        mesh.quad(r, uv, rgba);
        return;
    }
    // Texture coordinates follow the position, so the fill uncovers the sprite in place.
    auto uvAt = [&](const Vec2& p) {
        // A rectangle without width or height gives 0 instead of dividing by zero. The bottom edge
        // maps to v1 and the top to v0, so a quarter of the way up v is v1 + (v0 - v1) * 0.25.
        float fx = r.w > 0 ? (p.x - r.x) / r.w : 0, fy = r.h > 0 ? (p.y - r.y) / r.h : 0;
        return Vec2(uv.u0 + (uv.u1 - uv.u0) * fx, uv.v1 + (uv.v0 - uv.v1) * fy);
    };
    std::vector<Vec2> tris = fillTriangles(r, fillMethod, fillOrigin, fillClockwise, fillAmount);
    for (size_t i = 0; i + 2 < tris.size(); i += 3)
        mesh.triangle(mesh.vertex(tris[i], uvAt(tris[i]), rgba), mesh.vertex(tris[i + 1], uvAt(tris[i + 1]), rgba),
                      mesh.vertex(tris[i + 2], uvAt(tris[i + 2]), rgba));
}

} // namespace engine::ui
