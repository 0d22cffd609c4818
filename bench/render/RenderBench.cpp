// Frames per second of the off-screen renderer (Mesa's software renderer on CI machines) at
// 1280 x 720: a field of 200 lit boxes, 1,000 widget quads over it, and both together.

#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/DrawList.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace engine;
using namespace engine::render;

// The same size goes to the screen, the off-screen target and the widget placement, so a change
// here moves all three together.
constexpr int   kWidth       = 1280;
constexpr int   kHeight      = 720;
constexpr int   kBoxColumns  = 20;
constexpr int   kBoxRows     = 10; ///< 200 boxes.
constexpr int   kWidgetCount = 1000;
// Simulated time per step. It is fixed, so the world advances by the same amount per frame however
// long a frame really takes to draw.
constexpr float kFrame       = 1.0f / 60.0f;

// Adds the ground, the boxes, three lights, the fog settings and the main camera to an empty
// world. Nothing is drawn or uploaded here; that waits for the first world.step().
void buildField(World& world) {
    auto ground   = std::make_shared<Material>();
    ground->color = {0.35f, 0.45f, 0.25f, 1.0f};
    Object* floor = world.createObject("Ground");
    auto*   r     = floor->addComponent<MeshRenderer>();
    r->setMesh(shapes::plane(200, 200, 20));
    r->setMaterial(ground);

    // One mesh is shared by all the boxes while each box gets its own material, so the scene has
    // 200 distinct materials but a single box shape.
    auto box = shapes::box();
    for (int row = 0; row < kBoxRows; ++row)
        for (int column = 0; column < kBoxColumns; ++column) {
            auto m   = std::make_shared<Material>();
            // Red rises from 0.3 to 0.87 over the columns and blue falls from 0.6 to 0.24 over the
            // rows. More than 23 columns or 15 rows would push a channel out of 0..1.
            m->color = {0.3f + 0.03f * float(column), 0.3f, 0.6f - 0.04f * float(row), 1.0f};
            Object* o = world.createObject("Box");
            // Boxes stand 3 apart: x runs from -30 in column 0 to 27 in column 19, and z from 8 in
            // row 0 to 35 in row 9.
            o->transform().setPosition({(float(column) - kBoxColumns / 2.0f) * 3.0f, 0.75f, float(row) * 3.0f + 8.0f});
            o->transform().setEulerAngles({0, float(row * kBoxColumns + column) * 7.0f, 0});
            o->transform().setLocalScale(Vec3(1.5f));
            auto* mr = o->addComponent<MeshRenderer>();
            mr->setMesh(box);
            mr->setMaterial(m);
        }
    Object* sun = world.createObject("Sun");
    sun->transform().setEulerAngles({50, -30, 0});
    sun->addComponent<Light>()->lightType = LightType::Directional;
    for (float x : {-15.0f, 15.0f}) {
        Object* lamp = world.createObject("Lamp");
        lamp->transform().setPosition({x, 3, 15});
        lamp->addComponent<Light>()->range = 12.0f;
    }
    auto* look = world.createObject("Look")->addComponent<RenderSettings>();
    look->fog  = true;
    Object* eye = world.createObject("Main Camera");
    eye->setTag("MainCamera");
    eye->transform().setPosition({0, 14, -12});
    eye->transform().lookAt({0, 0, 18});
    eye->addComponent<Camera>();
}

