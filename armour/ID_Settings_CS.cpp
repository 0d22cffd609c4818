/*
 * Registers the tank identity component with its side as a setting.
 */
#include "armour/ID_Settings_CS.h"

namespace armour {

BOCAGE_REGISTER(ID_Settings_CS, engine::Component) { t.setting("Relationship", &ID_Settings_CS::Relationship); }

} // namespace armour
