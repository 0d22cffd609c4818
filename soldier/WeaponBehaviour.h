#pragma once
// What every weapon of the player's soldier has: its class, damage, name and reserve rounds,
// and the picture the loadout screen shows for it.

#include "engine/core/ComponentType.h"
#include "engine/core/NamedEnum.h"
#include "engine/ui/Sprite.h"

#include <array>
#include <memory>
#include <string>

namespace soldier {

/// Weapon class.
enum class WType : uint8_t { Primary, Handgun, RPG };
constexpr std::array<const char*, 3> enumNames(WType) { return {"Primary", "Handgun", "RPG"}; }

class WeaponBehaviour : public engine::Component {
    BOCAGE_COMPONENT(WeaponBehaviour)
public:
    bool        CanUseCD    = true;           ///< The knife may be used while this weapon is held.
    WType       wpType      = WType::Primary;
    int         Damage      = 0;              ///< Damage handed to each projectile.
    std::string weaponName;                   ///< Shown in the kill feed and on the loadout screen.
    int         GetAllTotal = 0;              ///< Reserve rounds outside the magazine.

    /// The weapon's picture for the loadout screen and weapon buttons; null when it has none.
    virtual std::shared_ptr<engine::ui::Sprite> GetSpriteBody() const = 0;
};

} // namespace soldier

namespace engine {
template <>
struct SettingCodec<soldier::WType> : NamedEnumCodec<soldier::WType> {};
} // namespace engine
