/*
 * Registers the motion; its header already fixes both offsets at zero.
 */
#include "soldier/motion/LeanMotion.h"

namespace soldier {

BOCAGE_REGISTER(LeanMotion, Motion) {}

} // namespace soldier
