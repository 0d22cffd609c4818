#pragma once
// Drawing on a battle map picture: anti-aliased marks and lines, boxes and text, blended over
// what is already there. Coordinates are pixels from the top-left corner, pixel centres at .5.

#include "app/BattleMapStyle.h"

#include "engine/core/Types.h"
#include "engine/render/Bitmap.h"

#include <memory>
#include <string_view>

namespace engine::ui {
class Font;
}

namespace app::battle_map {

class MapCanvas {
public:
    /// Draws on `image`, which must outlive the canvas; text uses the engine's default font.
    explicit MapCanvas(engine::render::Bitmap& image);

    /// Mixes `colour` into one pixel by `alpha` (0..1); pixels outside the picture are skipped.
    void blend(int x, int y, Rgb colour, float alpha = 1.0f);
    /// Fills the pixels from (x0, y0) up to but not including (x1, y1).
    void fillBox(int x0, int y0, int x1, int y1, Rgb colour, float alpha = 1.0f);
    void disc(engine::Vec2 centre, float radius, Rgb colour);
    /// The band between two radii.
    void ring(engine::Vec2 centre, float inner, float outer, Rgb colour);
    /// A segment `width` pixels across with round ends.
    void line(engine::Vec2 a, engine::Vec2 b, float width, Rgb colour);
    /// An upright "x": two diagonals reaching `halfSize` pixels from the centre.
    void cross(engine::Vec2 centre, float halfSize, float width, Rgb colour);

    /// UTF-8 text with its baseline starting at `pen`, `pixels` per em, on a dark halo; returns its
    /// width in pixels. Draws nothing (and returns 0) when no font is installed.
    float text(engine::Vec2 pen, std::string_view utf8, int pixels, Rgb colour);
    /// Width in pixels `text` would take.
    float textWidth(std::string_view utf8, int pixels);

private:
    /// Blends `colour` wherever `coverage(x, y)` (0..1 at pixel centres) is above zero inside the box.
    template <typename Coverage>
    void paint(engine::Vec2 min, engine::Vec2 max, Rgb colour, Coverage coverage);
    float glyphs(engine::Vec2 pen, std::string_view utf8, int pixels, Rgb colour, bool draw);

    engine::render::Bitmap&          mImage;
    std::shared_ptr<engine::ui::Font> mFont;
};

} // namespace app::battle_map
