#pragma once
// Shorthands for game components: the input of the world being stepped.
//
//   float drive = engine::input::axis("Vertical");
//   if (engine::input::keyDown(engine::input::KeyCode::Space)) fire();
//   for (const auto& t : engine::input::touches()) ...

#include "engine/input/InputSystem.h"

namespace engine::input {

/// The current world's input system, created on first use.
InputSystem& system();

inline const std::vector<Touch>& touches() { return system().touches(); }
inline int   touchCount() { return system().touchCount(); }
inline Vec2  mousePosition() { return system().mousePosition(); }
inline bool  mouseButton(int b) { return system().mouseButton(b); }
inline bool  mouseButtonDown(int b) { return system().mouseButtonDown(b); }
inline bool  mouseButtonUp(int b) { return system().mouseButtonUp(b); }
inline bool  key(KeyCode k) { return system().key(k); }
inline bool  keyDown(KeyCode k) { return system().keyDown(k); }
inline bool  keyUp(KeyCode k) { return system().keyUp(k); }
inline float axis(std::string_view name) { return system().axis(name); }
inline float axisRaw(std::string_view name) { return system().axisRaw(name); }
inline bool  button(std::string_view name) { return system().button(name); }
inline bool  buttonDown(std::string_view name) { return system().buttonDown(name); }
inline bool  buttonUp(std::string_view name) { return system().buttonUp(name); }
inline Action* action(std::string_view path) { return system().action(path); }

} // namespace engine::input
