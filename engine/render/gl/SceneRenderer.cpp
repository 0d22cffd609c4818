/*
 * Renders one camera's view in a fixed order: clear, sky dome, opaque meshes, see-through meshes,
 * then lines, trails and particles. Meshes and sky share the lit program, whose frame-wide
 * uniforms are set once per camera, while material, matrices and lights are set for each mesh.
 * Effects are turned into one CPU-side mesh with a batch per line, trail or particle system,
 * uploaded together and drawn with the effect program. GL state carries over from step to step, so
 * a step that changes depth, blending, winding or fog has to leave what the next one expects. init
 * must succeed before drawCamera is called.
 */
#include "engine/render/gl/SceneRenderer.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/gl/GpuCache.h"
#include "engine/render/gl/Shaders.h"

#include <GLES3/gl3.h>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine::render::gl {

namespace {

/// A light as the lit program takes it.
struct ShaderLight {
    Vec4  position; ///< w = 0: direction towards the sun; w = 1: lamp position.
    Vec3  color;    ///< Colour times intensity.
    float range = 0;
    float score = 0; ///< How much it matters to the surface being drawn.
};

// The numbers are the ones the lit fragment shader compares uFogMode with, so the two must change
// together.
int fogModeIndex(const Environment& e) {
    if (!e.fog) return 0;
    switch (e.fogMode) {
    case FogMode::Linear: return 1;
    case FogMode::Exponential: return 2;
    case FogMode::ExponentialSquared: return 3;
    }
    return 0;
}

} // namespace

// Lights gathered once per drawCamera call and then narrowed down for each mesh. `chosen` is
// overwritten by each choose(), so it has to be read before the next call.
struct SceneRenderer::LightSet {
    std::vector<ShaderLight> suns;
    std::vector<ShaderLight> lamps;
    std::vector<ShaderLight> chosen; ///< Scratch for one surface.

    explicit LightSet(const Drawables& drawables) {
        for (const Light* light : drawables.lights) {
            const Vec3 color = Vec3(light->color) * light->intensity;
            // forward() is the way the light shines; the shader wants the direction back towards
            // the sun, hence the minus.
            if (light->lightType == LightType::Directional)
                suns.push_back({Vec4(-light->transform().forward(), 0.0f), color, 0.0f, light->intensity});
            else if (light->range > 0.0f)
                lamps.push_back({Vec4(light->transform().position(), 1.0f), color, light->range, 0.0f});
        }
        // Strongest suns first, since choose() keeps only the front of this list when there are
        // too many.
        std::stable_sort(suns.begin(), suns.end(), [](const ShaderLight& a, const ShaderLight& b) { return a.score > b.score; });
    }

    /// The suns, then the lamps reaching `box` brightest first, at most kMaxPixelLights.
    void choose(const Bounds& box, int pixelLights) {
        chosen.assign(suns.begin(), suns.begin() + std::min<ptrdiff_t>(ptrdiff_t(suns.size()), kMaxPixelLights));
        // Suns take their slots first and are not limited by pixelLights. With pixelLights at 4
        // and 3 slots left after the suns, 3 lamps fit.
        const int lampSlots = std::min(pixelLights, kMaxPixelLights - int(chosen.size()));
        if (lampSlots <= 0) return;
        const size_t firstLamp = chosen.size();
        for (ShaderLight lamp : lamps) {
            // The distance from the lamp to the nearest side of the box, roughly.
            const float d = std::max(0.0f, glm::distance(Vec3(lamp.position), box.center) - glm::length(box.extents));
            // x is the distance as a fraction of the range. A lamp of range 10 that is 4 away has
            // x = 0.4 and scores 1 - 0.16 = 0.84 times the length of its colour; from x = 1 on it
            // adds no light.
            const float x = d / lamp.range;
            if (x >= 1.0f) continue;
            lamp.score = glm::length(lamp.color) * (1.0f - x * x);
            chosen.push_back(lamp);
        }
        auto lampsBegin = chosen.begin() + ptrdiff_t(firstLamp);
        // Only the lamps are sorted, so the suns keep the front. A stable sort keeps lamps of
        // equal score in their original order.
        std::stable_sort(lampsBegin, chosen.end(), [](const ShaderLight& a, const ShaderLight& b) { return a.score > b.score; });
        if (int(chosen.size() - firstLamp) > lampSlots) chosen.resize(firstLamp + size_t(lampSlots));
    }
};

SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::init(std::string& error) {
    if (!mLit.build("lit", shaders::kLitVertex, shaders::kLitFragment, error)) return false;
    if (!mEffect.build("effect", shaders::kEffectVertex, shaders::kEffectFragment, error)) return false;
    mEffectBuffer = std::make_unique<StreamBuffer>(StreamLayout::Effect);
    mSkySphere    = shapes::sphere();
    // The load error is dropped, so init does not fail over this texture; a null one is drawn as
    // plain white by GpuCache::texture.
    std::string ignored;
    mParticleTexture = AssetCache<Texture>::get("particle", ignored);
    return true;
}

void SceneRenderer::clearTarget(int width, int height) {
    // glClear obeys the scissor rectangle and the depth mask, so either one left over from earlier
    // drawing would limit the clear.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Makes the lit program current and sets what stays the same for the whole camera; it has to run
// before drawSky and the first drawMesh.
void SceneRenderer::setupFrameUniforms(const Camera& camera, const Environment& environment, const Mat4& viewProjection) {
    Vec3 above, sideways, below;
    environment.ambientLight(above, sideways, below);
    mLit.use();
    mLit.set("uViewProjection", viewProjection);
    mLit.set("uCameraPosition", camera.transform().position());
    mLit.set("uAmbientAbove", above);
    mLit.set("uAmbientSideways", sideways);
    mLit.set("uAmbientBelow", below);
    mLit.set("uFogMode", fogModeIndex(environment));
    mLit.set("uFogColor", Vec3(environment.fogColor));
    mLit.set("uFogParams", Vec3(environment.fogDensity, environment.fogStartDistance, environment.fogEndDistance));
    // A sampler takes the number of a texture unit; 0 matches the GL_TEXTURE0 that bindMaterial
    // selects.
    mLit.set("uTexture", 0);
}

// Sets colour, unlit flag, uv transform and texture each time, so nothing carries over from the
// material before. A null material draws as a default-constructed one.
void SceneRenderer::bindMaterial(const Material* material, GpuCache& cache) {
    static const Material kDefault;
    const Material&    m    = material ? *material : kDefault;
    const TextureSlot& main = m.mainTexture();
    mLit.set("uColor", m.color);
    mLit.set("uUnlit", m.unlit ? 1 : 0);
    mLit.set("uUvTransform", Vec4(main.scale, main.offset));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cache.texture(main.texture));
}

void SceneRenderer::drawSky(const Camera& camera, const Environment& environment, const Mat4& viewProjection,
                            GpuCache& cache, RenderStats& stats) {
    // A sphere around the eye, inside the far plane, drawn behind everything.
    const float radius = (camera.nearClipPlane + camera.farClipPlane) * 0.5f;
    // The sphere is scaled by the diameter: planes at 1 and 999 give radius 500 and scale 1000.
    const Mat4  model  = glm::scale(glm::translate(Mat4(1.0f), camera.transform().position()), Vec3(radius * 2.0f));
    // Without depth test or writes the dome cannot hide the meshes drawn after it. drawCamera
    // turns both back on. Culling is off because the eye is inside the sphere.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    bindMaterial(environment.skyMaterial.get(), cache);
    // Has to follow bindMaterial, which sets uUnlit from the material. Fog is off too, as the
    // dome's distance is arbitrary and would tint the whole sky.
    mLit.set("uUnlit", 1);
    mLit.set("uFogMode", 0);
    mLit.set("uModel", model);
    mLit.set("uNormalMatrix", glm::mat3(1.0f));
    const GpuMesh& gpu = cache.mesh(mSkySphere);
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    stats.drawCalls++, stats.triangles += gpu.indexCount / 3;
    // Uniforms keep their value between draws, so the meshes that follow need the fog mode put
    // back.
    mLit.set("uFogMode", fogModeIndex(environment));
}

