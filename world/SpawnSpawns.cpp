/*
 * Polls once per update: a press of mouse button 0 becomes a ray from the main camera, and the hit
 * point gets a new named object.
 */
#include "world/SpawnSpawns.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

#include <string>

namespace world {

BOCAGE_REGISTER(SpawnSpawns, engine::Component) {
    t.setting("parent", &SpawnSpawns::parent).setting("index", &SpawnSpawns::index);
}

void SpawnSpawns::Update() {
    const engine::render::Camera* camera = engine::render::Camera::main();
    if (!camera || !engine::input::mouseButtonDown(0)) return;
    const engine::render::Ray ray = camera->screenPointToRay(engine::input::mousePosition());
    engine::RaycastHit hit;
    if (!engine::physics::raycast(ray.origin, ray.direction, hit)) return;
    engine::Object* mark = world().createObject("Spawn " + std::to_string(index));
    mark->transform().setPosition(hit.point);
    // Reached only after a hit, so a miss uses up no number: from 0, hit, miss, hit gives "Spawn
    // 0" and "Spawn 1".
    ++index;
}

} // namespace world
