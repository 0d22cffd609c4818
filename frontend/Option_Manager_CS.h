#pragma once
// The player's choice of tank input type, kept in one object that survives scene loads. A newer
// one (the next visit to a menu) takes over the older one's choice and removes the older object.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Dropdown;
}

namespace frontend {

class Option_Manager_CS : public engine::Component {
    BOCAGE_COMPONENT(Option_Manager_CS)
public:
    int                               Input_Type = 1; ///< Input type code (armour::General_Settings_CS::Input_Type).
    engine::Ref<engine::ui::Dropdown> Input_Dropdown; ///< Shows the input type; option index = type code.

    /// The instance of the current world, or null.
    static Option_Manager_CS* Instance();

    void Awake() override;
    /// The drop-down's handler: takes `value` as the input type and hands it to the tank controls.
    void On_Value_Changed_Input(int value);
};

} // namespace frontend
