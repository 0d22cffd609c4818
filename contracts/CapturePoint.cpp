#include "contracts/CapturePoint.h"

namespace contracts {

// The capture point registers these settings with its own.
BOCAGE_REGISTER(CapturePoint, engine::Component) {}

CapturePoint::~CapturePoint() = default;

} // namespace contracts
