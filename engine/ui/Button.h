#pragma once
// A push button: a click (or Submit while selected) invokes onClick.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    BOCAGE_COMPONENT(Button)
public:
    UiEvent<> onClick;

    /// Invokes onClick when interactable, as a click does.
    void press();

    void OnPointerClick(const PointerEventData& e) override;
    void OnSubmit() override;
};

} // namespace engine::ui
