#pragma once
// The health bar's fill for a health value, safe for any input.

namespace battle {

/// `h` of `mh` as a fill of 0..1: `h` is clamped into 0..`mh`; a maximum that is not a positive
/// finite number, or a health that is not a number, gives an empty bar.
float healthFill(float h, float mh);

} // namespace battle
