#include "infantry/CommanderArtilleryButton.h"

#include "infantry/Commander.h"

#include "contracts/BattleManager.h"

#include "engine/core/World.h"
#include "engine/text/TextService.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace infantry {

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
    if (engine::ui::Button* b = button.get()) b->interactable = shown && commander->artilleryReady();
    engine::ui::Text* text = label.get();
    if (!text || !commander) return;
    const float left = commander->currentArtilleryCooldown;
    text->text       = left > 0 ? std::to_string(int(std::ceil(left))) : engine::text::service().text(readyKey);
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
