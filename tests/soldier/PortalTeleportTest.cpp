// The scene portal: only the player's soldier sets it off; the loading screen shows the
// destination's name and fades in linearly, the destination replaces the scene under it, and the
// screen fades out with the portal switching itself off; a destination that cannot load is
// reported and the player stays where he was.

#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/WorldFixture.h"

#include "soldier/PortalTeleport.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <fstream>
#include <string>

namespace soldier_test {
namespace {

class Portal : public testing_support::WorldFixture {
protected:
    testing_support::LogCapture log;
    engine::Object*             portalObject = world.createObject("Portal");
    soldier::PortalTeleport*    portal       = nullptr;
    engine::Object*             screen       = world.createObject("LoadingScreen");
    engine::ui::CanvasGroup*    group        = screen->addComponent<engine::ui::CanvasGroup>();
    engine::ui::Text*           label        = world.createObject("SceneName", &screen->transform())->addComponent<engine::ui::Text>();

    Portal() {
        const auto dir = testing_support::freshTempDir("bocage_portal");
        std::ofstream(dir / "arrival.json") << R"({"name": "Arrival", "objects": [{"name": "ArrivalMarker"}]})";
        world.createObject("DepartureMarker");
        screen->setActive(false);
        portalObject->transform().setPosition({0.0f, 0.0f, 10.0f});
        auto* trigger      = portalObject->addComponent<engine::BoxCollider>();
        trigger->size      = engine::Vec3(2.0f);
        trigger->isTrigger = true;
        portal                = portalObject->addComponent<soldier::PortalTeleport>();
        portal->displayName   = "The Mill";
        portal->sceneToLoad   = (dir / "arrival.json").string();
        portal->loadingScreen = screen->ref();
        portal->canvasGroup   = group->ref<engine::ui::CanvasGroup>();
        portal->sceneText     = label->ref<engine::ui::Text>();
        portal->fadeDuration  = 1.0f;
        frame();
    }

    /// A body tagged `tag` that walks into the portal.
    engine::Object* walkIn(const char* tag) {
        engine::Object* o = world.createObject(std::string(tag) + "Walker");
        o->setTag(tag);
        o->addComponent<engine::SphereCollider>()->radius = 0.4f;
        o->addComponent<engine::Rigidbody>()->isKinematic = true;
        frames(2);
        o->transform().setPosition({0.0f, 0.0f, 10.0f});
        frames(3);
        return o;
    }
};

TEST_F(Portal, ThePlayersSoldierIsTakenAcrossBehindTheLoadingScreen) {
    EXPECT_EQ(group->alpha, 0.0f) << "transparent until entered";
    walkIn("AI");
    EXPECT_FALSE(portal->crossing()) << "only the player's soldier sets it off";
    EXPECT_FALSE(screen->activeSelf());

    walkIn("Player");
    ASSERT_TRUE(portal->crossing());
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_EQ(label->text, "The Mill");
    // Linear: the alpha grows by the frame's share of the fade every frame.
    float last = group->alpha;
    for (int i = 0; i < 20; ++i) {
        frame();
        EXPECT_NEAR(group->alpha - last, kFrame / portal->fadeDuration, 1e-4f) << "frame " << i;
        last = group->alpha;
    }
    EXPECT_NE(world.find("DepartureMarker"), nullptr) << "the scene stays until the screen covers it";
    seconds(1.5f);
    EXPECT_EQ(world.find("DepartureMarker"), nullptr);
    EXPECT_NE(world.find("ArrivalMarker"), nullptr);
    ASSERT_TRUE(portal) << "the portal lasts through the load";
    seconds(1.5f);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_FALSE(portalObject->activeSelf());
}

TEST_F(Portal, ADestinationThatCannotLoadIsReportedAndThePlayerStays) {
    portal->sceneToLoad = "NoSuchScene";
    walkIn("Player");
    seconds(4.0f);
    EXPECT_NE(world.find("DepartureMarker"), nullptr);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(portalObject->activeSelf());
    bool reported = false;
    for (const auto& line : log.lines())
        reported |= line.text.find("Portal") != std::string::npos && line.text.find("NoSuchScene") != std::string::npos;
    EXPECT_TRUE(reported);
}

} // namespace
} // namespace soldier_test