// Expects a renderer with a mesh, since the cache dereferences the pointer. Blending and depth
// writes are the caller's choice, which lets opaque and see-through meshes share this path.
void SceneRenderer::drawMesh(const MeshRenderer& renderer, LightSet& lights, int pixelLights, GpuCache& cache,
                             RenderStats& stats) {
    const Mat4& model  = renderer.transform().localToWorld();
    const auto  linear = glm::mat3(model);
    // A mirroring scale turns the winding over.
    glFrontFace(glm::determinant(linear) < 0.0f ? GL_CCW : GL_CW);
    lights.choose(renderer.bounds(), pixelLights);
    // Fixed arrays are large enough because choose() returns at most kMaxPixelLights; the shader's
    // own arrays must hold that many too.
    Vec4  positions[kMaxPixelLights];
    Vec3  colors[kMaxPixelLights];
    float ranges[kMaxPixelLights];
    const int count = int(lights.chosen.size());
    for (int i = 0; i < count; ++i)
        positions[i] = lights.chosen[size_t(i)].position, colors[i] = lights.chosen[size_t(i)].color,
        ranges[i] = lights.chosen[size_t(i)].range;
    // Set even when zero, or the count of the mesh drawn before would still apply.
    mLit.set("uLightCount", count);
    if (count > 0) {
        mLit.setArray("uLightPosition[0]", positions, count);
        mLit.setArray("uLightColor[0]", colors, count);
        mLit.setArray("uLightRange[0]", ranges, count);
    }
    bindMaterial(renderer.drawnMaterial(), cache);
    mLit.set("uModel", model);
    // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2
    // multiplies a normal's x by 0.5. The shader normalizes the result.
    mLit.set("uNormalMatrix", glm::transpose(glm::inverse(linear)));
    const GpuMesh& gpu = cache.mesh(renderer.mesh.asset);
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    stats.drawCalls++, stats.triangles += gpu.indexCount / 3;
}

// Rebuilds all effect geometry for this camera, because ribbons are shaped by the eye position and
// billboards by the camera's rotation. Batches follow the order of lines, trails, particles and
// are not sorted by distance.
void SceneRenderer::buildEffects(const Camera& camera, const Drawables& drawables, double now) {
    mEffectMesh.clear();
    mEffectBatches.clear();
    const Vec3 eye = camera.transform().position();
    auto       begin = [&](const AssetRef<Material>& material, const std::shared_ptr<Texture>& fallback) {
        EffectBatch b;
        // The material's texture wins, then the fallback. Lines and trails pass null, which ends
        // up as the white texture, leaving just tint and vertex colour.
        b.texture    = material && material->mainTexture().texture ? material->mainTexture().texture : fallback;
        b.tint       = material ? material->color : Color(1.0f);
        b.firstIndex = uint32_t(mEffectMesh.indices.size());
        mEffectBatches.push_back(b);
    };
    auto end = [&] {
        EffectBatch& b = mEffectBatches.back();
        // The batch covers whatever was appended since begin(): starting at 30 with 48 indices now
        // gives 18. An empty batch is removed, so each begin() needs its end() before the next
        // one.
        b.indexCount   = uint32_t(mEffectMesh.indices.size()) - b.firstIndex;
        if (b.indexCount == 0) mEffectBatches.pop_back();
    };

    std::vector<float> widths;
    std::vector<Color> colors;
    for (const LineRenderer* line : drawables.lines) {
        const std::vector<Vec3> points = line->worldPoints();
        widths.clear(), colors.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            // Runs from 0 at the first point to 1 at the last, by index and not by length: five
            // points give 0, 0.25, 0.5, 0.75, 1. A single point takes 0, avoiding a division by
            // zero.
            const float t = points.size() > 1 ? float(i) / float(points.size() - 1) : 0.0f;
            widths.push_back(math::lerp(line->startWidth, line->endWidth, t));
            colors.push_back(line->startColor + (line->endColor - line->startColor) * t);
        }
        begin(line->material, nullptr);
        appendRibbon(mEffectMesh, points, widths, colors, eye);
        end();
    }

    std::vector<Vec3> points;
    for (const TrailRenderer* trail : drawables.trails) {
        points.clear(), widths.clear(), colors.clear();
        auto add = [&](const Vec3& p, double born) {
            // Age runs from 0 when new to 1 at the end of its life: a point born 0.5 s ago on a
            // trail of 2 s has age 0.25. A trail time of 0 or less counts as fully aged.
            const float age = trail->time > 0.0f ? math::clamp01(float(now - born) / trail->time) : 1.0f;
            points.push_back(p);
            widths.push_back(math::lerp(trail->startWidth, trail->endWidth, age));
            colors.push_back(trail->startColor + (trail->endColor - trail->startColor) * age);
        };
        for (const TrailRenderer::Point& p : trail->points()) add(p.position, p.born);
        // The object's current position closes the ribbon, so the trail reaches the object even
        // when its last stored point lies behind.
        add(trail->transform().position(), now);
        begin(trail->material, nullptr);
        appendRibbon(mEffectMesh, points, widths, colors, eye);
        end();
    }

    const Quat facing = camera.transform().rotation();
    // The camera's own right and up axes make the billboards parallel to the screen; they are the
    // same for every particle, so they are worked out once.
    const Vec3 right = facing * axis::kRight, up = facing * axis::kUp;
    for (const ParticleSystem* system : drawables.particles) {
        begin(system->material, mParticleTexture);
        for (const Particle& p : system->particles())
            appendBillboard(mEffectMesh, p.position, system->sizeOf(p), packColor(system->colorOf(p)), right, up);
        end();
    }
}

