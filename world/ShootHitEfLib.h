#pragma once
// The fire sound of a tank gun: when it wakes, its source takes the first clip of the battle
// HUD's tank-fire list.

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

namespace world {

class ShootHitEfLib : public engine::Component {
    BOCAGE_COMPONENT(ShootHitEfLib)
public:
    engine::Ref<engine::AudioSource> Ef;          ///< The gun's sound source.
    int                              EfIndex = 0; ///< Kept for the scenes; nothing reads it.

    /// Gives `Ef` the HUD's first tank-fire clip; an empty list or no HUD leaves it as it is.
    void Awake() override;
};

} // namespace world
