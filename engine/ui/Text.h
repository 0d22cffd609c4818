#pragma once
// A label: UTF-8 text (Chinese included) in a font, with rich-text colour and bold tags,
// wrapped and aligned in its rectangle. The glyph layout is kept until the text, its size or
// its box changes.

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/core/NamedEnum.h"
#include "engine/ui/TextLayout.h"

#include <array>
#include <string>

namespace engine::ui {

enum class HorizontalWrapMode : uint8_t { Wrap, Overflow };
enum class FontStyle : uint8_t { Normal, Bold };
constexpr std::array<const char*, 9> enumNames(TextAnchor) {
    return {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
            "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
}
constexpr std::array<const char*, 2> enumNames(HorizontalWrapMode) { return {"Wrap", "Overflow"}; }
constexpr std::array<const char*, 2> enumNames(FontStyle) { return {"Normal", "Bold"}; }

class Text : public Graphic {
    BOCAGE_COMPONENT(Text)
public:
    std::string        text;
    AssetRef<Font>     font;                   ///< Empty: the default font.
    int                fontSize  = 14;         ///< Canvas units per em.
    FontStyle          fontStyle = FontStyle::Normal;
    TextAnchor         alignment = TextAnchor::UpperLeft;
    bool               richText  = true;       ///< Reads <color=#RRGGBB> and <b> tags.
    float              lineSpacing = 1;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;

    Text() { mPrepares = true; }

    /// Lays out, adding new glyphs to the font's atlas before any graphic draws.
    bool prepare(const GraphicPlacement& placement) override;
    void draw(MeshBuilder& mesh, const GraphicPlacement& placement) override;

    /// The font it draws with; null when no font could be loaded.
    Font* activeFont() const;
    /// The glyphs for a box of `boxWidth` by `boxHeight` pixels at `pixelScale` pixels per unit.
    const TextLayoutResult& layout(float boxWidth, float boxHeight, float pixelScale);

private:
    struct LayoutKey {
        std::string text;
        Font*       font = nullptr;
        int         pixelSize = 0;
        float       boxWidth = 0, boxHeight = 0, lineSpacing = 0;
        int         flags = 0;
        uint64_t    generation = 0;
        bool operator==(const LayoutKey&) const = default;
    };
    LayoutKey            mKey;
    std::vector<TextRun> mRuns;
    TextLayoutResult     mLayout;
    uint64_t             mLayoutCount = 0; ///< Layouts made, to tell a fresh one from the kept one.
};

} // namespace engine::ui

namespace engine {
template <>
struct SettingCodec<ui::TextAnchor> : NamedEnumCodec<ui::TextAnchor> {};
template <>
struct SettingCodec<ui::HorizontalWrapMode> : NamedEnumCodec<ui::HorizontalWrapMode> {};
template <>
struct SettingCodec<ui::FontStyle> : NamedEnumCodec<ui::FontStyle> {};
} // namespace engine
