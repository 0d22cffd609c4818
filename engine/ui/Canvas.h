#pragma once
// The root of a tree of widgets drawn over the 3D view. Root canvases are drawn in order of
// sortingOrder (then the order they were enabled); within one, later siblings draw on top.
// A Canvas below another canvas is part of that one.

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace engine::ui {

class Canvas : public Component {
    BOCAGE_COMPONENT(Canvas)
public:
    int sortingOrder = 0; ///< Higher draws on top of lower.

    /// Screen pixels per canvas unit, from this object's CanvasScaler (1 without one).
    float scaleFactor() const;
    /// True when no ancestor has a Canvas.
    bool  isRoot() const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine::ui
