// Sprites from PNG files and plain colours, and how images reach the draw list: flipped to the
// renderer's top-left origin, tinted, faded by groups, batched by texture.

#include "UiFixture.h"

#include "engine/core/Content.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using engine::AssetLoader;
using engine::Object;
using engine::ui::Image;
using engine::ui::Sprite;

namespace {

// Colours are packed with red in the lowest byte and alpha in the highest, so 0x800000FF is red at
// alpha 128.
uint8_t alphaOf(uint32_t rgba) { return uint8_t(rgba >> 24); }

TEST(Sprites, PngFilesDecodeToTheirPixels) {
    // The third pixel is half transparent and the fourth is white with alpha 0. Comparing the
    // bytes exactly catches a loader that flips rows, multiplies colour by alpha or drops the
    // colour of invisible pixels.
    const uint8_t pixels[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 128, 255, 255, 255, 0};
    // The process id in the name keeps test processes that run at the same time from overwriting
    // each other's file.
    std::string   path = (std::filesystem::temp_directory_path() / ("bocage_ui_sprite_" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(stbi_write_png(path.c_str(), 2, 2, 4, pixels, 2 * 4));
    std::string error;
    auto        sprite = engine::ui::loadSpriteFile(path, error);
    // The file is removed before the checks, since a failed ASSERT leaves the test at once.
    std::filesystem::remove(path);
    ASSERT_NE(sprite, nullptr) << error;
    EXPECT_EQ(sprite->width, 2);
    EXPECT_EQ(sprite->height, 2);
    EXPECT_EQ(sprite->texture->rgba, std::vector<uint8_t>(std::begin(pixels), std::end(pixels)));
}

TEST(Sprites, IdsNameFilesOrPlainColoursAndBadOnesSayWhy) {
    std::string error;
    auto        brown = AssetLoader<Sprite>::load("color:#804020", error);
    ASSERT_NE(brown, nullptr) << error;
    EXPECT_EQ(brown->texture, nullptr);
    EXPECT_NEAR(brown->color.r, 128 / 255.0f, 1e-6f);
    EXPECT_NEAR(brown->color.a, 1.0f, 1e-6f);

    struct Case {
        const char* id;
        std::string expected;
    };
    const Case cases[] = {
        {"color:#80402", "a plain-colour sprite is color:#RRGGBB or color:#RRGGBBAA"},
        {"no_such_badge", engine::contentPath("sprites/no_such_badge.png") + ": cannot read the PNG"},
    };
    for (const auto& c : cases) {
        error.clear();
        EXPECT_EQ(AssetLoader<Sprite>::load(c.id, error), nullptr) << c.id;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    std::string path = (std::filesystem::temp_directory_path() / ("bocage_ui_not_a_" + std::to_string(::getpid()) + ".png")).string();
    // The unnamed stream closes at the end of this statement, so the text is written out before
    // the loader opens the file.
    std::ofstream(path) << "not a picture";
    error.clear();
    EXPECT_EQ(engine::ui::loadSpriteFile(path, error), nullptr);
    // rfind with position 0 matches only at the start, so the message must begin with the path.
    // The open bracket means that a reason follows.
    EXPECT_EQ(error.rfind(path + ": cannot read the PNG (", 0), 0u) << error;
    std::filesystem::remove(path);
}

class DrawList : public ui_test::UiFixture {};

// First and Last both have no texture, yet the label drawn between them uses the font atlas.
// Keeping the drawing order therefore takes three batches, not two. A quad has 6 indices, so the
// batches hold 6, 12 and 6, and the last one starts at 18.
TEST_F(DrawList, ImagesAreFlippedFadedTintedAndBatchedByTexture) {
    Object* canvas = makeCanvas();
    Object* first  = box("First", canvas, {100, 125}, {100, 50}); // x 50..150, y 100..150
    Object* label  = widget("Label", canvas, {0, 0}, {0, 0}, {0.5f, 0.5f}, {300, 300}, {200, 40});
    label->addComponent<engine::ui::Text>()->text = "Go";
    Object* last   = box("Last", canvas, {500, 500}, {10, 10});
    last->getComponent<Image>()->color = {1, 0, 0, 1};
    last->addComponent<engine::ui::CanvasGroup>()->alpha = 0.5f;
    ui().rebuild();

    const auto& list = ui().drawList();
    ASSERT_EQ(list.batches.size(), 3u);
    EXPECT_EQ(list.batches[0].texture, nullptr);
    ASSERT_NE(list.batches[1].texture, nullptr);
    EXPECT_EQ(list.batches[1].texture, &label->getComponent<engine::ui::Text>()->activeFont()->texture());
    EXPECT_EQ(list.batches[2].texture, nullptr);
    EXPECT_EQ(list.batches[0].indexCount, 6u);
    EXPECT_EQ(list.batches[1].indexCount, 12u) << "two glyphs";
    EXPECT_EQ(list.batches[2].firstIndex, 18u);

    float top = 1e9f, bottom = -1e9f;
    // The first four vertices are First's quad. Its 100..150 from the bottom becomes 570..620 from
    // the top of the 720 pixel screen.
    for (int i = 0; i < 4; ++i) {
        top    = std::min(top, list.vertices[size_t(i)].y);
        bottom = std::max(bottom, list.vertices[size_t(i)].y);
    }
    EXPECT_EQ(top, 720 - 150.0f) << "the renderer's y runs down from the top";
    EXPECT_EQ(bottom, 720 - 100.0f);
    // The last vertex belongs to Last: full red, no green, and alpha 0.5 * 255 = 127.5, rounded to
    // 128.
    uint32_t faded = list.vertices.back().rgba;
    EXPECT_EQ(faded & 0xFF, 255u);
    EXPECT_EQ((faded >> 8) & 0xFF, 0u);
    EXPECT_EQ(alphaOf(faded), 128u) << "half alpha from the group";

    first->getComponent<Image>()->setTint({0.5f, 0.5f, 0.5f, 1});
    ui().rebuild();
    EXPECT_EQ(ui().drawList().vertices[0].rgba & 0xFF, 128u) << "a button's tint multiplies the colour";
}

// No rebuild is called here, so the frame itself must refresh the list. One image gives four
// vertices, and switching it off leaves none after the next frame.
TEST_F(DrawList, TheFramesListIsBuiltAfterLateUpdate) {
    Object* canvas = makeCanvas();
    Object* bar    = box("Bar", canvas, {100, 100}, {100, 10});
    frame();
    EXPECT_EQ(ui().drawList().vertices.size(), 4u);
    bar->setActive(false);
    frame();
    EXPECT_TRUE(ui().drawList().vertices.empty());
}

} // namespace
