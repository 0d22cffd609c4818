#pragma once
// Turns the frame's pointers into widget events: down, up and click, and begin-drag, drag and
// end-drag once a pressed pointer moves past the drag threshold, each sent to the topmost hit
// widget or the nearest object above it that handles the event.

#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/ui/WidgetTree.h"

#include <functional>
#include <map>
#include <vector>

namespace engine::ui {

class PointerDispatcher {
public:
    /// Sends this frame's events; `onPress` learns the hit object of each new press (or null).
    void dispatch(const std::vector<input::Touch>& pointers, const WidgetTree& tree,
                  const std::function<void(Object*)>& onPress);
    /// The object that received pointer `pointerId`'s down and still holds it, or null.
    Object* pressed(int pointerId) const;

private:
    struct Pointer {
        Ref<Object> press, click, drag;
        Vec2        pressPosition{0.0f};
        bool        dragging = false;
    };
    std::map<int, Pointer> mPointers;
};

} // namespace engine::ui
