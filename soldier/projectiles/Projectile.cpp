#include "soldier/projectiles/Projectile.h"

#include "contracts/BattleManager.h"
#include "contracts/SoldierVictim.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace soldier {

BOCAGE_REGISTER(Projectile, engine::Component) {
    t.setting("Damage", &Projectile::Damage);
    t.setting("WpID", &Projectile::WpID);
    t.setting("wExt", &Projectile::wExt);
    t.setting("destroyAfter", &Projectile::destroyAfter, engine::SettingRange{0, 600});
    t.setting("hitLayers", &Projectile::hitLayers);
}

namespace {

constexpr const char* kBulletHeadCollider = "Head_M";
constexpr const char* kBulletHeadShotKey  = "HS";
constexpr const char* kBulletDeadNamePart = "Die";

} // namespace

void Projectile::Start() { world().destroy(object(), destroyAfter); }

void Projectile::FixedUpdate() {
    if (mSpent) return;
    const engine::Rigidbody* body = object().getComponent<engine::Rigidbody>();
    if (!body || !body->enabled() || body->isKinematic) return;
    // Where this step's integration will take the body: the velocity gains gravity first, then
    // moves it, so consecutive casts join end to end.
    const float  dt       = world().time().fixedDeltaTime;
    engine::Vec3 velocity = body->velocity();
    if (body->useGravity) velocity += engine::physics::system().gravity() * dt;
    engine::RaycastHit hit;
    if (firstHit(body->position(), velocity * dt, hit)) impact(hit);
}

bool Projectile::firstHit(const engine::Vec3& from, const engine::Vec3& path, engine::RaycastHit& hit) const {
    const float length = glm::length(path);
    if (length <= 0) return false;
    const engine::Object* shooter = AttackerActor.get();
    for (const engine::RaycastHit& h : engine::physics::raycastAll(from, path, length, hitLayers)) {
        if (shooter && &h.object->transform().root().object() == shooter) continue;
        hit = h;
        return true;
    }
    return false;
}

void Projectile::impact(const engine::RaycastHit& hit) {
    if (hit.object->layer() == engine::layer::kSoldierHit) hurtSoldier(hit);
    spend();
}

contracts::SoldierVictim* Projectile::hurtSoldier(const engine::RaycastHit& hit) {
    engine::Object& root   = hit.object->transform().root().object();
    auto*           victim = root.getComponent<contracts::SoldierVictim>();
    if (!victim || root.name().find(kBulletDeadNamePart) != std::string::npos) return nullptr;
    const bool                      head    = hit.object->name() == kBulletHeadCollider;
    const contracts::BattleManager* manager = contracts::BattleManager::Instance();
    const engine::Object*           shooter = AttackerActor.get();
    victim->TakeDamage(float(head ? kHeadShotDamage : Damage), shooter ? shooter->name() : std::string(),
                       manager ? manager->PlayerRelationship : 0, WpID, head ? kBulletHeadShotKey : wExt);
    return victim;
}

void Projectile::spend() {
    mSpent = true;
    world().destroy(object());
}

} // namespace soldier
