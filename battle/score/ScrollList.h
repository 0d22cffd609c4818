#pragma once
// Scrolls the children of a scrolling StackLayout on the same object, a few rows at a time by
// the mouse wheel over it, with the pointer by dragging it (rows follow the finger and settle
// on the nearest row when it lets go), and a page at a time by two buttons. The buttons show
// only while the rows do not all fit, each dimmed at its end of the list. Drags reach the list
// through a graphic on its object that takes hits.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {
class Button;
}

namespace battle {

class StackLayout;

class ScrollList : public engine::Component,
                   public engine::ui::IBeginDragHandler,
                   public engine::ui::IDragHandler,
                   public engine::ui::IEndDragHandler {
    BOCAGE_COMPONENT(ScrollList)
public:
    engine::Ref<engine::ui::Button> pageUp;   ///< Shows the rows above.
    engine::Ref<engine::ui::Button> pageDown; ///< Shows the rows below.
    float                           wheelRows = 3; ///< Rows one notch of the wheel moves.

    /// Rests the list `rows` rows below the row nearest the top now (above for negative
    /// counts; 0 settles on that row), stopping at either end.
    void moveRows(int rows);
    /// Moves the list by the rows it shows now: a page down for +1, up for -1.
    void movePages(int pages);

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnBeginDrag(const engine::ui::PointerEventData& e) override;
    void OnDrag(const engine::ui::PointerEventData& e) override;
    void OnEndDrag(const engine::ui::PointerEventData& e) override;

private:
    StackLayout* stack() const;

    float mDragScroll = 0; ///< The scroll when the drag began.
    float mWheel      = 0; ///< Wheel rows not moved yet (fractions of a notch add up).
};

} // namespace battle
