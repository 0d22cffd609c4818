// The battle manager's HUD work: pause and the way back to the menu, the captured cursor, look
// sensitivity, the health bar, hit flashes and the get-in and get-out buttons.

#include "battle/manager/CombatAssetHolder.h"
#include "battle/manager/HealthBar.h"
#include "battle/manager/HudWidgets.h"
#include "battle/store/UserDataLib.h"
#include "contracts/StoreKeys.h"

#include "soldier/PlayerController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/store/ProcessStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace battle {

namespace {

constexpr float       kTankHitShrink   = 0.1f;           ///< Scale the tank-hit flash loses each frame.
constexpr float       kDamageFlashHold = 1.0f;           ///< Seconds the damage flash stays fully shown.
constexpr float       kDamageFlashFade = 0.05f;          ///< Opacity the damage flash loses each frame after that.
constexpr const char* kPauseAction     = "Player/Pause"; ///< Escape, P, a gamepad's start.
constexpr const char* kFreeCursorAction = "Player/FreeCursor"; ///< Held: the mouse points at on-screen buttons.
constexpr int         kMenuScene       = 0;              ///< Build index of the main menu.

// With no settings store the battle counts as still running, so pause and cursor capture keep
// working.
bool battleOver() {
    const UserDataLib* store = UserDataLib::Instance();
    return store && store->GameIsEnd;
}

} // namespace

// The pause key is handled before the cursor, so a press that pauses also frees the cursor in the
// same frame. The lock is worked out afresh each frame from all its conditions, so none of the
// code that changes one of them has to restore it.
void CombatAssetHolder::Update() {
    auto& input = world().system<engine::input::InputSystem>();
    // Once the battle is over its results own the screen and the stopped clock.
    const bool over = battleOver();
    // A press after the end is ignored, because OnPS would set the time scale to 0 or 1 and
    // restart the clock the results screen relies on.
    if (engine::input::Action* pause = input.action(kPauseAction); pause && pause->triggered() && !over) OnPS();
    const engine::input::Action* freeCursor = input.action(kFreeCursorAction);
    const bool                   pointing   = freeCursor && freeCursor->isPressed();
    input.setCursorLocked(!ps && !over && !mLeaving && !pointing && soldierInPlay());
}

// The health test matters because mDeployed stays set after a death until the loadout screen
// returns; without it the cursor would stay captured through the death camera.
bool CombatAssetHolder::soldierInPlay() const {
    const soldier::PlayerController* soldier = soldier::deployedPlayer(this);
    return mDeployed && soldier && soldier->MyHP > 0;
}

// Clock and panel both follow the flipped flag, so they can't disagree. Resuming sets the time
// scale to 1, whatever it was before the pause.
void CombatAssetHolder::OnPS() {
    ps                        = !ps;
    world().time().timeScale = ps ? 0.0f : 1.0f;
    setShown(PSUI, ps);
}

void CombatAssetHolder::OnMainMenu() {
    // Ends a pause through OnPS, so the time scale is back at 1 before the menu starts to load.
    if (ps) OnPS();
    // The load is asynchronous and Update may run on meanwhile; without this flag it would capture
    // the cursor again in the next frame.
    mLeaving = true;
    world().system<engine::input::InputSystem>().setCursorLocked(false);
    const auto load = world().scenes().loadSceneAsync(kMenuScene);
    if (load->failed()) engine::log::error("the main menu could not be loaded: " + load->error());
}

void CombatAssetHolder::InitS() {
    engine::ui::Slider* slider = S_Sensitivity.get();
    if (!slider || !S_T_Sensitivity) return;
    Sensitivity = engine::store::instance().getFloat(contracts::keys::kSensitivity, contracts::keys::kSensitivityDefault);
    // Set without notifying, so that showing the stored value doesn't count as a move of the
    // slider and get written back through OnSetS.
    slider->setValueWithoutNotify(Sensitivity);
    showSensitivity(Sensitivity);
}

// Runs for each slider change, and each one updates the label, the live value and the store, so
// there is no separate save step.
void CombatAssetHolder::OnSetS() {
    engine::ui::Slider* slider = S_Sensitivity.get();
    if (!slider) return;
    showSensitivity(slider->value);
    Sensitivity = slider->value;
    engine::store::instance().setFloat(contracts::keys::kSensitivity, Sensitivity);
}

void CombatAssetHolder::showSensitivity(float value) {
    if (engine::ui::Text* label = S_T_Sensitivity.get())
        label->text = std::to_string(tenths(value)) + "%"; // 2.0 shows as 20%
}

