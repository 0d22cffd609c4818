#pragma once
// The soldier HUD's hit marker. Shown, it becomes the battle manager's hit marker, with its
// knife-hit image; a hit (bullet or knife) scales it up, and each frame it shrinks back toward
// its rest scale, where the knife-hit image goes off again.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
}

namespace battle {

class HitMarker : public engine::Component {
    BOCAGE_COMPONENT(HitMarker)
public:
    float                          restScale   = 0.0f;  ///< Scale between hits; 0 hides it.
    float                          shrinkSpeed = 10.0f; ///< Scale lost per second after a hit.
    engine::Ref<engine::ui::Image> knifeHit;            ///< Shown with the marker after a knife hit.

    void OnEnable() override;
    void Update() override;
};

} // namespace battle
