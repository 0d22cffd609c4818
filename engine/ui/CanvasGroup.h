#pragma once
// Fades and locks a whole subtree of widgets: its alpha multiplies every colour below it, and
// it can make the widgets below refuse interaction or let hits pass through to what is behind.

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace engine::ui {

class CanvasGroup : public Component {
    BOCAGE_COMPONENT(CanvasGroup)
public:
    float alpha          = 1;    ///< 0..1, multiplied with the groups above.
    bool  interactable   = true; ///< False: buttons, sliders and the like below do not react.
    bool  blocksRaycasts = true; ///< False: pointers pass through the widgets below.
};

/// False when a CanvasGroup on `object` or above it is not interactable.
bool groupsAllowInteraction(const Object& object);

} // namespace engine::ui
