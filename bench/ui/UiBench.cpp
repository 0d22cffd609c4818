// Frame costs of the widget toolkit on a busy HUD of 1,000 widgets. Target: layout plus hit
// testing under 0.2 ms per frame. Also the cost of laying out one kill-feed line per script.

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <array>

using namespace engine;

namespace {

constexpr int kPanels         = 50;
constexpr int kWidgetsPerPanel = 19; ///< With the panels themselves: 1,000 widgets.
constexpr int kPointers       = 10;  ///< Hit tests per frame: every finger and the mouse.

/// A canvas of panels in a grid, each holding a column of bars; `labels` of them show text.
struct Hud {
    World world;
    // The count of labels runs down across panels in creation order. With 100, the first five
    // panels hold 95 and the sixth holds the remaining 5; the other bars are images.
    explicit Hud(int labels = 0) {
        // The screen is 1.5 times the reference resolution in both directions, so the scale does
        // not depend on whether width or height is matched.
        screen::set(1920, 1080);
        Object* canvas = world.createObject("Canvas");
        canvas->addComponent<ui::RectTransform>();
        auto* scaler                = canvas->addComponent<ui::CanvasScaler>();
        scaler->uiScaleMode         = ui::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1280, 720};
        canvas->addComponent<ui::Canvas>();
        for (int p = 0; p < kPanels; ++p) {
            Object* panel               = world.createObject("Panel", &canvas->transform());
            auto*   pr                  = panel->addComponent<ui::RectTransform>();
            // Ten columns by five rows, each panel anchored at the centre of its cell. Panel 23 is
            // column 3, row 2, which gives (0.35, 0.5).
            pr->anchorMin = pr->anchorMax = Vec2(float(p % 10) / 10.0f + 0.05f, float(p / 10) / 5.0f + 0.1f);
            pr->sizeDelta               = {120, 140};
            panel->addComponent<ui::Image>();
            for (int w = 0; w < kWidgetsPerPanel; ++w) {
                Object* o             = world.createObject("Bar", &panel->transform());
                auto*   r             = o->addComponent<ui::RectTransform>();
                r->anchorMin          = {0, 1};
                r->anchorMax          = {1, 1};
                r->pivot              = {0.5f, 1};
                // Bars are 6 high and step down by 7, leaving a gap of 1. The last starts at -126
                // and ends at -132, within the panel's height of 140.
                r->anchoredPosition   = {0, -7.0f * float(w)};
                r->sizeDelta          = {-10, 6};
                if (labels-- > 0) o->addComponent<ui::Text>()->text = "弹药 " + std::to_string(w);
                else o->addComponent<ui::Image>()->fillAmount = float(w) / kWidgetsPerPanel;
            }
        }
        // Stepping one frame here keeps first-frame work out of the timed loops.
        world.step(1.0f / 60.0f);
    }
};

// Each iteration is one full layout followed by ten hit tests against its result, the two costs
// that share the frame target.
void BM_LayoutAndHitTest1000Widgets(benchmark::State& state) {
    Hud            hud;
    ui::UiSystem&  ui = ui::UiSystem::of(hud.world);
    int            hits = 0;
    for (auto _ : state) {
        ui.layout();
        // The points lie on a line from (0, 0) to (873, 477). The remainders only matter with more
        // pointers, to keep them on the screen.
        for (int i = 0; i < kPointers; ++i) hits += ui.raycast({float(97 * i % 1920), float(53 * i % 1080)}) != nullptr;
    }
    // Using the sum keeps the compiler from dropping the hit tests as dead code.
    benchmark::DoNotOptimize(hits);
    state.counters["widgets"] = double(ui.tree().nodes().size());
}
BENCHMARK(BM_LayoutAndHitTest1000Widgets)->Unit(benchmark::kMicrosecond);

// The benchmark argument is the number of text labels, so the runs with 0 and 100 show what text
// adds to rebuilding the draw list.
void BM_DrawList1000Widgets(benchmark::State& state) {
    Hud           hud(int(state.range(0)));
    ui::UiSystem& ui = ui::UiSystem::of(hud.world);
    for (auto _ : state) {
        ui.rebuild();
        benchmark::DoNotOptimize(ui.drawList().vertices.data());
    }
    state.counters["vertices"] = double(ui.drawList().vertices.size());
}
BENCHMARK(BM_DrawList1000Widgets)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

/// One kill-feed line laid out from scratch (no widget cache), glyphs already in the atlas.
void BM_LayoutKillLine(benchmark::State& state) {
    static const char* const kLines[] = {
        "<color=#295F9A>Player</color>[M1903] <color=#873030>Miller</color>",
        "<color=#295F9A>王小明</color>[Type38] <color=#873030>山田太郎</color>",
        "<color=#295F9A>محمد</color>[M1903] <color=#873030>عبد الله</color>",
        "<color=#295F9A>विक्रम</color>[M1911] <color=#873030>कृष्ण</color>",
    };
    const char*   line = kLines[state.range(0)];
    ui::Font&     font = *ui::Font::defaultFont();
    auto          runs = ui::parseRichText(line, true);
    ui::TextStyle style{20, ui::TextAnchor::MiddleLeft, false, 1, false};
    size_t        glyphs = 0;
    for (auto _ : state) glyphs += ui::layoutText(runs, font, style, 400, 30).glyphs.size();
    benchmark::DoNotOptimize(glyphs);
    state.SetLabel(std::array{"Latin", "CJK", "Arabic", "Devanagari"}[size_t(state.range(0))]);
}
BENCHMARK(BM_LayoutKillLine)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

/// An Arabic kill line never laid out before: its name is shaped afresh (the shaped-run cache
/// misses), as when a soldier first shows up in the feed.
void BM_LayoutNewArabicName(benchmark::State& state) {
    static const char* const kLetters[] = {"ب", "ت", "ث", "ج", "ح", "خ", "د", "ذ"};
    ui::Font&     font = *ui::Font::defaultFont();
    ui::TextStyle style{20, ui::TextAnchor::MiddleLeft, false, 1, false};
    size_t        glyphs = 0, n = 0;
    for (auto _ : state) {
        // The iteration's number in base 8, one letter a digit: a name no iteration used before.
        std::string name = "محمد ";
        for (size_t k = n++;; k /= 8) {
            name += kLetters[k % 8];
            if (k < 8) break;
        }
        glyphs += ui::layoutText(ui::parseRichText(name + "[M1903]", true), font, style, 400, 30).glyphs.size();
    }
    benchmark::DoNotOptimize(glyphs);
}
BENCHMARK(BM_LayoutNewArabicName)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
