// The laser sight on a weapon built for the test (no weapon of the period carries one): the
// beam stretches to what it meets and the spot sits there facing the laser; the spot is a quad of
// its clamped size in the laser colour, whose alpha is the brightness; and the laser goes dark
// when switched off or, as its switches say, while the soldier runs or aims.

#include "CharacterFixture.h"

#include "soldier/weapons/Laser.h"
#include "soldier/weapons/WieldableLaserPointer.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <string>

namespace soldier_test {
namespace {

/// A laser's parts under `holder`: its body, the beam's parent (with the beam) and the pointer.
struct LaserParts {
    soldier::Laser*                 laser   = nullptr;
    soldier::WieldableLaserPointer* pointer = nullptr;
    engine::Object*                 beam    = nullptr;
};

// The beam parent and the pointer are siblings under the body. The pointer takes the beam parent
// as its source, and the laser takes the body as its origin, so turning or moving `holder` carries
// all of it along. The references are filled in after the components are added, which is why the
// Lasers fixture passes an inactive holder: a test can still change fields before anything wakes.
LaserParts buildLaser(engine::World& world, engine::Transform& holder) {
    LaserParts      parts;
    engine::Object* body = world.createObject("LaserBody", &holder);
    parts.beam           = world.createObject("BeamParent", &body->transform());
    world.createObject("Beam", &parts.beam->transform());
    engine::Object* spot = world.createObject("Pointer", &body->transform());
    parts.pointer        = spot->addComponent<soldier::WieldableLaserPointer>();
    parts.pointer->m_LaserSource = parts.beam->ref();
    parts.laser                  = body->addComponent<soldier::Laser>();
    parts.laser->laserTransform  = body->ref();
    parts.laser->beamParent      = parts.beam->ref();
    return parts;
}

// Builds the laser on an inactive rifle, so a test can set its fields first and then call start()
// to wake it with them.
class Lasers : public testing_support::WorldFixture {
protected:
    engine::Object* rifle = world.createObject("Rifle");
    LaserParts      parts;

