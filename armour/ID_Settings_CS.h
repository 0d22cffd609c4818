#pragma once
// The identity of one tank, on the tank's root: for now only its side, which capture points and
// kill messages read. The tank's number, selection and weapon name come with the tank work.

#include "engine/core/ComponentType.h"

namespace armour {

class ID_Settings_CS : public engine::Component {
    BOCAGE_COMPONENT(ID_Settings_CS)
public:
    int Relationship = -1; ///< Side of the tank: 0 US, 1 RU, -1 none.
};

} // namespace armour
