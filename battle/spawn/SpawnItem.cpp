/*
 * Keeps one deploy point on the map screen in step with the capture point it belongs to. Each time
 * the item is enabled, Refresh waits briefly, then either shows it as selectable, when the
 * player's side holds the flag, or hides it and drops it as the choice. A click runs OnSel, which
 * stores the item in CombatAssetHolder::SelItem, and OnPlayerDeploy later takes the spawn position
 * from there.
 */
#include "battle/spawn/SpawnItem.h"

#include "battle/capture/zt_FlagPointMode.h"
#include "battle/manager/CombatAssetHolder.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"

namespace battle {

BOCAGE_REGISTER(SpawnItem, engine::Component) {
    t.setting("SpawnNode_S", &SpawnItem::SpawnNode_S);
    t.setting("SpawnNode_Tank", &SpawnItem::SpawnNode_Tank);
    t.setting("flagCtr", &SpawnItem::flagCtr);
    // Refresh binds the button to this method by name, so the two strings must match.
    t.method("OnSel", &SpawnItem::OnSel);
    t.method("SetOn", &SpawnItem::SetOn);
}

namespace {

constexpr float kRefreshDelay = 0.2f; ///< Seconds after the map screen opens before the item is checked.

} // namespace

void SpawnItem::OnEnable() { startRoutine(Refresh(), "Refresh"); }

engine::Routine SpawnItem::Refresh() {
    co_await engine::WaitSeconds(kRefreshDelay);
    engine::ui::Button* button = object().getComponent<engine::ui::Button>();
    // myBtn stays unset until the first wait is over, which is why SetOn has its own lookup.
    myBtn                      = button ? button->ref<engine::ui::Button>() : nullptr;
    CombatAssetHolder* holder  = CombatAssetHolder::Instance();
    if (holder && holder->SelItem == this) {
        // Selecting again restores the chosen point's highlight.
        auto& ui = engine::ui::UiSystem::of(world());
        // Clearing first makes the next call a real change of selection even if this item was
        // already selected.
        ui.setSelected(nullptr);
        ui.setSelected(&object());
    }
    const zt_FlagPointMode* flag = flagCtr.get();
    // An item without a flag keeps its current look and button.
    if (!flag) co_return;
    const int side = holder ? holder->PlayerRelationship : 0;
    if (flag->NowTeam == side) {
        setShown(true);
        if (button) {
            button->interactable = true;
            // Listeners and bindings are replaced, not added to, so one click runs OnSel once
            // however often the map is opened.
            button->onClick.removeAllListeners();
            engine::ui::UiBinding select;
            select.target            = object().ref();
            select.component         = "SpawnItem";
            select.method            = "OnSel";
            button->onClick.bindings = {select};
        }
        co_return;
    }
    // A point the side no longer holds must not stay chosen, or the next deploy could still use
    // it.
    if (holder && holder->SelItem == this) holder->SelItem = nullptr;
    if (button) button->interactable = false;
    setShown(false);
}

void SpawnItem::setShown(bool shown) {
    // The item stays enabled, so that the next opening of the map screen checks it again.
    auto* group = object().getComponent<engine::ui::CanvasGroup>();
    // The group is added on first use and found again on later calls.
    if (!group) group = object().addComponent<engine::ui::CanvasGroup>();
    group->alpha          = shown ? 1.0f : 0.0f;
    group->interactable   = shown;
    group->blocksRaycasts = shown;
}

void SpawnItem::OnSel() {
    if (CombatAssetHolder* holder = CombatAssetHolder::Instance()) holder->SelItem = ref<SpawnItem>();
}

void SpawnItem::SetOn(bool s) {
    engine::ui::Button* button = myBtn.get();
    if (!button) button = object().getComponent<engine::ui::Button>();
    if (button) button->interactable = s;
}

} // namespace battle
