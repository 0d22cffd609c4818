#pragma once
// Pointer events of widgets. A game component takes part by also deriving from the handler
// interfaces it needs; the event goes to the topmost widget under the pointer that takes hits,
// or the nearest object above it with a component implementing the interface.
//
//   class FireButton : public engine::Component, public engine::ui::IPointerDownHandler {
//       void OnPointerDown(const engine::ui::PointerEventData& e) override { mFinger = e.pointerId; }
//   };

#include "engine/core/Types.h"

namespace engine {
class Object;
}

namespace engine::ui {

struct PointerEventData {
    int     pointerId = 0;         ///< The finger id, or input::kMousePointerId for the mouse.
    Vec2    position{0.0f};        ///< Screen pixels, origin bottom-left.
    Vec2    delta{0.0f};           ///< Movement since the last frame, pixels.
    Vec2    pressPosition{0.0f};   ///< Where it went down.
    Object* hit     = nullptr;     ///< Topmost widget under the pointer now.
    Object* pressed = nullptr;     ///< Object that received the pointer-down.
    bool    dragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

/// Sent to the object that received the pointer-down when that pointer lifts, wherever it is.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

/// Down and up on the same object.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};

/// Every frame a pressed pointer moves once it has moved past the drag threshold.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
    /// False: dragging starts with the first movement (sliders).
    virtual bool useDragThreshold() const { return true; }
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

/// Lets a widget refuse a hit, so the pointer goes to what lies behind it. The hit test asks
/// every enabled component on the widget's object that implements it.
class IRaycastFilter {
public:
    virtual ~IRaycastFilter() = default;
    /// False refuses a pointer at `screenPoint` (pixels, origin bottom-left).
    virtual bool isRaycastLocationValid(const Vec2& screenPoint) const = 0;
};

/// The "Submit" button of the axes table pressed while this widget is selected.
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit() = 0;
};

} // namespace engine::ui
