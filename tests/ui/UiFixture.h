#pragma once
// A world with a 1280 x 720 screen, helpers to build widgets in code, scripted fingers, and a
// component that records the pointer events it receives.

#include "support/WorldFixture.h"

#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <string>
#include <vector>

namespace ui_test {

/// Every pointer event it gets, as "Down 3" (kind and pointer id), with positions alongside.
class PointerProbe : public engine::Component,
                     public engine::ui::IPointerDownHandler,
                     public engine::ui::IPointerUpHandler,
                     public engine::ui::IPointerClickHandler,
                     public engine::ui::IBeginDragHandler,
                     public engine::ui::IDragHandler,
                     public engine::ui::IEndDragHandler {
    BOCAGE_COMPONENT(PointerProbe)
public:
    std::vector<std::string> events;
    std::vector<engine::Vec2> positions;

    void OnPointerDown(const engine::ui::PointerEventData& e) override { record("Down", e); }
    void OnPointerUp(const engine::ui::PointerEventData& e) override { record("Up", e); }
    void OnPointerClick(const engine::ui::PointerEventData& e) override { record("Click", e); }
    void OnBeginDrag(const engine::ui::PointerEventData& e) override { record("BeginDrag", e); }
    void OnDrag(const engine::ui::PointerEventData& e) override { record("Drag", e); }
    void OnEndDrag(const engine::ui::PointerEventData& e) override { record("EndDrag", e); }

private:
    void record(const char* kind, const engine::ui::PointerEventData& e) {
        events.push_back(std::string(kind) + " " + std::to_string(e.pointerId));
        positions.push_back(e.position);
    }
};

class UiFixture : public testing_support::WorldFixture {
protected:
    static constexpr int kWidth = 1280, kHeight = 720;

    UiFixture() { engine::screen::set(kWidth, kHeight); }

    engine::input::InputSystem& input() { return world.system<engine::input::InputSystem>(); }
    engine::ui::UiSystem&       ui() { return engine::ui::UiSystem::of(world); }

    /// A root canvas; with a reference resolution it scales with the screen.
    engine::Object* makeCanvas(engine::Vec2 referenceResolution = {0, 0}, float match = 0);
    /// A widget object with a RectTransform under `parent`.
    engine::Object* widget(const std::string& name, engine::Object* parent, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                           engine::Vec2 pivot, engine::Vec2 position, engine::Vec2 size);
    /// A widget centred at `centre` (canvas units from the bottom-left) with an Image.
    engine::Object* box(const std::string& name, engine::Object* parent, engine::Vec2 centre, engine::Vec2 size);

    // Fingers, applied on the next frame; positions in screen pixels from the bottom-left.
    void down(int finger, engine::Vec2 at) { input().scripted().touchDown(finger, at); frame(); }
    void move(int finger, engine::Vec2 to) { input().scripted().touchMove(finger, to); frame(); }
    void up(int finger) { input().scripted().touchUp(finger); frame(); }
    void tap(int finger, engine::Vec2 at) { down(finger, at); up(finger); }
};

} // namespace ui_test
