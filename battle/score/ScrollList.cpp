/*
 * Wheel, page buttons and dragging all work by changing the scroll of the StackLayout on the same
 * object. The wheel and the buttons go through moveRows, which lands on one of the layout's stops.
 * A drag writes the scroll freely and lets moveRows settle it at the end. LateUpdate then sets the
 * buttons from the scroll that results. The layout is looked up at each use, and without one the
 * list stays still and both buttons are hidden.
 */
#include "battle/score/ScrollList.h"

#include "battle/killfeed/StackLayout.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace battle {

BOCAGE_REGISTER(ScrollList, engine::Component) {
    t.setting("pageUp", &ScrollList::pageUp).setting("pageDown", &ScrollList::pageDown);
    t.setting("wheelRows", &ScrollList::wheelRows);
}

namespace {

void showButton(engine::ui::Button* button, bool shown, bool usable) {
    if (!button) return;
    button->object().setActive(shown);
    button->interactable = usable;
}

} // namespace

StackLayout* ScrollList::stack() const { return object().getComponent<StackLayout>(); }

void ScrollList::Start() {
    // Each listener holds a Ref to the list and checks it on the click, so a button that outlives
    // the list does nothing.
    for (auto [button, pages] : {std::pair{pageUp.get(), -1}, std::pair{pageDown.get(), 1}}) {
        if (!button) continue;
        // Captured by copy under a new name: clang 14 cannot capture a structured binding.
        button->onClick.addListener([self = ref<ScrollList>(), pages = pages] {
            if (ScrollList* list = self.get()) list->movePages(pages);
        });
    }
}

void ScrollList::moveRows(int rows) {
    StackLayout* s = stack();
    if (!s) return;
    const std::vector<float> at = s->stops();
    if (at.empty()) return;
    // With stops at 0, 40 and 80 and a scroll of 50, the distances are 50, 10 and 30, so the row
    // at 40 is nearest and one row down rests at 80. Of two equally near stops the earlier one
    // wins.
    const auto nearest = std::min_element(at.begin(), at.end(), [&](float a, float b) {
        return std::abs(a - s->scroll) < std::abs(b - s->scroll);
    });
    const int index = engine::math::clamp(int(nearest - at.begin()) + rows, 0, int(at.size()) - 1);
    // A stop may lie past the end of the scroll range, so it is capped at maxScroll.
    s->scroll       = std::min(at[size_t(index)], s->maxScroll());
}

void ScrollList::movePages(int pages) {
    const auto& children = transform().children();
    // A page is the number of active children directly under the list, and at least one, so that a
    // button press still asks for a move when none is active.
    const int   shown    = int(std::count_if(children.begin(), children.end(),
                                             [](engine::Transform* child) { return child->object().activeSelf(); }));
    moveRows(pages * std::max(1, shown));
}

void ScrollList::Update() {
    auto&       input   = world().system<engine::input::InputSystem>();
    const float notches = input.mouseScroll();
    if (notches == 0) return;
    const engine::Object* hit = engine::ui::UiSystem::of(world()).raycast(input.mousePosition());
    // The closest ScrollList at or above the hit object must be this one, so a list inside another
    // keeps the wheel to itself.
    if (!hit || hit->getComponentInParent<ScrollList>() != this) return;
    mWheel -= notches * wheelRows; // a notch away from the player brings the rows above
    // The cast drops the fraction and the next line keeps it, with its sign. At 3 rows a notch,
    // half a notch down gives 1.5: one row moves and 0.5 waits, so the next half notch moves two.
    const int rows = int(mWheel);
    mWheel -= float(rows);
    if (rows != 0) moveRows(rows);
}

void ScrollList::LateUpdate() {
    const StackLayout* s   = stack();
    const float        max = s ? s->maxScroll() : 0.0f;
    showButton(pageUp.get(), max > 0, s && s->scroll > 0);
    showButton(pageDown.get(), max > 0, s && s->scroll < max);
}

void ScrollList::OnBeginDrag(const engine::ui::PointerEventData&) {
    // OnDrag measures from the press position, so it needs the scroll from the start of the drag
    // and not the current one, which would add the same movement again on each event.
    if (const StackLayout* s = stack()) mDragScroll = s->scroll;
}

void ScrollList::OnDrag(const engine::ui::PointerEventData& e) {
    StackLayout* s    = stack();
    const auto*  rect = object().getComponent<engine::ui::RectTransform>();
    // The scale divides the pointer's movement below, so it must be above zero.
    if (!s || !rect || rect->pixelScale().y <= 0) return;
    // The rows follow the pointer from where it went down; up the screen brings the rows below.
    const float moved = (e.position.y - e.pressPosition.y) / rect->pixelScale().y;
    // A pointer 60 pixels above its press point at scale 2 has moved 30 units, so a drag begun at
    // scroll 40 gives 70, if the range allows it.
    s->scroll         = engine::math::clamp(mDragScroll + moved, 0.0f, s->maxScroll());
}

void ScrollList::OnEndDrag(const engine::ui::PointerEventData&) { moveRows(0); }

} // namespace battle
