#pragma once
// Holds the soldier's feel preset for the view motions below it.

#include "soldier/motion/FeelPreset.h"

#include "engine/core/ComponentType.h"

namespace soldier {

class FeelManager : public engine::Component {
    BOCAGE_COMPONENT(FeelManager)
public:
    engine::AssetRef<FeelPreset> preset;
};

} // namespace soldier
