#pragma once
// What the game needs of the touch HUD (touch/qx_TouchHelper, built with the touch controls): its
// capture-notice pool, countdown panel, side colours, tank-fire and tank-hit sounds and the end of the battle.
// The HUD component implements this and registers itself while it is enabled; until a scene has
// one, the operations that need it do nothing and the side colours are the defaults below.

#include "engine/audio/ClipList.h"
#include "engine/core/Types.h"

namespace engine {
class Object;
class Template;
class World;
namespace ui {
class Text;
}
} // namespace engine

namespace contracts {

inline const engine::Color kBlueColor{0.16078432f, 0.37254903f, 0.6039216f, 1.0f};   ///< Side 0 and every side but 1.
inline const engine::Color kRedColor{0.5294118f, 0.1882353f, 0.1882353f, 1.0f};      ///< Side 1.
inline const engine::Color kCoolTimeColorDefault{0.011764706f, 0.6392157f, 1.0f, 1.0f}; ///< Countdown text.
inline const engine::Color kCoolTimeColorPressing{1.0f, 0.0f, 0.0f, 1.0f};           ///< Countdown text below a minute.

/// `BattleHud::GameEnd` type of a battle that a side won or lost.
inline constexpr int kBattleEnd = 1;

class BattleHud {
public:
    virtual ~BattleHud();

    /// The registered HUD of the current world, or null.
    static BattleHud* current();

    virtual engine::Object*         MsgPool() const      = 0; ///< Parent of the capture notices, or null.
    virtual const engine::Template* MsgItem() const      = 0; ///< Template of one capture notice, or null.
    virtual engine::Object*         CoolDownUI() const   = 0; ///< Countdown panel, or null.
    virtual engine::ui::Text*       CoolDownText() const = 0; ///< Countdown text, or null.
    virtual engine::Color           CoolTimeColorDefault() const  = 0;
    virtual engine::Color           CoolTimeColorPressing() const = 0;
    virtual engine::Color           BlueColor() const = 0;
    virtual engine::Color           RedColor() const  = 0;
    /// Tank gun fire sounds; a tank's gun sound takes the first. None unless the HUD has them.
    virtual const engine::ClipList& TankFireSounds() const;
    /// Sounds of the player's tank being hit. None unless the HUD has them.
    virtual const engine::ClipList& TankHitSounds() const;
    /// Result of a training run: 1 passed, 2 failed.
    virtual void SetPlayTrainingStatus(int status) = 0;
    /// Ends the battle: `kBattleEnd` for battles, 2 for training.
    virtual void GameEnd(int type) = 0;

protected:
    /// Called by the HUD when it is enabled and disabled.
    void registerHud(engine::World& world);
    void unregisterHud();
};

/// The colour of a side: the HUD's red for side 1, its blue for every other value.
engine::Color sideColor(int side);

} // namespace contracts
