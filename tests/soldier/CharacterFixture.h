#pragma once
// A player soldier built in code around the shipped arms controller: a battle manager stand-in,
// a root with the character, a camera, the arms with their animator and event handler, and an
// inventory of simple weapons that keep their magazine and reserve as the real ones do.

#include "QuietBattleManager.h"
#include "support/LogCapture.h"
#include "support/WorldFixture.h"

#include "soldier/Character.h"
#include "soldier/Inventory.h"
#include "soldier/animation/CharacterAnimationEventHandler.h"
#include "soldier/weapons/WeaponBehaviour.h"

#include "contracts/BattleManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Asset.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <string>
#include <vector>

namespace soldier_test {

/// A weapon with a magazine and a reserve, filled and spent as the weapon rules say; like a
/// weapon without an animator of its own, it leaves the arms animator alone.
class DrillWeapon : public soldier::WeaponBehaviour {
    BOCAGE_COMPONENT(DrillWeapon)
public:
    int   capacity = 8, current = 8, rate = 600;
    bool  automatic = false, boltAction = false, cycled = false, reloadOnEmpty = false;
    float reloadOnEmptyDelay = 0.5f;
    float fovAim             = 1.0f; ///< Field-of-view factor while aiming.
    int   shots              = 0; ///< Fire calls so far.

    std::shared_ptr<engine::ui::Sprite> GetSpriteBody() const override { return nullptr; }
    float GetMultiplierMovementSpeed() const override { return 1; }
    Clip  GetAudioClipHolster() const override { return nullptr; }
    Clip  GetAudioClipUnholster() const override { return nullptr; }
    Clip  GetAudioClipReload() const override { return nullptr; }
    Clip  GetAudioClipReloadEmpty() const override { return nullptr; }
    Clip  GetAudioClipReloadOpen() const override { return nullptr; }
    Clip  GetAudioClipReloadInsert() const override { return nullptr; }
    Clip  GetAudioClipReloadClose() const override { return nullptr; }
    Clip  GetAudioClipFireEmpty() const override { return nullptr; }
    Clip  GetAudioClipBoltAction() const override { return nullptr; }
    Clip  GetAudioClipFire() const override { return nullptr; }
    int   GetAmmunitionCurrent() const override { return current; }
    int   GetAmmunitionTotal() const override { return capacity; }
    int   GetMagazineTotal() const override { return 1; }
    bool  HasCycledReload() const override { return cycled; }
    engine::Animator* GetAnimator() const override { return nullptr; }
    bool  CanReloadAimed() const override { return false; }
    bool  IsAutomatic() const override { return automatic; }
    bool  HasAmmunition() const override { return current > 0; }
    bool  IsFull() const override { return current >= capacity; }
    bool  IsBoltAction() const override { return boltAction; }
    bool  GetAutomaticallyReloadOnEmpty() const override { return reloadOnEmpty; }
    float GetAutomaticallyReloadOnEmptyDelay() const override { return reloadOnEmptyDelay; }
    bool  CanReloadWhenFull() const override { return false; }
    int   GetRateOfFire() const override { return rate; }
    float GetFieldOfViewMultiplierAim() const override { return fovAim; }
    float GetFieldOfViewMultiplierAimWeapon() const override { return 1; }
    std::shared_ptr<engine::AnimatorController> GetAnimatorController() const override { return nullptr; }
    soldier::WeaponAttachmentManager* GetAttachmentManager() const override { return nullptr; }

    void Fire(float) override {
        ++shots;
        current = std::max(current - 1, 0);
    }
    void Reload(engine::Animator*) override {}
    void FillAmmunition(int amount) override {
        const int wanted = amount >= 1 ? amount : capacity - current;
        const int moved  = std::min({wanted, GetAllTotal, capacity - current});
        current += std::max(moved, 0);
        GetAllTotal = std::max(GetAllTotal - std::max(moved, 0), 0);
    }
    void SetSlideBack(int) override {}
    void EjectCasing() override {}
};

/// The battle manager's side of the soldier: the weapon-slot calls are counted.
class DrillBattleManager : public QuietBattleManager {
    BOCAGE_COMPONENT(DrillBattleManager)
public:
    int              changes = 0;
    std::vector<int> slotRequests;

    void OnChangeWp(int s) override { slotRequests.push_back(s); }
    void OnSetChangeSuccess() override { ++changes; }
    std::string GetUserName() override { return "Drill"; }
};

struct WeaponSpec {
    std::string name;
    int         capacity = 8, current = 8, reserve = 40, rate = 600;
    bool        automatic = false;
};

class CharacterFixture : public testing_support::WorldFixture {
protected:
    DrillBattleManager*          manager   = nullptr;
    soldier::Character*          character = nullptr;
    soldier::Inventory*          inventory = nullptr;
    engine::Animator*            arms      = nullptr;
    engine::render::Camera*      camera    = nullptr;
    std::vector<DrillWeapon*>    weapons;

    /// The soldier with these weapons, holding weapon `mainWid`, on `controller` (the shipped
    /// arms controller when null); one frame played so it has started.
    void buildSoldier(const std::vector<WeaponSpec>& specs, int mainWid = 0,
                      std::shared_ptr<engine::AnimatorController> controller = nullptr) {
        manager          = spawn<DrillBattleManager>("BattleManager");
        manager->MainWid = mainWid;
        engine::Object* root = world.createObject("Player");
        root->setActive(false);
        engine::Object* view = world.createObject("PlayerCamera", &root->transform());
        view->transform().setLocalPosition({0, 1.6f, 0});
        camera                 = view->addComponent<engine::render::Camera>();
        engine::Object* armsOb = world.createObject("Arms", &view->transform());
        arms                   = armsOb->addComponent<engine::Animator>();
        if (!controller) {
            std::string error;
            controller = engine::AssetCache<engine::AnimatorController>::get("player_arms", error);
            EXPECT_TRUE(controller) << error;
        }
        arms->setController(controller);
        armsOb->addComponent<soldier::CharacterAnimationEventHandler>();
        engine::Object* bag = world.createObject("Inventory", &armsOb->transform());
        inventory           = bag->addComponent<soldier::Inventory>();
        for (const WeaponSpec& s : specs) {
            auto* w        = world.createObject(s.name, &bag->transform())->addComponent<DrillWeapon>();
            w->weaponName  = s.name;
            w->capacity    = s.capacity;
            w->current     = s.current;
            w->GetAllTotal = s.reserve;
            w->rate        = s.rate;
            w->automatic   = s.automatic;
            weapons.push_back(w);
        }
        engine::Object* knife = world.createObject("Knife", &armsOb->transform());
        character             = root->addComponent<soldier::Character>();
        character->inventory         = inventory->ref<soldier::Inventory>();
        character->characterAnimator = arms->ref<engine::Animator>();
        character->cameraWorld       = camera->ref<engine::render::Camera>();
        character->knife             = knife->ref();
        root->setActive(true);
        frame();
    }

    engine::input::InputSystem& input() { return world.system<engine::input::InputSystem>(); }
    /// Holds (1) or releases (0) an on-screen control; actions see it from the next frame.
    void screen(const char* name, float value) { input().setScreenControl(name, value); }
    /// Presses an on-screen control for one frame and lets it go the next.
    void tapScreen(const char* name) {
        screen(name, 1);
        frame();
        screen(name, 0);
        frame();
    }
    DrillWeapon* held() const { return static_cast<DrillWeapon*>(inventory->GetEquipped()); }
    double       now() const { return world.time().time; }
};

} // namespace soldier_test
