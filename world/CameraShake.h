#pragma once
// A camera shake played by an animator (the aircraft gun's firing shakes the view).

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace world {

class CameraShake : public engine::Component {
    BOCAGE_COMPONENT(CameraShake)
public:
    engine::Ref<engine::Animator> CamerShakeAnimator;

    /// Fires the animator's "CameraShakeTrigger".
    void ShakeCamera();
};

} // namespace world
