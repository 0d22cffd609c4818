#pragma once
// Objects that remove themselves some seconds after they start: effects, shells, debris. The
// three components differ only in the name of their time setting, kept as the scenes write it.

#include "engine/core/ComponentType.h"

namespace world {

class DestroyAfter : public engine::Component {
    BOCAGE_COMPONENT(DestroyAfter)
public:
    float destroyAfter = 15; ///< Seconds; 0 or less keeps the object.

    void Start() override;
    /// Deactivates the object if it is active.
    void Desactive();
};

class DestroyScript : public engine::Component {
    BOCAGE_COMPONENT(DestroyScript)
public:
    float DestroyTime = 0; ///< Seconds.

    void Start() override;
};

class Delete_Timer_CS : public engine::Component {
    BOCAGE_COMPONENT(Delete_Timer_CS)
public:
    float Count = 0; ///< Seconds.

    void Start() override;
};

} // namespace world
