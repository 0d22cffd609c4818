#pragma once
// An on/off switch: a click flips isOn, the check graphic shows while on, and onValueChanged
// reports each change once.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/ValueNotifier.h"

namespace engine::ui {

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    BOCAGE_COMPONENT(Toggle)
public:
    bool           isOn = true;
    Ref<Graphic>   graphic;          ///< The check mark: enabled while on.
    UiEvent<bool>  onValueChanged;

    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEventData& e) override;
    void OnSubmit() override;
    void Start() override;
    void LateUpdate() override;

private:
    void refresh();
    ValueNotifier<bool> mNotifier;
};

} // namespace engine::ui
