/*
 * Defines the shared input type, which starts as 1.
 */
#include "armour/input/General_Settings_CS.h"

namespace armour {

int General_Settings_CS::Input_Type = 1;

} // namespace armour
