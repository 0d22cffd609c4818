/*
 * Keeps the chosen index within the options, mirrors it in the caption and builds the open list
 * out of ordinary UI objects. The setters, option changes and LateUpdate all end in
 * refreshShownValue(), the one place that invokes onValueChanged. show() creates an overlay
 * holding a panel of items, and a click on one returns through DropdownItem to choose() or hide().
 * mList refers to the overlay and also serves as the open flag.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

BOCAGE_REGISTER(Dropdown, Selectable) {
    t.setting("options", &Dropdown::options);
    t.setting("value", &Dropdown::value);
    t.setting("captionText", &Dropdown::captionText);
    t.setting("itemHeight", &Dropdown::itemHeight);
    t.setting("listColor", &Dropdown::listColor);
    t.setting("itemColor", &Dropdown::itemColor);
    t.setting("chosenItemColor", &Dropdown::chosenItemColor);
    t.setting("onValueChanged", &Dropdown::onValueChanged);
    t.method("SetValue", &Dropdown::setValue);
    t.method("Show", &Dropdown::show);
    t.method("Hide", &Dropdown::hide);
}

BOCAGE_REGISTER(DropdownItem, engine::Component) {}

namespace {

/// Text padding inside a list item, canvas units.
constexpr float kItemPadding = 10;

/// The outermost canvas above `o`: the list opens there, over everything it holds.
Object* rootCanvasObject(Object& o) {
    // Overwritten at each canvas on the way up, so the topmost one wins; null when there is none.
    Object* root = nullptr;
    for (Object* p = &o; p; p = p->parentObject())
        if (p->getComponent<Canvas>()) root = p;
    return root;
}

RectTransform* addRect(Object& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
    auto* r             = o.addComponent<RectTransform>();
    r->anchorMin        = anchorMin;
    r->anchorMax        = anchorMax;
    r->pivot            = pivot;
    r->anchoredPosition = position;
    r->sizeDelta        = size;
    return r;
}

} // namespace

int Dropdown::clampIndex(int index) const {
    // An empty list would give an upper bound of -1, hence the separate 0. With three options, 7
    // becomes 2 and -1 becomes 0.
    return options.empty() ? 0 : math::clamp(index, 0, int(options.size()) - 1);
}

void Dropdown::setValue(int index) {
    // The notifier is handed the old value, so this has to come before the assignment.
    mNotifier.settle(value);
    value = clampIndex(index);
    refreshShownValue();
}

void Dropdown::setValueWithoutNotify(int index) {
    value = clampIndex(index);
    mNotifier.silence(value);
    refreshShownValue();
}

void Dropdown::refreshShownValue() {
    // Clamped again because `value` and `options` are public and may have been written directly.
    // The caption is updated before listeners run, so they see it matching the value.
    value = clampIndex(value);
    if (Text* caption = captionText.get()) caption->text = options.empty() ? std::string() : options[size_t(value)];
    if (mNotifier.changed(value)) onValueChanged.invoke(value);
}

void Dropdown::addOptions(const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    refreshShownValue();
}

void Dropdown::clearOptions() {
    options.clear();
    value = 0;
    refreshShownValue();
}

void Dropdown::Start() { mNotifier.settle(clampIndex(value)); }

void Dropdown::LateUpdate() {
    Selectable::LateUpdate();
    // Checking every frame is what catches direct writes to `value`.
    refreshShownValue();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list hangs under the canvas, not under this object, so it has to be closed explicitly.
    hide();
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!isInteractable()) return;
    if (isExpanded()) hide();
    else show();
}

void Dropdown::OnSubmit() { OnPointerClick({}); }

void Dropdown::choose(int index) {
    // Listeners run here while the list is still open; one that calls hide() itself does no harm,
    // as hide() can be repeated.
    setValue(index);
    hide();
}

void Dropdown::show() {
    Object*        canvasObject = rootCanvasObject(object());
    RectTransform* own          = object().getComponent<RectTransform>();
    Canvas*        canvas       = canvasObject ? canvasObject->getComponent<Canvas>() : nullptr;
    if (isExpanded() || !canvas || !own || options.empty()) return;

    // The overlay covers the canvas, so a click beside the list closes it; it is the canvas's
    // last child, so it draws over everything else there.
    Object* overlay = world().createObject("Dropdown List", &canvasObject->transform());
    addRect(*overlay, Vec2(0.0f), Vec2(1.0f), Vec2(0.5f), Vec2(0.0f), Vec2(0.0f));
    overlay->addComponent<Image>()->color = Color(0.0f);
    auto* blocker     = overlay->addComponent<DropdownItem>();
    blocker->dropdown = ref<Dropdown>();
    mList             = overlay->ref();

    // The list hangs below the dropdown, in canvas units, or above it when it would leave the screen.
    float         s      = canvas->scaleFactor();
    const UiRect& at     = own->screenRect();
    float         height = itemHeight * float(options.size());
    // Dividing by s turns pixels into canvas units. With s = 2, at.y = 100 and three options of
    // 30, 50 - 90 is -40, so the list opens above; at.y = 200 leaves 10 and it opens below.
    bool          below  = at.y / s - height >= 0;
    Object*       panel  = world().createObject("List", &overlay->transform());
    // The pivot is the edge that touches the dropdown: the panel's top at the dropdown's bottom
    // when below, its bottom at the dropdown's top when above.
    addRect(*panel, Vec2(0.0f), Vec2(0.0f), Vec2(0.0f, below ? 1.0f : 0.0f),
            Vec2(at.x / s, below ? at.y / s : (at.y + at.h) / s), Vec2(at.w / s, height));
    panel->addComponent<Image>()->color = listColor;

    const Text* style = captionText.get();
    for (size_t i = 0; i < options.size(); ++i) {
        Object* item = world().createObject("Item " + std::to_string(i), &panel->transform());
        // Items stack down from the panel's top edge: at a height of 30, item 2 sits at -60.
        addRect(*item, Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -itemHeight * float(i)),
                Vec2(0.0f, itemHeight));
        item->addComponent<Image>()->color = int(i) == value ? chosenItemColor : itemColor;
        auto* pick     = item->addComponent<DropdownItem>();
        pick->dropdown = ref<Dropdown>();
        pick->index    = int(i);

        Object* label = world().createObject("Label", &item->transform());
        // The label stretches with its item, and the negative width takes 10 units off each side.
        addRect(*label, Vec2(0.0f), Vec2(1.0f), Vec2(0.5f), Vec2(0.0f), Vec2(-2 * kItemPadding, 0.0f));
        auto* text          = label->addComponent<Text>();
        text->text          = options[i];
        text->alignment     = TextAnchor::MiddleLeft;
        // The label ignores pointers so that clicks reach the item behind it.
        text->raycastTarget = false;
        if (style) {
            text->font     = style->font;
            text->fontSize = style->fontSize;
            text->color    = style->color;
        }
    }
}

void Dropdown::hide() {
    if (Object* list = mList.get()) {
        list->setActive(false); // gone from this frame's drawing; destroyed at its end
        world().destroy(*list);
    }
    // Clearing the reference makes isExpanded() false at once, although the object lives until the
    // frame ends.
    mList.reset();
}

void DropdownItem::OnPointerClick(const PointerEventData&) {
    // The item holds only a reference, so a dropdown that no longer exists makes the click do
    // nothing.
    Dropdown* d = dropdown.get();
    if (!d) return;
    if (index >= 0) d->choose(index);
    else d->hide();
}

} // namespace engine::ui
