/*
 * Puts meshes, lights, cameras and render settings into a fixture's world with one call each, then
 * draws that world into a bitmap and compares its pixels. SceneFixture fills the world and opens
 * no render target; OffscreenFixture opens one in SetUp, which must succeed before shot() can
 * capture. Expected colours pass through byteOf and bytesOf into the 0 to 255 range that pixelNear
 * compares. ScopedEnv and TempDir stand apart from the scene and undo their change in their
 * destructors.
 */
#pragma once
// Builds small render scenes in code for the render tests, and the off-screen fixture.

#include "support/WorldFixture.h"

#include "engine/core/Math.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace render_test {

using namespace engine;
using namespace engine::render;

inline std::shared_ptr<Material> material(const Color& c, bool unlit = false) {
    auto m   = std::make_shared<Material>();
    m->color = c;
    m->unlit = unlit;
    return m;
}

class SceneFixture : public testing_support::WorldFixture {
protected:
    // The mesh and material are shared pointers taken by value and moved on, so a caller that
    // keeps its own copy can give one material to many objects.
    MeshRenderer* meshObject(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat,
                             const Vec3& position, const Vec3& euler = Vec3(0.0f), const Vec3& scale = Vec3(1.0f)) {
        Object* o = world.createObject(name);
        o->transform().setPosition(position);
        o->transform().setEulerAngles(euler);
        o->transform().setLocalScale(scale);
        auto* r = o->addComponent<MeshRenderer>();
        r->setMesh(std::move(mesh));
        r->setMaterial(std::move(mat));
        return r;
    }
    Camera* camera(const Vec3& position, const Vec3& target, bool main = true) {
        Object* o = world.createObject(main ? "Main Camera" : "Camera");
        if (main) o->setTag("MainCamera");
        o->transform().setPosition(position);
        // The position has to be set first, because the direction to the target depends on where
        // the camera stands.
        o->transform().lookAt(target);
        return o->addComponent<Camera>();
    }
    // The vector is read as Euler angles for a directional light and as a position for the other
    // types; the part not given keeps its default.
    Light* light(LightType type, const Vec3& positionOrEuler, const Color& color = Color(1.0f), float intensity = 1.0f) {
        Object* o = world.createObject(type == LightType::Directional ? "Sun" : "Lamp");
        if (type == LightType::Directional) o->transform().setEulerAngles(positionOrEuler);
        else o->transform().setPosition(positionOrEuler);
        auto* l      = o->addComponent<Light>();
        l->lightType = type;
        l->color     = color;
        l->intensity = intensity;
        return l;
    }
    // Makes the settings object on the first call and returns the same component afterwards, so
    // that object must live as long as the test uses it.
    RenderSettings* settings() {
        if (!mSettings) mSettings = world.createObject("Render Settings")->addComponent<RenderSettings>();
        return mSettings;
    }

private:
    RenderSettings* mSettings = nullptr;
};

/// A scene drawn off screen at a small size; skips when this machine has no EGL display.
class OffscreenFixture : public SceneFixture {
protected:
    static constexpr int kWidth  = 160;
    static constexpr int kHeight = 120;

    RenderSystem* renderer = nullptr;

    void SetUp() override { openTarget(kWidth, kHeight); }
    void openTarget(int w, int h) {
        renderer = &world.system<RenderSystem>();
        std::string error;
        // GTEST_SKIP returns from openTarget alone. From SetUp that is enough, since GoogleTest
        // does not run the body of a test skipped there; a test body that calls openTarget itself
        // goes on after the skip.
        if (!renderer->openOffscreen(w, h, error)) GTEST_SKIP() << "no off-screen GL here: " << error;
    }
    Bitmap shot() { return renderer->capture(world); }
};

/// Each channel of `pixel` within `tolerance` of `expected` (0..255).
inline ::testing::AssertionResult pixelNear(const std::array<uint8_t, 4>& pixel, std::array<int, 3> expected,
                                            int tolerance = 3) {
    // Alpha is not compared, and the tolerance is inclusive: with 3, an expected 100 accepts 97 to
    // 103.
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(pixel[size_t(i)]) - expected[size_t(i)]) > tolerance)
            return ::testing::AssertionFailure() << "pixel (" << int(pixel[0]) << ", " << int(pixel[1]) << ", "
                                                 << int(pixel[2]) << ") is not within " << tolerance << " of ("
                                                 << expected[0] << ", " << expected[1] << ", " << expected[2] << ")";
    return ::testing::AssertionSuccess();
}

inline std::string describe(const Vec3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

/// A linear colour channel 0..1 as the byte the renderer writes.
inline int byteOf(float v) { return int(std::lround(math::clamp01(v) * 255.0f)); }
inline std::array<int, 3> bytesOf(const Vec3& c) { return {byteOf(c.r), byteOf(c.g), byteOf(c.b)}; }

/// Sets (or with null, unsets) an environment variable for one scope.
class ScopedEnv {
public:
    // The name is kept as a pointer, so it must outlive this object; a string literal does.
    ScopedEnv(const char* name, const char* value) : mName(name) {
        // The old value is copied into a string because setenv may invalidate what getenv
        // returned.
        if (const char* v = std::getenv(name)) mSaved = v, mWasSet = true;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { mWasSet ? setenv(mName, mSaved.c_str(), 1) : unsetenv(mName); }
    ScopedEnv(const ScopedEnv&)            = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* mName;
    std::string mSaved;
    // Tells a variable that was set to an empty string from one that was not set, which mSaved
    // alone cannot.
    bool        mWasSet = false;
};

/// A fresh directory under the system's temporary one, removed at the end.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bocage-render-XXXXXX").string();
        // mkdtemp writes the unique name over the X characters in place, so the path is taken from
        // pattern afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
        mPath = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // With an error code, a failed removal is ignored instead of thrown out of the destructor.
        std::filesystem::remove_all(mPath, ec);
    }
    const std::filesystem::path& path() const { return mPath; }
    /// Writes `text` to `relative`, making its folders.
    std::string write(const std::string& relative, const std::string& text) const {
        const auto file = mPath / relative;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text is flushed before
        // the caller gets the path.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        return file.string();
    }

private:
    std::filesystem::path mPath;
};

} // namespace render_test
