/*
 * Builds the canvases and widgets that the UI tests lay out in code, and registers the probe
 * component. box relies on widget for the object and its rectangle, then adds an Image so that it
 * can be drawn and hit. The objects belong to the fixture's world, and callers get plain pointers
 * to them.
 */
#include "UiFixture.h"

#include "engine/ui/Image.h"

namespace ui_test {

BOCAGE_REGISTER(PointerProbe, engine::Component) {}

using engine::Object;
using engine::Vec2;

Object* UiFixture::makeCanvas(Vec2 referenceResolution, float match) {
    Object* o = world.createObject("Canvas");
    o->addComponent<engine::ui::RectTransform>();
    // The default reference of {0, 0} adds no scaler, and match is then ignored.
    if (referenceResolution.x > 0) {
        auto* scaler                = o->addComponent<engine::ui::CanvasScaler>();
        scaler->uiScaleMode         = engine::ui::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = referenceResolution;
        scaler->matchWidthOrHeight  = match;
    }
    o->addComponent<engine::ui::Canvas>();
    return o;
}

Object* UiFixture::widget(const std::string& name, Object* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                          Vec2 position, Vec2 size) {
    Object* o           = world.createObject(name, parent ? &parent->transform() : nullptr);
    auto*   r           = o->addComponent<engine::ui::RectTransform>();
    r->anchorMin        = anchorMin;
    r->anchorMax        = anchorMax;
    r->pivot            = pivot;
    r->anchoredPosition = position;
    r->sizeDelta        = size;
    return o;
}

Object* UiFixture::box(const std::string& name, Object* parent, Vec2 centre, Vec2 size) {
    // Zero anchors tie the box to the parent's bottom-left corner, and the middle pivot makes
    // position its centre: {100, 100} with size {80, 80} covers 60..140.
    Object* o = widget(name, parent, Vec2(0.0f), Vec2(0.0f), Vec2(0.5f), centre, size);
    o->addComponent<engine::ui::Image>();
    return o;
}

} // namespace ui_test
