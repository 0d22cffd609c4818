#include "infantry/CommanderArtilleryButton.h"

#include "infantry/Commander.h"

#include "contracts/BattleManager.h"

#include "engine/core/World.h"
#include "engine/text/TextService.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace infantry {

namespace {
constexpr double kReadyCheckInterval = 0.25; ///< Seconds between asks whether a strike can start.
} // namespace

BOCAGE_REGISTER(CommanderArtilleryButton, engine::Component) {
    t.setting("button", &CommanderArtilleryButton::button);
    t.setting("label", &CommanderArtilleryButton::label);
    t.setting("group", &CommanderArtilleryButton::group);
    t.setting("readyKey", &CommanderArtilleryButton::readyKey);
    t.method("OnClick", &CommanderArtilleryButton::OnClick);
}

void CommanderArtilleryButton::Update() {
    const Commander* commander = playerCommander();
    const bool       shown     = commander && playerDeployed();
    if (engine::ui::CanvasGroup* g = group.get()) {
        g->alpha          = shown ? 1.0f : 0.0f;
        g->blocksRaycasts = shown;
        g->interactable   = shown;
    }
    // Whether a strike can start weighs the enemy groups and changes slowly, so it is asked a
    // few times a second; the cooldown is read every frame, so the button goes dark with the
    // strike's start and is asked again the moment the cooldown ends.
    const double now = world().time().time;
    if (!commander || commander->currentArtilleryCooldown > 0) {
        mReady          = false;
        mNextReadyCheck = 0;
    } else if (now >= mNextReadyCheck) {
        mReady          = commander->artilleryReady();
        mNextReadyCheck = now + kReadyCheckInterval;
    }
    if (engine::ui::Button* b = button.get()) b->interactable = shown && mReady;
    engine::ui::Text* text = label.get();
    if (!text || !commander) return;
    const int seconds = std::max(0, int(std::ceil(commander->currentArtilleryCooldown)));
    if (seconds == mShownSeconds) return;
    mShownSeconds = seconds;
    text->text    = seconds > 0 ? std::to_string(seconds) : engine::text::service().text(readyKey);
}

void CommanderArtilleryButton::OnClick() {
    if (Commander* commander = playerCommander()) commander->artilleryRequested = true;
}

Commander* CommanderArtilleryButton::playerCommander() {
    if (Commander* c = mCommander.get()) return c;
    const contracts::BattleManager* holder = contracts::BattleManager::Instance();
    const int                        side   = holder ? holder->PlayerRelationship : 0;
    for (Commander* c : world().findAll<Commander>()) {
        if (c->Relationship != side) continue;
        mCommander = c->ref<Commander>();
        return c;
    }
    return nullptr;
}

} // namespace infantry
