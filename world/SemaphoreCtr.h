#pragma once
// A three-lamp blink sequence (an aircraft's lights): each lamp flashes 0.1 s in turn, then a
// pause of `wTime`, over and over while shown.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace world {

class SemaphoreCtr : public engine::Component {
    BOCAGE_COMPONENT(SemaphoreCtr)
public:
    static constexpr float kFlash = 0.1f; ///< Seconds each lamp is on.

    float                       wTime = 1; ///< Pause after each sequence (s).
    engine::Ref<engine::Object> Blink1, Blink2, Blink3; ///< The lamps; a missing one is skipped.
    engine::Ref<engine::Object> Geoups;    ///< The object holding the lamps.
    bool                        show = false;

    /// Shows the lamps and starts the sequence, or hides them and stops it; the argument is unused.
    void ShowOrHide(bool isPlayer);
    engine::Routine Run();
};

} // namespace world
