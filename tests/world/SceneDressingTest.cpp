// The small components that dress a scene: objects that remove themselves after their time, the
// three-lamp blink sequence, and the uniform drawn from a list.

#include "support/CaseName.h"
#include "support/WorldFixture.h"

#include "world/MaterialRandomizer.h"
#include "world/SemaphoreCtr.h"
#include "world/TimedRemoval.h"

#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace {

struct RemovalCase {
    const char*                           name;
    std::function<void(engine::Object&)> add; ///< Adds the component with its time.
    float                                 removedAt; ///< Seconds; 0: kept.
};

class TimedRemoval : public testing_support::WorldFixture, public ::testing::WithParamInterface<RemovalCase> {};

// Checks 0.1 s before and 0.1 s after the set time: for 2 s the object must exist at 1.9 s and be
// gone at 2.1 s.
TEST_P(TimedRemoval, TheObjectGoesAtItsTimeAndNotBefore) {
    const RemovalCase c    = GetParam();
    engine::Object*   o    = world.createObject("Debris");
    // The reference turns false once the object is destroyed, so the test can ask about it without
    // touching the raw pointer o, which may dangle by then.
    const auto        life = o->ref();
    c.add(*o);
    // A case that keeps its object has no time to test around, so it is watched for about 20 s
    // instead.
    const float shortly = c.removedAt > 0 ? c.removedAt : 20.0f;
    seconds(shortly - 0.1f);
    EXPECT_TRUE(life) << "too early";
    seconds(0.2f);
    EXPECT_EQ(bool(life), c.removedAt <= 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimedRemoval,
    ::testing::Values(RemovalCase{"DestroyAfter", [](engine::Object& o) { o.addComponent<world::DestroyAfter>()->destroyAfter = 2; }, 2},
                      RemovalCase{"DestroyAfterZeroKeeps", [](engine::Object& o) { o.addComponent<world::DestroyAfter>()->destroyAfter = 0; }, 0},
                      RemovalCase{"DestroyScript", [](engine::Object& o) { o.addComponent<world::DestroyScript>()->DestroyTime = 1.5f; }, 1.5f},
                      RemovalCase{"DeleteTimer", [](engine::Object& o) { o.addComponent<world::Delete_Timer_CS>()->Count = 0.5f; }, 0.5f}),
    testing_support::CaseName());

using SceneDressing = testing_support::WorldFixture;

// Samples the lamps every frame and records each change of state, so the test pins the order of
// the flashes and not their exact lengths.
TEST_F(SceneDressing, TheLampsFlashInTurnThenPauseAndHidingStopsThem) {
    engine::Object* group = world.createObject("Lights");
    auto*           ctr   = spawn<world::SemaphoreCtr>("Plane");
    ctr->wTime            = 1;
    ctr->Geoups           = group->ref();
    engine::Object* lamps[3];
    for (int i = 0; i < 3; ++i) {
        // Only lamps 1 and 3 are handed to the component below. Lamp 2 exists but stays
        // unassigned, so a '2' in the record would mean the wrong object was lit.
        lamps[i] = world.createObject("Lamp" + std::to_string(i + 1), &group->transform());
        lamps[i]->setActive(false);
    }
    ctr->Blink1 = lamps[0]->ref();
    ctr->Blink2 = nullptr; // A missing lamp is skipped.
    ctr->Blink3 = lamps[2]->ref();
    group->setActive(false);
    frame();

    ctr->ShowOrHide(true);
    EXPECT_TRUE(group->activeSelf());
    // Gives three characters, one per lamp: "1--" is lamp 1 alone and "---" is all dark.
    // activeSelf reads the lamp's own switch, whatever the state of the group above it.
    auto lit = [&] { return std::string{lamps[0]->activeSelf() ? '1' : '-', lamps[1]->activeSelf() ? '2' : '-', lamps[2]->activeSelf() ? '3' : '-'}; };
    std::string seen;
    for (int step = 0; step < 80; ++step) { // 1.6 s in 20 ms steps.
        const std::string now = lit();
        // Appends a state only if it differs from the last three characters, so a lamp lit for
        // many frames counts once. The expected text splits into "1--", "--3", "---", twice over;
        // no dark state stands between lamps 1 and 3, so the missing lamp takes no turn of its
        // own.
        if (seen.size() < 3 || seen.substr(seen.size() - 3) != now) seen += now;
        frame(0.02f);
    }
    EXPECT_EQ(seen, "1----3---1----3---") << "lamp 1, lamp 3, a pause of a second, again";

    ctr->ShowOrHide(false);
    EXPECT_FALSE(group->activeSelf());
    // Any lamp state is accepted here; it just must not differ after 2 s, which is longer than the
    // pause of one second.
    const std::string hidden = lit();
    seconds(2);
    EXPECT_EQ(lit(), hidden) << "the sequence stopped";
}

TEST_F(SceneDressing, EachUniformIsDrawnFromTheListAndASeedRepeatsTheDraws) {
    std::vector<engine::AssetRef<engine::render::Material>> uniforms;
    for (const char* name : {"olive", "khaki", "grey"}) {
        auto m  = std::make_shared<engine::render::Material>();
        m->name = name;
        uniforms.push_back({name, m});
    }
    // Seeds, then dresses 30 soldiers one per frame, so the draws follow the order of creation.
    // Soldiers of the first call are still in the world during the second, so equal results also
    // need them to draw nothing more.
    auto dress = [&] {
        engine::random::seed(44);
        std::string drawn;
        for (int i = 0; i < 30; ++i) {
            engine::Object* soldier = world.createObject("Soldier");
            soldier->addComponent<engine::render::MeshRenderer>();
            soldier->addComponent<world::MaterialRandomizer>()->materials = uniforms;
            frame();
            drawn += soldier->getComponent<engine::render::MeshRenderer>()->material.id + " ";
        }
        return drawn;
    };
    const std::string first = dress();
    // A fair draw would leave out one of three materials in 30 tries about once in 64,000 runs,
    // and the fixed seed makes the outcome repeat.
    for (const char* name : {"olive", "khaki", "grey"}) EXPECT_NE(first.find(name), std::string::npos) << name;
    EXPECT_EQ(dress(), first);
}

} // namespace