    Lasers() {
        rifle->transform().setPosition({0.0f, 1.5f, 0.0f});
        // Must come before buildLaser, or the laser and pointer would be added to an active
        // object, ahead of the fields a test sets.
        rifle->setActive(false);
        parts = buildLaser(world, rifle->transform());
    }
    void start() {
        rifle->setActive(true);
        frame();
    }
    engine::Object* wall(float z, engine::Transform* parent = nullptr) {
        engine::Object* o = world.createObject("Wall", parent);
        o->transform().setPosition({0.0f, 1.5f, z});
        // The box is 0.2 m thick about its centre, so its near face lies 0.1 m closer than `z`: a
        // wall at 8 is met at 7.9.
        o->addComponent<engine::BoxCollider>()->size = {4.0f, 4.0f, 0.2f};
        return o;
    }
    // Dereferences the flare and its renderer unchecked, so call it only once start() has let the
    // pointer build the spot.
    engine::render::Mesh& flareMesh() {
        return *parts.pointer->flare()->getComponent<engine::render::MeshRenderer>()->mesh.asset;
    }
};

TEST_F(Lasers, TheBeamStretchesToWhatItMeetsAndTheSpotSitsThereFacingTheLaser) {
    start();
    struct Case {
        const char* what;
        float       wallAt;    ///< 0: none.
        bool        own;       ///< The wall is part of the rifle.
        float       length;    ///< The beam's z scale.
        bool        spot;
    };
    // The beam's z scale is five times the distance to the near face: a wall at 8 m gives 5 x 7.9
    // = 39.5. With nothing to meet it is 500, the scale 100 m would give. The rifle's own collider
    // must count as nothing, so that case expects the same 500 and no spot.
    const Case cases[] = {
        {"a wall 8 m ahead", 8.0f, false, 5.0f * 7.9f, true},
        {"a wall 30 m ahead", 30.0f, false, 5.0f * 29.9f, true},
        {"nothing ahead", 0.0f, false, 500.0f, false},
        {"the rifle's own collider", 8.0f, true, 500.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Object* w = c.wallAt > 0 ? wall(c.wallAt, c.own ? &rifle->transform() : nullptr) : nullptr;
        frame();
        const engine::Vec3 scale = parts.beam->transform().localScale();
        EXPECT_FLOAT_EQ(scale.x, 1.2f);
        EXPECT_FLOAT_EQ(scale.y, 1.2f);
        EXPECT_NEAR(scale.z, c.length, 1e-3f);
        // Starts away from zero, so the miss cases prove that CheckDoesHit clears the point rather
        // than leaving it untouched.
        engine::Vec3 point{1.0f};
        EXPECT_EQ(parts.pointer->CheckDoesHit(point), c.spot);
        if (c.spot) {
            EXPECT_NEAR(glm::distance(point, engine::Vec3(0.0f, 1.5f, c.wallAt - 0.1f)), 0.0f, 1e-3f);
            // The beam runs along +z, so a spot facing back at the laser has -z as its forward and
            // the dot product is 1.
            EXPECT_NEAR(glm::dot(parts.pointer->flare()->transform().forward(), engine::Vec3(0.0f, 0.0f, -1.0f)), 1.0f, 1e-4f)
                << "the spot faces the laser";
        } else {
            EXPECT_EQ(point, engine::Vec3(0.0f));
            EXPECT_FALSE(parts.pointer->flare()->activeSelf());
        }
        // Removed at once, not at the end of a frame, so the next case's beam cannot meet this
        // wall.
        if (w) world.destroyImmediate(*w);
    }
}

TEST_F(Lasers, TheSpotIsAHiddenQuadOfItsClampedSizeInTheLaserColour) {
    struct Case {
        float asked, size;
    };
    // Sizes are held between 0.001 and 1: 0.2 is kept, 5 becomes 1, and 0 becomes 0.001, so the
    // quad keeps some area.
    for (const Case c : {Case{0.2f, 0.2f}, Case{5.0f, 1.0f}, Case{0.0f, 0.001f}}) {
        SCOPED_TRACE(c.asked);
        parts.pointer->m_FlareSize   = c.asked;
        parts.pointer->m_FlareOffset = 0.05f;
        parts.pointer->m_LaserColour = {1.0f, 0.0f, 0.0f, 1.0f};
        parts.pointer->m_Brightness  = 0.5f;
        parts.laser->active          = false; // the spot as built, before any beam places it
        start();
        engine::Object* flare = parts.pointer->flare();
        ASSERT_NE(flare, nullptr);
        EXPECT_EQ(flare->name(), "LaserFlare");
        EXPECT_EQ(flare->transform().parent(), &parts.beam->transform()) << "under the laser source";
        EXPECT_FALSE(flare->activeSelf());
        const engine::render::Mesh& mesh = flareMesh();
        // The quad is centred on the source's axis and pushed out by the offset: size 0.2 gives
        // corners at -0.1 and 0.1 with z at 0.05.
        const float                 h    = c.size / 2;
        EXPECT_EQ(mesh.vertices, (std::vector<engine::Vec3>{{-h, -h, 0.05f}, {h, -h, 0.05f}, {h, h, 0.05f}, {-h, h, 0.05f}}));
        EXPECT_EQ(mesh.uv, (std::vector<engine::Vec2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
        // The alpha is the brightness 0.5, not the 1 given in the colour, so brightness wins when
        // the spot is built.
        EXPECT_EQ(mesh.colors, std::vector<engine::Color>(4, engine::Color(1.0f, 0.0f, 0.0f, 0.5f)));
        ASSERT_EQ(mesh.triangles.size(), 6u);
        // Takes the winding from the cross product of two edges instead of comparing indices, so
        // either way of splitting the quad passes as long as both triangles face +z.
        for (size_t t = 0; t < 6; t += 3) {
            const engine::Vec3 a = mesh.vertices[mesh.triangles[t]], b = mesh.vertices[mesh.triangles[t + 1]],
                               c3 = mesh.vertices[mesh.triangles[t + 2]];
            EXPECT_GT(glm::cross(b - a, c3 - a).z, 0.0f) << "the front faces the laser, as the normals do";
        }
        for (const engine::Vec3& n : mesh.normals) EXPECT_EQ(n, engine::Vec3(0.0f, 0.0f, 1.0f));
        // The spot takes its size when it is built, so another size needs a new laser. `rifle` and
        // `parts` must both be replaced here, because their old pointers died with the rifle.
        world.destroyImmediate(*rifle); // a fresh laser for the next size
        rifle = world.createObject("Rifle");
        rifle->setActive(false);
        parts = buildLaser(world, rifle->transform());
    }
}

TEST_F(Lasers, BrightnessIsTheColoursAlphaAndEveryChangeRepaintsTheSpot) {
    start();
    struct Case {
        float asked, kept;
    };
    // Brightness is clamped to 0..1, and the kept value has to agree in three places: the getter,
    // the colour's alpha and the four vertex colours.
    for (const Case c : {Case{0.4f, 0.4f}, Case{1.7f, 1.0f}, Case{-0.5f, 0.0f}}) {
        SCOPED_TRACE(c.asked);
        parts.pointer->setBrightness(c.asked);
        EXPECT_EQ(parts.pointer->brightness(), c.kept);
        EXPECT_EQ(parts.pointer->laserColor().a, c.kept);
        EXPECT_EQ(flareMesh().colors, std::vector<engine::Color>(4, engine::Color(1.0f, 0.0f, 0.0f, c.kept)));
    }
    // Read before the colour changes, so the comparison below shows that repainting raised the
    // mesh's version.
    const uint64_t version = flareMesh().version();
    // The link works in this direction too: the new colour's alpha of 0.6 becomes the brightness.
    parts.pointer->setLaserColor({0.0f, 1.0f, 0.0f, 0.6f});
    EXPECT_FLOAT_EQ(parts.pointer->brightness(), 0.6f);
    EXPECT_EQ(flareMesh().colors, std::vector<engine::Color>(4, engine::Color(0.0f, 1.0f, 0.0f, 0.6f)));
    EXPECT_GT(flareMesh().version(), version) << "the renderer uploads the new colours";
}

/// The laser on a weapon the player's soldier holds.
class LaserOnSoldier : public CharacterFixture {};

TEST_F(LaserOnSoldier, TheLaserGoesDarkWhenSwitchedOffAndAsItsSwitchesSayWhileRunningOrAiming) {
    struct Case {
        const char* what;
        bool        active, offWhileRunning, offWhileAiming, run, aim, lit;
    };
    // The "kept on" rows turn off just the switch for the state being tested, which shows that
    // each switch governs its own state and not the other's.
    const Case cases[] = {
        {"standing", true, true, true, false, false, true},
        {"switched off", false, true, true, false, false, false},
        {"running", true, true, true, true, false, false},
        {"running, kept on", true, false, true, true, false, true},
        {"aiming", true, true, true, false, true, false},
        {"aiming, kept on", true, true, false, false, true, true},
    };
    buildSoldier({{.name = "M1903"}});
    LaserParts parts = buildLaser(world, held()->transform());
    engine::Object* w = world.createObject("Wall");
    // Ten metres ahead of the camera and 6 m across, so a laser mounted on the weapon, a little
    // off the camera's axis, still meets it.
    w->transform().setPosition(camera->transform().position() + engine::Vec3(0.0f, 0.0f, 10.0f));
    w->addComponent<engine::BoxCollider>()->size = {6.0f, 6.0f, 0.2f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        parts.laser->active              = c.active;
        parts.laser->turnOffWhileRunning = c.offWhileRunning;
        parts.laser->turnOffWhileAiming  = c.offWhileAiming;
        screen("Run", c.run ? 1.0f : 0.0f);
        screen("Aim", c.aim ? 1.0f : 0.0f);
        // Gives the input a few frames to reach the character's state and the laser time to follow
        // it.
        frames(3);
        // Asserted before the beam is looked at: if the soldier were not really running or aiming,
        // a lit or dark laser would prove nothing.
        ASSERT_EQ(character->IsRunning(), c.run);
        ASSERT_EQ(character->IsAiming(), c.aim);
        engine::Vec3 point;
        EXPECT_EQ(parts.beam->activeSelf(), c.lit);
        EXPECT_EQ(parts.pointer->CheckDoesHit(point), c.lit);
        // Releases both inputs and lets them take effect, so the next row starts from a standing
        // soldier.
        screen("Run", 0);
        screen("Aim", 0);
        frames(3);
    }
}

} // namespace
} // namespace soldier_test
