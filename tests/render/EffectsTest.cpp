// Particle systems, trails and lines as the game drives them, and the camera-facing strips
// they are drawn with.

#include "render/SceneBuilder.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Ribbon.h"
#include "engine/render/TrailRenderer.h"

#include <glm/geometric.hpp>

namespace render_test {
namespace {

class ParticleTest : public SceneFixture {
protected:
    // A rate of 0 switches off steady emission, so tests that call `emit` themselves know exactly
    // how many particles exist. Properties not set here keep the component's defaults.
    ParticleSystem* emitter(float rate, float lifetime) {
        auto* p          = spawn<ParticleSystem>("Smoke");
        p->emissionRate  = rate;
        p->startLifetime = lifetime;
        return p;
    }
};

TEST_F(ParticleTest, PlaysOnAwakeAndEmitsAtTheRate) {
    ParticleSystem* p = emitter(30.0f, 5.0f);
    frame();
    EXPECT_TRUE(p->isPlaying());
    seconds(1.0f);
    // 30 per second for one second gives 30, and the 5 second lifetime means none has died yet.
    // The tolerance of 1 covers a particle falling due on the frame boundary.
    EXPECT_NEAR(p->particleCount(), 30, 1);
}

TEST_F(ParticleTest, StopEndsEmissionAndTheParticlesDieOut) {
    ParticleSystem* p = emitter(50.0f, 0.5f);
    // 0.4 s at 50 per second makes about 20 particles, and none has reached its 0.5 s lifetime.
    seconds(0.4f);
    const int alive = p->particleCount();
    EXPECT_GT(alive, 15);
    p->stop();
    EXPECT_FALSE(p->isPlaying());
    // Three frames at 60 per second are 0.05 s, so the oldest particle is about 0.45 s old and
    // still alive. Continued emission would have added two or three.
    frames(3);
    EXPECT_LE(p->particleCount(), alive) << "no new particles";
    EXPECT_GT(p->particleCount(), 0) << "live ones fly on";
    // Longer than the 0.5 s lifetime, so even a particle born just before the stop is gone.
    seconds(0.6f);
    EXPECT_EQ(p->particleCount(), 0);
    p->restart();
    EXPECT_TRUE(p->isPlaying());
    seconds(0.2f);
    EXPECT_NEAR(p->particleCount(), 10, 1);
}

TEST_F(ParticleTest, AOneShotBurstStopsPlayingWhenItsLastParticleDies) {
    ParticleSystem* p = emitter(20.0f, 0.3f);
    p->loop           = false;
    // Emission ends at 0.5 s and the last particle dies near 0.8 s. The check at 0.6 s falls
    // between the two, where the system is playing but no longer emitting; the one at 1.0 s comes
    // after both.
    p->duration       = 0.5f;
    seconds(0.6f);
    EXPECT_TRUE(p->isPlaying());
    EXPECT_FALSE(p->isEmitting());
    seconds(0.4f);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(ParticleTest, ParticlesFlyAlongTheConeUnderGravityAndAreCapped) {
    ParticleSystem* p   = emitter(0.0f, 10.0f);
    // With no cone the direction is exactly the emitter's forward axis, so the expected position
    // can be worked out by hand.
    p->coneAngle        = 0.0f;
    p->startSpeed       = 4.0f;
    p->gravityModifier  = 1.0f;
    p->maxParticles     = 3;
    p->transform().setPosition({1, 2, 3});
    p->transform().setEulerAngles({0, 90, 0}); // Forward is +X.
    p->emit(5);
    EXPECT_EQ(p->particleCount(), 3) << "capped at maxParticles";
    p->simulate(0.5f);
    const Particle& q = p->particles().front();
    // Half a second at 4 units per second moves the particle from x = 1 to x = 3. Gravity acts
    // along y, so it changes neither x nor z.
    EXPECT_NEAR(q.position.x, 1.0f + 4.0f * 0.5f, 1e-4f);
    EXPECT_NEAR(q.velocity.y, -kGravity * 0.5f, 1e-4f);
    EXPECT_NEAR(q.position.z, 3.0f, 1e-4f);
}

TEST_F(ParticleTest, TheSameSeedRepeatsTheSameSpray) {
    // Each call spawns a fresh emitter and sets the seed before emitting, so an equal seed starts
    // from an equal state. The emitter is not rotated, which is why velocities can be compared
    // with the world's forward axis.
    auto spray = [&](uint32_t seed) {
        ParticleSystem* p = emitter(0.0f, 5.0f);
        p->randomSeed     = seed;
        p->coneAngle      = 40.0f;
        p->emit(20);
        std::vector<Vec3> v;
        for (const Particle& q : p->particles()) {
            v.push_back(q.velocity);
            EXPECT_LE(math::angle(q.velocity, axis::kForward), 40.0f + 1e-3f) << "outside the cone";
        }
        return v;
    };
    EXPECT_EQ(spray(7), spray(7));
    EXPECT_NE(spray(7), spray(8));
}

TEST_F(ParticleTest, ColourAndSizeChangeOverALifetime) {
    ParticleSystem* p = emitter(0.0f, 2.0f);
    p->startColor     = {1, 0, 0, 1};
    p->endColor       = {0, 0, 1, 0};
    p->startSize      = 1.0f;
    p->endSize        = 3.0f;
    Particle half;
    // Age 1 of 2 is the halfway point, so the results are plain means: red and blue 0.5, alpha
    // 0.5, size (1 + 3) / 2 = 2.
    half.age = 1.0f, half.lifetime = 2.0f;
    EXPECT_EQ(p->colorOf(half), Color(0.5f, 0, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(p->sizeOf(half), 2.0f);
}

TEST_F(SceneFixture, TrailsDropPointsByDistanceAndForgetOldOnes) {
    auto* trail              = spawn<TrailRenderer>("Tracer");
    trail->time              = 0.5f;
    // At 0.25 units a frame a new point is due about every fourth frame. The 0.5 s memory covers
    // 15 * 0.5 = 7.5 units, hence the seven points, give or take one, expected below.
    trail->minVertexDistance = 1.0f;
    for (int i = 0; i < 30; ++i) {
        trail->transform().setPosition({float(i) * 0.25f, 0, 0}); // 15 units per second.
        frame();
    }
    const auto& points = trail->points();
    ASSERT_FALSE(points.empty());
    for (size_t i = 1; i < points.size(); ++i) EXPECT_GE(points[i].position.x - points[i - 1].position.x, 1.0f - 1e-4f);
    EXPECT_GE(points.front().born, world.time().time - 0.5) << "older points are gone";
    EXPECT_NEAR(points.size(), 7u, 1u);
    // With emission off no new points arrive, and after 0.6 s the remaining ones have outlived the
    // 0.5 s limit.
    trail->emitting = false;
    seconds(0.6f);
    EXPECT_TRUE(trail->points().empty());
}

TEST_F(SceneFixture, LinesCanLiveInTheObjectsSpaceAndLoop) {
    auto* line = spawn<LineRenderer>("Ring");
    line->transform().setPosition({10, 0, 0});
    // The positions now count from the object: (1, 0, 0) on an object at (10, 0, 0) becomes (11,
    // 0, 0) in the world.
    line->useWorldSpace = false;
    line->loop          = true;
    line->setPosition(0, {1, 0, 0});
    line->setPosition(1, {0, 0, 1});
    line->setPosition(2, {-1, 0, 0});
    EXPECT_EQ(line->positionCount(), 3);
    const std::vector<Vec3> points = line->worldPoints();
    // Looping closes the ring by repeating the first point at the end of the world points, so
    // three stored positions give four. The stored count stays 3.
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0], Vec3(11, 0, 0));
    EXPECT_EQ(points[3], points[0]);
}

TEST(Ribbon, StripsFaceTheEyeWithTheirWidths) {
    EffectMesh         out;
    const Vec3         points[] = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}};
    const float        widths[] = {2.0f, 1.0f, 0.0f};
    const Color        colors[] = {Color(1.0f), Color(1.0f), Color(1.0f)};
    // Each point becomes two vertices, one per edge of the strip, so point i owns vertices 2i and
    // 2i + 1. Two segments of two triangles make the 12 indices.
    appendRibbon(out, points, widths, colors, Vec3(5, 0, -10)); // Eye in front, looking along +Z.
    ASSERT_EQ(out.vertices.size(), 6u);
    EXPECT_EQ(out.indices.size(), 12u);
    // Seen from -Z, a strip along X spreads along Y.
    EXPECT_NEAR(glm::distance(out.vertices[0].position, out.vertices[1].position), 2.0f, 1e-5f);
    // The width of 2 is split evenly about the centre line, 1 unit to either side.
    EXPECT_NEAR(std::abs(out.vertices[0].position.y), 1.0f, 1e-5f);
    EXPECT_NEAR(out.vertices[2].position.z, 0.0f, 1e-5f);
    // Vertex 4 starts the last point's pair, where the texture coordinate along the strip reaches
    // 1.
    EXPECT_FLOAT_EQ(out.vertices[4].uv.x, 1.0f);
}

} // namespace
} // namespace render_test
