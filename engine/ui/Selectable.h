#pragma once
// Base of widgets the player operates (Button, Toggle, Slider, Dropdown): whether it reacts,
// which pointers press it now, and the tint its target graphic shows for its state.

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

#include <vector>

namespace engine::ui {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
    BOCAGE_COMPONENT(Selectable)
public:
    bool         interactable = true;
    Ref<Graphic> targetGraphic;      ///< Tinted by state; unset: the Graphic on this object.
    Color        normalColor{1.0f};
    Color        pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color        selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color        disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    /// Interactable, enabled, and no CanvasGroup above forbids it.
    bool isInteractable() const;
    /// A pointer went down on it and has not lifted.
    bool isPressed() const { return !mPressing.empty(); }
    /// Ids of the pointers pressing it, in the order they went down.
    const std::vector<int>& pressingPointers() const { return mPressing; }
    bool isSelected() const;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

protected:
    Graphic* tintedGraphic() const;

private:
    std::vector<int> mPressing;
};

} // namespace engine::ui
