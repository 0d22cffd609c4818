#include "soldier/Character.h"

#include "soldier/Inventory.h"

#include "contracts/BattleManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace soldier {

BOCAGE_REGISTER(Character, engine::Component) {
    t.setting("inventory", &Character::inventory);
    t.method("OnTryInventoryForIndex", &Character::OnTryInventoryForIndex);
}

void Character::Awake() {
    contracts::BattleManager* holder = contracts::BattleManager::Instance();
    if (Inventory* weapons = inventory.get()) weapons->Init(holder ? holder->MainWid : 0);
}

bool Character::CanChangeWeapon() const {
    const contracts::BattleManager* holder = contracts::BattleManager::Instance();
    if (holder && holder->rpgRed) {
        engine::log::info("执行了阻止");
        return false;
    }
    return true;
}

void Character::OnTryInventoryForIndex(int index) {
    if (!inventory) {
        if (Inventory* found = world().findFirst<Inventory>()) inventory = found->ref<Inventory>();
    }
    Inventory* weapons = inventory.get();
    if (!weapons || index == weapons->GetEquippedIndex() || !CanChangeWeapon()) return;
    Equip(index);
}

void Character::Equip(int index) {
    // The holster-and-draw animation between the two weapons comes with the weapon-handling
    // work; until then the change is immediate.
    if (Inventory* weapons = inventory.get()) weapons->Equip(index);
    if (contracts::BattleManager* holder = contracts::BattleManager::Instance()) holder->OnSetChangeSuccess();
}

} // namespace soldier
