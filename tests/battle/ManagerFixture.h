/*
 * Builds in code a small scene in which a CombatAssetHolder can run, without loading a map. Member
 * initialisers create the objects and widgets in the world inherited from BattleFixture; the
 * constructor then adds the components and links them to the holder while its object is inactive.
 * Tests derive from the fixture, add what else they need and call wake(), so whatever the manager
 * reads on waking has to be assigned before that call. Afterwards they drive the holder and read
 * the results back from the widgets kept here.
 */
#pragma once
// A battle manager built in code over real pieces: a ground box, the default camera with its
// listener and collider, and the HUD widgets it drives.

#include "BattleFixture.h"

#include "battle/manager/CombatAssetHolder.h"

#include "engine/audio/AudioListener.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <memory>

namespace battle_test {

// Each call makes a new, blank sprite, so two references with the same id still hold different
// assets. Tests can therefore tell icons apart by id or by asset pointer.
inline engine::AssetRef<engine::ui::Sprite> sprite(const std::string& id) {
    return {id, std::make_shared<engine::ui::Sprite>()};
}

class ManagerFixture : public BattleFixture {
protected:
    engine::Object*            ground        = world.createObject("Ground");
    engine::Object*            defaultCamera = world.createObject("DefaultCamera");
    engine::Object*            canvas        = world.createObject("Canvas");
    engine::Object*            managerObject = world.createObject("BattleManager");
    battle::CombatAssetHolder* holder        = nullptr;

    // widget() parents its object to the canvas, and members are initialised in the order they are
    // declared, so these must stay below canvas.
    engine::ui::Image* hpBar    = widget<engine::ui::Image>("HPBar");
    engine::ui::Image* hpBarBG  = widget<engine::ui::Image>("HPBarBG");
    engine::ui::Image* hpIcon   = widget<engine::ui::Image>("HPBarIcon");
    engine::ui::CanvasGroup* tankHit = widget<engine::ui::CanvasGroup>("TankHitEf");
    engine::ui::CanvasGroup* damage  = widget<engine::ui::CanvasGroup>("DgUI");

    ManagerFixture() {
        // The box is one unit thick and centred at y = -0.5, which puts its top face at -0.5 + 0.5
        // = 0, the ground level for the tests.
        auto* box = ground->addComponent<engine::BoxCollider>();
        box->size = {200.0f, 1.0f, 200.0f};
        ground->transform().setPosition({0.0f, -0.5f, 0.0f});
        defaultCamera->addComponent<engine::render::Camera>();
        defaultCamera->addComponent<engine::AudioListener>();
        defaultCamera->addComponent<engine::SphereCollider>()->radius = 0.25f;
        canvas->addComponent<engine::ui::Canvas>();
        for (engine::ui::Image* fill : {hpBar, hpBarBG}) fill->imageType = engine::ui::ImageType::Filled;

        // Wakes with its references set, as a scene builds it.
        managerObject->setActive(false);
        holder              = managerObject->addComponent<battle::CombatAssetHolder>();
        holder->defCam      = defaultCamera->getComponent<engine::render::Camera>()->ref<engine::render::Camera>();
        holder->HPBar       = hpBar->ref<engine::ui::Image>();
        holder->HPBarBG     = hpBarBG->ref<engine::ui::Image>();
        holder->HPBarIcon   = hpIcon->ref<engine::ui::Image>();
        holder->PIcon       = sprite("soldier");
        holder->PTankIcon   = sprite("tank");
        holder->PJetIcon    = sprite("plane");
        holder->TankHitEf   = tankHit->ref<engine::ui::CanvasGroup>();
        holder->DgUI        = damage->ref<engine::ui::CanvasGroup>();
        using Panel = engine::Ref<engine::Object> battle::CombatAssetHolder::*;
        // Pairs each panel's object name with the holder field that refers to it. The loop creates
        // the object under the canvas and stores its reference through the member pointer, so
        // another panel needs only another row. The panels start active; a test that needs one
        // hidden has to hide it.
        const std::pair<const char*, Panel> panels[] = {
            {"PSUI", &battle::CombatAssetHolder::PSUI},         {"PCtrUI", &battle::CombatAssetHolder::PCtrUI},
            {"JoyUI", &battle::CombatAssetHolder::JoyUI},       {"PCtrTankUI", &battle::CombatAssetHolder::PCtrTankUI},
            {"PCbtn", &battle::CombatAssetHolder::PCbtn},       {"PEbtn", &battle::CombatAssetHolder::PEbtn}};
        for (const auto& [name, field] : panels) holder->*field = world.createObject(name, &canvas->transform())->ref();
    }

    // Activating the object is what lets the holder wake.
    void wake() { managerObject->setActive(true); }

    /// A widget object under the canvas with one component of type T.
    template <typename T>
    T* widget(const std::string& name) {
        return world.createObject(name, &canvas->transform())->template addComponent<T>();
    }
};

} // namespace battle_test
