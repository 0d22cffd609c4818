#include "touch/input/JoystickTool.h"

#include "engine/core/Singleton.h"

namespace touch {

BOCAGE_REGISTER(JoystickCtrl, engine::Component) {}
BOCAGE_REGISTER(JoystickTool, JoystickCtrl) {}

JoystickTool* JoystickTool::Instance() { return engine::lazyInstance<JoystickTool>(); }

} // namespace touch
