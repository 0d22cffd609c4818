// A scene's look changed at run time (a night battle's dim light): the change goes to the
// scene's own settings, or to settings made for it that leave with the scene.

#include "support/WorldFixture.h"

#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"

namespace {

using engine::render::RenderSettings;

class SceneLook : public testing_support::WorldFixture {
protected:
    float ambient() { return world.system<engine::render::RenderSystem>().environment().ambientIntensity; }
};

TEST_F(SceneLook, ARunTimeChangeGoesToTheScenesOwnSettings) {
    auto* own = spawn<RenderSettings>("Look");
    own->ambientIntensity = 0.8f;
    RenderSettings& changed = RenderSettings::ofScene(world);
    EXPECT_EQ(&changed, own);
    changed.ambientIntensity = 0.12f;
    EXPECT_FLOAT_EQ(ambient(), 0.12f);
}

TEST_F(SceneLook, WithoutSettingsTheChangeIsMadeForTheSceneAndLeavesWithIt) {
    const float defaults = ambient();
    RenderSettings::ofScene(world).ambientIntensity = 0.12f;
    EXPECT_FLOAT_EQ(ambient(), 0.12f);
    EXPECT_EQ(&RenderSettings::ofScene(world), world.findFirst<RenderSettings>()) << "made once";
    world.destroyScene();
    EXPECT_FLOAT_EQ(ambient(), defaults) << "the next scene starts with its own light";
}

} // namespace
