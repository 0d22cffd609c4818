/*
 * Turns the frame's touches into press, drag and click calls on widget components. Each touch is
 * raycast against the widget tree; Began picks the objects that take the press, click and drag and
 * stores them per finger, and later phases work from that record, not from what is under the
 * finger now. Only the click compares the current hit with it. Handlers may change the tree, so
 * objects are kept as refs and targets are collected before calling.
 */
#include "engine/ui/PointerDispatcher.h"

#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/ui/PointerEvents.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine::ui {

namespace {

using input::TouchPhase;

/// Pixels a pointer moves, at 96 dpi, before a press becomes a drag.
constexpr float kDragThresholdPixels = 10.0f;
constexpr float kReferenceDpi        = 96.0f;

/// The object itself or its nearest ancestor with an enabled component implementing I.
template <typename I>
Object* handlerObject(Object* from) {
    for (Object* o = from; o; o = o->parentObject())
        for (const auto& c : o->components())
            if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return o;
    return nullptr;
}

/// Calls `call` on every enabled component of `o` implementing I; a handler may change the tree.
template <typename I, typename F>
void send(Object* o, F&& call) {
    if (!o) return;
    std::vector<Ref<Component>> targets;
    for (const auto& c : o->components())
        if (dynamic_cast<I*>(c.get())) targets.push_back(c->ref());
    // Checked again just before each call, since an earlier handler may have destroyed or disabled
    // this component.
    for (auto& r : targets)
        if (Component* c = r.get(); c && c->isActiveAndEnabled()) call(*dynamic_cast<I*>(c));
}

// One enabled drag handler that declines the threshold is enough to let the drag begin on the
// first move.
bool wantsThreshold(Object* dragObject) {
    for (const auto& c : dragObject->components())
        if (auto* h = dynamic_cast<IDragHandler*>(c.get()); h && c->isActiveAndEnabled() && !h->useDragThreshold())
            return false;
    return true;
}

} // namespace

Object* PointerDispatcher::pressed(int pointerId) const {
    auto it = mPointers.find(pointerId);
    return it == mPointers.end() ? nullptr : it->second.press.get();
}

void PointerDispatcher::dispatch(const std::vector<input::Touch>& pointers, const WidgetTree& tree,
                                 const std::function<void(Object*)>& onPress) {
    // At 192 dpi the threshold is 20 pixels, so the finger travels about the same physical
    // distance on denser screens.
    float threshold = kDragThresholdPixels * screen::dpi() / kReferenceDpi;
    for (const input::Touch& t : pointers) {
        const WidgetNode* node = tree.raycast(t.position);
        PointerEventData  e;
        e.pointerId = t.fingerId;
        e.position  = t.position;
        e.delta     = t.deltaPosition;
        e.hit       = node ? node->object : nullptr;

        if (t.phase == TouchPhase::Began) {
            Pointer p;
            p.pressPosition = t.position;
            e.pressPosition = t.position;
            onPress(e.hit);
            Object* down = handlerObject<IPointerDownHandler>(e.hit);
            Object* click = handlerObject<IPointerClickHandler>(e.hit);
            // When nothing up the tree handles the down event, the click object counts as pressed,
            // so it still gets OnPointerUp.
            p.press = down ? down->ref() : click ? click->ref() : Ref<Object>();
            p.click = click ? click->ref() : Ref<Object>();
            if (Object* drag = handlerObject<IDragHandler>(e.hit)) p.drag = drag->ref();
            e.pressed = p.press.get();
            // Stored before the handlers run, so pressed() already answers for this finger inside
            // OnPointerDown.
            mPointers[t.fingerId] = p;
            send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
            continue;
        }

        auto it = mPointers.find(t.fingerId);
        if (it == mPointers.end()) continue; // pressed before the widgets existed
        Pointer& p      = it->second;
        e.pressPosition = p.pressPosition;
        e.pressed       = p.press.get();

        if (t.phase == TouchPhase::Moved && p.drag) {
            Object* drag = p.drag.get();
            if (!p.dragging && (!wantsThreshold(drag) || glm::distance(t.position, p.pressPosition) >= threshold)) {
                p.dragging = true;
                e.dragging = true;
                if (p.press && p.press.get() != drag) {
                    // Something else takes the drag (a scrolling list): the press is over, no click.
                    send<IPointerUpHandler>(p.press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
                    p.press.reset();
                    p.click.reset();
                    e.pressed = nullptr;
                }
                send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
            }
            // The move that begins the drag also falls through to here and sends the first OnDrag.
            e.dragging = p.dragging;
            if (p.dragging) send<IDragHandler>(p.drag.get(), [&](IDragHandler& h) { h.OnDrag(e); });
        }

        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled) {
            // Copied because the erase ends `p`; during the calls below pressed() already gives
            // null for this finger.
            Pointer done = p;
            mPointers.erase(it);
            e.dragging = done.dragging;
            send<IPointerUpHandler>(done.press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            // The release must lead to the same click object as the press: letting go over a child
            // without its own click handler still clicks, letting go beside the object doesn't. A
            // cancelled touch gets OnPointerUp but no click.
            if (t.phase == TouchPhase::Ended && done.click && handlerObject<IPointerClickHandler>(e.hit) == done.click.get())
                send<IPointerClickHandler>(done.click.get(), [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
            // Sent last, after the up and click calls, and for cancelled drags too.
            if (done.dragging && done.drag)
                send<IEndDragHandler>(done.drag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
        }
    }
    // Pointers the input no longer reports are over.
    std::erase_if(mPointers, [&](const auto& entry) {
        return std::none_of(pointers.begin(), pointers.end(), [&](const input::Touch& t) { return t.fingerId == entry.first; });
    });
}

} // namespace engine::ui
