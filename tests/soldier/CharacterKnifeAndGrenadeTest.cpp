// The knife stab (a line cast from 1 m to 6 m in front of the camera onto soldier hit
// colliders) and the grenade throws with their count.

#include "CharacterFixture.h"

#include "contracts/SoldierVictim.h"

#include "engine/core/Content.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/ui/Image.h"

#include <nlohmann/json.hpp>

namespace soldier_test {

/// A soldier that keeps the damage calls it took.
class StabbedSoldier : public contracts::SoldierVictim {
    BOCAGE_COMPONENT(StabbedSoldier)
public:
    // Only lowered, never clamped, so zero or less after a stab means it was deadly.
    float       health = 100;
    std::string cause, weapon, ext;
    // Starts at a value that no case uses as a side, so a call that never came can't pass for side
    // 0.
    int         side = -2;
    void TakeDamage(float amount, std::string c, int s, std::string w, std::string e) override {
        health -= amount;
        cause = std::move(c), side = s, weapon = std::move(w), ext = std::move(e);
    }
    void H_SetTarget(engine::Object*) override {}
};
BOCAGE_REGISTER(StabbedSoldier, contracts::SoldierVictim) {}

namespace {

class CharacterKnife : public CharacterFixture {
protected:
    /// A soldier of `side` whose hit box (on `layer`) stands `metres` in front of the camera.
    StabbedSoldier* soldierAhead(float metres, int side, const std::string& name, int layer) {
        // Call it after buildSoldier, since the camera sets the position. The collider sits on a
        // child while the damage component is on the root, so a stab has to find its way from one
        // to the other.
        engine::Object* root = world.createObject(name);
        auto*           body = root->addComponent<StabbedSoldier>();
        body->Relationship   = side;
        engine::Object* hit  = world.createObject("Chest", &root->transform());
        hit->setLayer(layer);
        // The box reaches 0.3 m either side of its centre. At 6.5 m its near face is at 6.2 m,
        // past the 6 m end of the line; at 0.5 m its far face is at 0.8 m, short of the 1 m start.
        hit->addComponent<engine::BoxCollider>()->size = engine::Vec3(0.6f);
        const engine::Transform& view = camera->transform();
        root->transform().setPosition(view.position() + view.forward() * metres);
        return body;
    }
};

TEST_F(CharacterKnife, TheStabKillsTheSoldierInReachAndSparesTheRest) {
    struct Case {
        const char* what;
        float       metres;
        int         side;
        const char* name;
        int         layer;
        bool        hurt;
        int         friendlyHits;
    };
    // The first case is the baseline and each later one changes a single thing: side, distance,
    // name or layer. A team-mate is hurt like an enemy, but also adds one to the manager's `Fdg`.
    const Case cases[] = {
        {"enemy at 3 m", 3.0f, 1, "Enemy", engine::layer::kSoldierHit, true, 0},
        {"team-mate at 3 m", 3.0f, 0, "Friend", engine::layer::kSoldierHit, true, 1},
        {"beyond reach", 6.5f, 1, "Enemy", engine::layer::kSoldierHit, false, 0},
        {"too close", 0.5f, 1, "Enemy", engine::layer::kSoldierHit, false, 0},
        {"already dead", 3.0f, 1, "Enemy(Die)", engine::layer::kSoldierHit, false, 0},
        {"not a hit collider", 3.0f, 1, "Enemy", engine::layer::kDefault, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        weapons.clear();
        buildSoldier({{.name = "M1903"}});
        // The mask lets all layers through, so the last case can't owe its miss to this setting.
        manager->ShootingMask       = engine::LayerMask::all();
        manager->PlayerRelationship = 0;
        engine::Object* marker      = world.createObject("HitMarker");
        manager->hitUI              = marker->ref();
        auto* knifeImage            = world.createObject("KnifeHit", &marker->transform())->addComponent<engine::ui::Image>();
        // Switched off beforehand, so finding it enabled later proves that the stab did it.
        knifeImage->setEnabled(false);
        manager->hitCD              = knifeImage->ref<engine::ui::Image>();
        manager->bloodEf = engine::TemplateRef{"test_knife_blood", &engine::defineTemplate("test_knife_blood", {{"name", "Blood"}})};
        StabbedSoldier* victim = soldierAhead(c.metres, c.side, c.name, c.layer);
        frame();

        tapScreen("Knife");
        EXPECT_TRUE(character->meleeing);
        seconds(1.0f);
        EXPECT_FALSE(character->meleeing) << "the end event finishes the stab";
        EXPECT_FALSE(character->knife->activeSelf()) << "the knife is put away";
        if (c.hurt) {
            EXPECT_LE(victim->health, 0.0f);
            EXPECT_EQ(victim->cause, "Player");
            // This is the player's side, not the victim's: the enemy cases have a victim of side 1
            // and still expect 0.
            EXPECT_EQ(victim->side, 0);
            EXPECT_EQ(victim->weapon, "M1903");
            EXPECT_EQ(victim->ext, "CD") << "the knife icon in the kill feed";
            EXPECT_EQ(marker->transform().localScale(), engine::Vec3(3.0f));
            EXPECT_TRUE(knifeImage->enabled());
            EXPECT_NE(world.find("Blood"), nullptr);
        } else {
            EXPECT_EQ(victim->health, 100.0f);
            EXPECT_FALSE(knifeImage->enabled());
        }
        EXPECT_EQ(manager->Fdg, c.friendlyHits);
        // The victim must go as well, or it would stand in the path of the next stab.
        for (engine::Object* o : {&character->object(), &manager->object(), marker, &victim->object()}) world.destroy(*o);
        // Blood left from the first case would satisfy the second case's check without a new hit.
        if (engine::Object* blood = world.find("Blood")) world.destroy(*blood);
        frame();
    }
}

class CharacterGrenade : public CharacterFixture {};

TEST_F(CharacterGrenade, TenGrenadesAreThrownAndTheEleventhIsRefusedUntilRefilled) {
    buildSoldier({{.name = "M1903"}});
    tapScreen("Grenade");
    EXPECT_FALSE(character->throwingGrenade) << "no throwable chosen";

    // The template has just a name and a tag; the tag lets the test count what was thrown.
    manager->selGD = engine::TemplateRef{"test_thrown_grenade",
                                         &engine::defineTemplate("test_thrown_grenade", {{"name", "Grenade"}, {"tag", "Finish"}})};
    for (int i = 0; i < 10; ++i) {
        tapScreen("Grenade");
        ASSERT_TRUE(character->throwingGrenade) << "throw " << i + 1;
        // Each throw must finish before the next tap; the asserts stop the test at the first that
        // doesn't start or end.
        seconds(1.5f);
        ASSERT_FALSE(character->throwingGrenade) << "throw " << i + 1 << " ended";
        EXPECT_TRUE(held()->object().activeSelf()) << "the weapon shows again";
    }
    // Ten throws succeeded and none are left, so the earlier tap without a throwable cost nothing.
    EXPECT_EQ(character->GetGrenadesCurrent(), 0);
    EXPECT_EQ(world.findAllWithTag("Finish").size(), 10u);
    const engine::Transform& view  = camera->transform();
    const engine::Object*    first = world.findAllWithTag("Finish").front();
    // The template defines no movement, so the first grenade still lies where it appeared, 1 m
    // ahead of the camera.
    EXPECT_LT(glm::distance(first->transform().position(), view.position() + view.forward() * 1.0f), 1e-3f);

    tapScreen("Grenade");
    EXPECT_FALSE(character->throwingGrenade) << "none left";
    character->SetGd();
    tapScreen("Grenade");
    EXPECT_TRUE(character->throwingGrenade) << "refilled";
}

} // namespace
} // namespace soldier_test
