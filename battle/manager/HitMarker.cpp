/*
 * Offers its object to the battle manager as the hit marker on enabling, then runs the effect
 * purely from the object's scale. Whoever scales it above restScale starts a hit; Update brings it
 * back over time. There is no timer or hit flag to keep in step.
 */
#include "battle/manager/HitMarker.h"

#include "contracts/BattleManager.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace battle {

BOCAGE_REGISTER(HitMarker, engine::Component) {
    t.setting("restScale", &HitMarker::restScale, engine::SettingRange{0, 10});
    t.setting("shrinkSpeed", &HitMarker::shrinkSpeed, engine::SettingRange{0, 1000});
    t.setting("knifeHit", &HitMarker::knifeHit);
}

void HitMarker::OnEnable() {
    transform().setLocalScale(engine::Vec3(restScale));
    if (engine::ui::Image* image = knifeHit.get()) image->setEnabled(false);
    contracts::BattleManager* manager = contracts::BattleManager::Instance();
    if (!manager) return;
    manager->hitUI = object().ref();
    manager->hitCD = knifeHit;
}

void HitMarker::Update() {
    const float scale = transform().localScale().x;
    if (scale <= restScale) return;
    // With the default speed of 10, a scale of 1 is gone in 0.1 s; the max stops a long frame from
    // overshooting below rest.
    const float shrunk = std::max(restScale, scale - shrinkSpeed * world().time().deltaTime);
    transform().setLocalScale(engine::Vec3(shrunk));
    if (shrunk <= restScale)
        if (engine::ui::Image* image = knifeHit.get()) image->setEnabled(false);
}

} // namespace battle
