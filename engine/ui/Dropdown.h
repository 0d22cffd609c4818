#pragma once
// A choice among text options. Clicking opens a list under it (above it when there is no room)
// on top of its canvas; picking an option sets `value`, and onValueChanged reports each change
// once, whether it came from the list, setValue, or a direct write to `value`.

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/ValueNotifier.h"

#include <string>
#include <vector>

namespace engine::ui {

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    BOCAGE_COMPONENT(Dropdown)
public:
    std::vector<std::string> options;
    int                      value = 0;             ///< Index of the chosen option.
    Ref<Text>                captionText;           ///< Shows the chosen option; its font and size style the list.
    float                    itemHeight = 30;       ///< Canvas units per option in the list.
    Color                    listColor{1.0f};
    Color                    itemColor{1.0f, 1.0f, 1.0f, 0.0f};
    Color                    chosenItemColor{0.85f, 0.85f, 0.85f, 1.0f};
    UiEvent<int>             onValueChanged;

    void setValue(int index);
    void setValueWithoutNotify(int index);
    /// Shows the chosen option in the caption, after changing the options.
    void refreshShownValue();
    void addOptions(const std::vector<std::string>& more);
    void clearOptions();

    void show();
    void hide();
    bool isExpanded() const { return bool(mList); }
    /// The open list's object, or null.
    Object* list() const { return mList.get(); }

    void OnPointerClick(const PointerEventData& e) override;
    void OnSubmit() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    friend class DropdownItem;
    int  clampIndex(int index) const;
    void choose(int index);

    ValueNotifier<int> mNotifier;
    Ref<Object>        mList;
};

/// One option of an open Dropdown's list, or the blocker behind it (index -1) that closes it.
class DropdownItem : public Component, public IPointerClickHandler {
    BOCAGE_COMPONENT(DropdownItem)
public:
    Ref<Dropdown> dropdown;
    int           index = -1;

    void OnPointerClick(const PointerEventData& e) override;
};

} // namespace engine::ui
