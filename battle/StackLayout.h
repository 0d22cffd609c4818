#pragma once
// Stacks the active child widgets of its object from the top down, in sibling order: the kill
// feed's lines, the rows of a results list. Children are anchored to the top of the object.

#include "engine/core/ComponentType.h"

namespace battle {

class StackLayout : public engine::Component {
    BOCAGE_COMPONENT(StackLayout)
public:
    float padding = 0; ///< Canvas units above the first child.
    float spacing = 4; ///< Canvas units between two children.

    /// Places each active child's top edge below the one before, after this frame's changes.
    void LateUpdate() override;
};

} // namespace battle