// Relies on drawCamera having left the depth test on, so opaque meshes still hide effects. Depth
// writes are off so that overlapping effects blend instead of cutting each other out, and culling
// is off so ribbons show from both sides.
void SceneRenderer::drawEffects(const Mat4& viewProjection, GpuCache& cache, RenderStats& stats) {
    if (mEffectBatches.empty()) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    mEffect.use();
    mEffect.set("uViewProjection", viewProjection);
    mEffect.set("uTexture", 0);
    // One upload serves all batches, each of which then draws its own index range.
    mEffectBuffer->upload(mEffectMesh.vertices.data(), mEffectMesh.vertices.size() * sizeof(EffectVertex),
                          mEffectMesh.indices.data(), mEffectMesh.indices.size());
    glActiveTexture(GL_TEXTURE0);
    for (const EffectBatch& b : mEffectBatches) {
        mEffect.set("uColor", b.tint);
        glBindTexture(GL_TEXTURE_2D, cache.texture(b.texture));
        mEffectBuffer->draw(b.firstIndex, b.indexCount);
        stats.drawCalls++, stats.triangles += int(b.indexCount / 3);
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::drawCamera(const Camera& camera, const std::vector<MeshRenderer*>& visible,
                               const Drawables& drawables, const Environment& environment, double now,
                               GpuCache& cache, RenderStats& stats) {
    const Vec4 r = camera.pixelRect();
    const int  x = int(std::lround(r.x)), y = int(std::lround(r.y));
    // Rounds both edges instead of the size, so that views side by side share a border: 100.4 wide
    // from 100.4 ends at 200.8, giving x = 100 and w = 101, and a neighbour starting at 200.8
    // begins at 201.
    const int  w = int(std::lround(r.x + r.z)) - x, h = int(std::lround(r.y + r.w)) - y;
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    // glClear ignores the viewport, so the scissor is what keeps one camera from wiping another's
    // part of the target.
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);

    const bool skyDome = camera.clearFlags == ClearFlags::Sky && environment.skyMaterial;
    GLbitfield clear   = GL_DEPTH_BUFFER_BIT;
    // Sky mode clears to the sky colour even when a dome follows. Any mode besides Sky, SolidColor
    // and Nothing clears depth alone and keeps the picture.
    if (camera.clearFlags == ClearFlags::Sky || camera.clearFlags == ClearFlags::SolidColor) {
        const Color c = camera.clearFlags == ClearFlags::Sky ? environment.skyColor : camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, 1.0f);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (camera.clearFlags != ClearFlags::Nothing) glClear(clear);

    const Mat4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
    setupFrameUniforms(camera, environment, viewProjection);
    if (skyDome) drawSky(camera, environment, viewProjection, cache, stats);

    glEnable(GL_DEPTH_TEST);
    // LEQUAL also lets a surface at exactly the stored depth be drawn again.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    LightSet   lights(drawables);
    const int  pixelLights = std::clamp(environment.pixelLightCount, 0, kMaxPixelLights);
    // Opaque surfaces nearest first, so that the depth test rejects hidden pixels before shading;
    // see-through ones farthest first, so that nearer glass blends over what lies behind it.
    const Vec3 eye = camera.transform().position();
    mOpaque.clear(), mSeeThrough.clear();
    for (const MeshRenderer* m : visible) {
        const Material* material = m->drawnMaterial();
        const float     distance = glm::distance(m->bounds().center, eye);
        (material && material->isTransparent() ? mSeeThrough : mOpaque).push_back({m, distance});
    }
    std::stable_sort(mOpaque.begin(), mOpaque.end(), [](const Sorted& a, const Sorted& b) { return a.distance < b.distance; });
    std::stable_sort(mSeeThrough.begin(), mSeeThrough.end(), [](const Sorted& a, const Sorted& b) { return a.distance > b.distance; });
    for (const Sorted& s : mOpaque) drawMesh(*s.renderer, lights, pixelLights, cache, stats);
    if (!mSeeThrough.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // See-through meshes are still tested against the opaque depth but do not write their own,
        // so one pane cannot reject another.
        glDepthMask(GL_FALSE);
        for (const Sorted& s : mSeeThrough) drawMesh(*s.renderer, lights, pixelLights, cache, stats);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    // The last mesh may have been a mirrored one, which leaves the winding reversed.
    glFrontFace(GL_CW);

    buildEffects(camera, drawables, now);
    drawEffects(viewProjection, cache, stats);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
}

} // namespace engine::render::gl