// The front bar jumps to the new fill at once while HealthCatchUp lowers the background to it.
// Falling from 80 to 30 of 100, the bar shows 0.3 and the background drains from 0.8 in about half
// a second.
void CombatAssetHolder::UpdateHP(float h, float mh, int d) {
    engine::ui::Image* bar = HPBar.get();
    if (bar && HPBarBG) {
        const float target = healthFill(h, mh);
        bar->fillAmount    = target;
        startRoutine(HealthCatchUp(target), "HealthCatchUp");
    }
    // Any other value of d gives null, which leaves the present icon in place.
    const engine::AssetRef<engine::ui::Sprite>* icon = d == contracts::kSoldierIcon ? &PIcon
                                                     : d == contracts::kTankIcon    ? &PTankIcon
                                                     : d == contracts::kPlaneIcon   ? &PJetIcon
                                                                         : nullptr;
    engine::ui::Image* iconImage = HPBarIcon.get();
    if (icon && iconImage && iconImage->sprite.asset != icon->asset) iconImage->sprite = *icon;
}

// Drains one full bar per second. The image is fetched again after each wait because it may have
// been destroyed in between.
engine::Routine CombatAssetHolder::HealthCatchUp(float target) {
    for (;;) {
        co_await engine::WaitEndOfFrame{};
        engine::ui::Image* background = HPBarBG.get();
        if (!background) co_return;
        // After healing, the background is already below the target, so the loop ends on its first
        // pass and the line after it lifts the background to the bar.
        if (background->fillAmount <= target) break;
        background->fillAmount -= world().time().deltaTime;
    }
    // The last step can go below the target, so the exact value is set here.
    if (engine::ui::Image* background = HPBarBG.get()) background->fillAmount = target;
}

// A hit during a running flash starts it over: the old routine is stopped first, or two would
// shrink the same scale at double speed.
void CombatAssetHolder::TankHit() {
    engine::ui::CanvasGroup* flash = TankHitEf.get();
    if (!flash) return;
    stopRoutine("TankHitFlash");
    flash->alpha = 1.0f;
    flash->transform().setLocalScale(TkHitV);
    startRoutine(TankHitFlash(), "TankHitFlash");
}

// Shrinks by a fixed amount each frame, so its length depends on the frame rate: from the default
// 2.2 down to 1 takes about twelve frames.
engine::Routine CombatAssetHolder::TankHitFlash() {
    for (;;) {
        co_await engine::WaitEndOfFrame{};
        engine::ui::CanvasGroup* flash = TankHitEf.get();
        if (!flash) co_return;
        const engine::Vec3 scale = flash->transform().localScale();
        // Only x is tested, and against 1 rather than TkHitVDef, so a TkHitV of 1 or less ends the
        // flash at the first frame's end.
        if (scale.x <= 1.0f) break;
        flash->transform().setLocalScale(scale - engine::Vec3(kTankHitShrink));
    }
    engine::ui::CanvasGroup* flash = TankHitEf.get();
    if (flash && flash->alpha != 0.0f) {
        flash->transform().setLocalScale(TkHitVDef);
        flash->alpha = 0.0f;
    }
}

// A new hit restarts the whole hold at full opacity instead of adding a second fade.
void CombatAssetHolder::ShowDgUI() {
    engine::ui::CanvasGroup* flash = DgUI.get();
    if (!flash) return;
    stopRoutine("DamageFlash");
    flash->alpha = 1.0f;
    startRoutine(DamageFlash(), "DamageFlash");
}

// After the hold, 0.05 a frame takes the flash from 1 to 0 in about twenty frames.
engine::Routine CombatAssetHolder::DamageFlash() {
    co_await engine::WaitSeconds(kDamageFlashHold);
    for (;;) {
        engine::ui::CanvasGroup* flash = DgUI.get();
        if (!flash || flash->alpha <= 0.0f) co_return;
        co_await engine::WaitEndOfFrame{};
        // Clamped at 0 so the opacity never turns negative; the next pass sees 0 and ends the
        // routine.
        if ((flash = DgUI.get())) flash->alpha = std::max(0.0f, flash->alpha - kDamageFlashFade);
    }
}

// Showing this button hides the get-out button, but hiding it leaves the other as it was. ShowPE
// mirrors this, so showing either one never leaves both on screen.
void CombatAssetHolder::ShowPC(int s) {
    setShown(PCbtn, s == 1);
    if (s == 1) setShown(PEbtn, false);
}

void CombatAssetHolder::ShowPE(int s) {
    setShown(PEbtn, s == 1);
    if (s == 1) setShown(PCbtn, false);
}

} // namespace battle
