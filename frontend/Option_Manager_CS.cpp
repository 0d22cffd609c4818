/*
 * Carries the chosen input type from one menu visit to the next and on to the tank controls. A
 * waking component takes the value from the instance before it, replaces it, then publishes the
 * value to a static field; later drop-down changes write the same field.
 */
#include "frontend/Option_Manager_CS.h"

#include "armour/input/General_Settings_CS.h"

#include "engine/core/World.h"
#include "engine/ui/Dropdown.h"

namespace frontend {

BOCAGE_REGISTER(Option_Manager_CS, engine::Component) {
    t.setting("Input_Type", &Option_Manager_CS::Input_Type);
    t.setting("Input_Dropdown", &Option_Manager_CS::Input_Dropdown);
    t.method("On_Value_Changed_Input", &Option_Manager_CS::On_Value_Changed_Input);
}

namespace {
engine::Ref<Option_Manager_CS> gInstance;
} // namespace

Option_Manager_CS* Option_Manager_CS::Instance() {
    Option_Manager_CS* instance = gInstance.get();
    // An instance that belongs to a world other than the current one counts as none.
    return instance && &instance->world() == engine::World::currentOrNull() ? instance : nullptr;
}

void Option_Manager_CS::Awake() {
    if (Option_Manager_CS* earlier = Instance(); earlier && earlier != this) {
        Input_Type = earlier->Input_Type;
        // The choice is copied out before its owner is destroyed.
        world().destroy(earlier->object());
    }
    gInstance = ref<Option_Manager_CS>();
    transform().setParent(nullptr);
    world().dontDestroyOnLoad(object());
    // Shows the value without calling the handler; the next line publishes it.
    if (auto* dropdown = Input_Dropdown.get()) dropdown->setValueWithoutNotify(Input_Type);
    armour::General_Settings_CS::Input_Type = Input_Type;
}

void Option_Manager_CS::On_Value_Changed_Input(int value) {
    Input_Type                              = value;
    armour::General_Settings_CS::Input_Type = Input_Type;
}

} // namespace frontend