/// 1,000 widget quads of 30 x 20 pixels in rows over the screen, every other one textured.
void buildWidgets(ui::UiDrawList& list, const ui::UiTexture& texture) {
    for (int i = 0; i < kWidgetCount; ++i) {
        // The remainders keep each quad wholly on the screen, since x stays below 1250 and y below
        // 700. Widget 40 lands at x = 1480 % 1250 = 230 and y = 920 % 700 = 220.
        const float x = float((i * 37) % (kWidth - 30)), y = float((i * 23) % (kHeight - 20));
        const auto  first = uint32_t(list.vertices.size());
        const uint32_t rgba = 0xC0FFFFFFu;
        list.vertices.push_back({x, y, 0, 0, rgba});
        list.vertices.push_back({x + 30, y, 1, 0, rgba});
        list.vertices.push_back({x + 30, y + 20, 1, 1, rgba});
        list.vertices.push_back({x, y + 20, 0, 1, rgba});
        const ui::UiTexture* t = i % 2 ? &texture : nullptr;
        // Neighbouring widgets alternate between a texture and null, so this opens a batch for
        // each quad: 1,000 batches of 6 indices, the worst case for batching. The batch start must
        // be read before the quad's indices are appended.
        if (list.batches.empty() || list.batches.back().texture != t)
            list.batches.push_back({t, uint32_t(list.indices.size()), 0});
        // Two triangles share the diagonal from first to first + 2. Indices count from the start
        // of the whole vertex list, not from the batch.
        list.indices.insert(list.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        list.batches.back().indexCount += 6;
    }
}

// Opens the target, builds the requested content, runs one untimed frame and then times step plus
// finish. The counters are filled in after the loop.
void renderFrames(benchmark::State& state, bool boxes, bool widgets) {
    screen::set(kWidth, kHeight);
    World         world;
    RenderSystem& renderer = world.system<RenderSystem>();
    std::string   error;
    // Without a GL context the benchmark is reported as skipped with the reason, and returning
    // before the loop is what the library expects then.
    if (!renderer.openOffscreen(kWidth, kHeight, error)) {
        state.SkipWithError(("no off-screen GL: " + error).c_str());
        return;
    }
    // buildField() brings its own camera, so the widget-only case has to create one here.
    if (boxes) buildField(world);
    else world.createObject("Main Camera")->addComponent<Camera>();
    // The batches point at this texture and the renderer is handed the address of the list, so
    // both must stay in place while frames are stepped.
    ui::UiTexture texture;
    texture.width = texture.height = 64;
    texture.rgba.assign(64 * 64 * 4, 200);
    ui::UiDrawList list;
    if (widgets) {
        buildWidgets(list, texture);
        // The list is built once and reused for each frame, so the timings cover drawing the
        // widgets but not generating their vertices.
        renderer.setOverlay(&list);
    }
    state.SetLabel(renderer.gpuName());
    world.step(kFrame); // Uploads happen on the first frame.
    renderer.finish();
    for (auto _ : state) {
        world.step(kFrame);
        // Finishing inside the loop charges each frame's rendering to its own iteration.
        renderer.finish();
    }
    // A rate counter is divided by the elapsed time, which UseRealTime makes wall-clock time: 120
    // iterations in 2 seconds give 60.
    state.counters["fps"]       = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = renderer.stats().drawCalls;
    state.counters["triangles"] = renderer.stats().triangles;
}

void BM_200Boxes(benchmark::State& state) { renderFrames(state, true, false); }
void BM_1000Widgets(benchmark::State& state) { renderFrames(state, false, true); }
void BM_200BoxesAnd1000Widgets(benchmark::State& state) { renderFrames(state, true, true); }

/// The part of every frame that runs headless too: finding what the cameras see.
void BM_Cull200Boxes(benchmark::State& state) {
    // No off-screen target is opened here. One step runs before the loop, so the timed part is
    // cull() alone on a world that has already been updated.
    screen::set(kWidth, kHeight);
    World world;
    buildField(world);
    world.step(kFrame);
    RenderSystem& renderer = world.system<RenderSystem>();
    for (auto _ : state) renderer.cull();
    state.counters["visible"] = renderer.stats().visibleMeshes;
}

// Wall-clock time is used because a software renderer works on threads of its own, which the main
// thread's CPU time would miss.
BENCHMARK(BM_200Boxes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_1000Widgets)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_200BoxesAnd1000Widgets)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Cull200Boxes)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
