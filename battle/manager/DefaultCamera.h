#pragma once
// The default camera of a battle: the overhead view while no player camera renders, and the
// tumbling death camera where the player's soldier fell. Every change applies to the camera's
// root object.

namespace engine {
class Object;
class World;
} // namespace engine

namespace battle {

/// Height of the overhead view above the scene origin, metres.
inline constexpr float kOverheadHeight = 1000.0f;
/// The falling death camera's body.
inline constexpr float kDeathCameraMass        = 5.0f;  ///< kg.
inline constexpr float kDeathCameraDrag        = 0.3f;  ///< 1/s.
inline constexpr float kDeathCameraAngularDrag = 0.1f;  ///< 1/s.

/// `tp` 0: overhead (`show` 1: moved to the overhead point, unrotated) or hidden (0, its body
/// removed), its colliders off. `tp` 1 with `show` 1: its colliders on and a body added.
void applyDefaultCamera(engine::Object& root, int show, int tp);

/// Active audio listeners whose object also has an enabled camera.
int listeningCameraCount(engine::World& world);

} // namespace battle
