#pragma once
// The scene's one spawn-point controller, as far as the soldiers need it: they find it when they
// start. Target areas, the commanders' start and the squad list come with the squad work.

#include "engine/core/ComponentType.h"

namespace battle {

class GameController : public engine::Component {
    BOCAGE_COMPONENT(GameController)
public:
    /// The scene's game controller, found on first use and cached; null when the scene has none.
    static GameController* Instance();
};

} // namespace battle
