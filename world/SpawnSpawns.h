#pragma once
// A level-editing aid: each click on the ground places an empty object named "Spawn <index>"
// at the top of the scene, to mark spawn points.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

namespace world {

class SpawnSpawns : public engine::Component {
    BOCAGE_COMPONENT(SpawnSpawns)
public:
    engine::Ref<engine::Object> parent; ///< Kept from the scene; the marks are placed at the top.
    int                         index = 0;

    void Update() override;
};

} // namespace world
