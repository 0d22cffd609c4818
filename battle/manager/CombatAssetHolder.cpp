/*
 * Sets up the battle manager and serves its shared sounds, icons and cameras. Awake copies the
 * stored settings into fields, applies the collision layer rules, shows the default camera and
 * starts the feeds. Start then fills the pool of impact sound players and launches AiCheck, which
 * once a second matches the default camera to the number of listening cameras and refreshes both
 * target lists. The remaining methods are lookups that answer with a fallback or null, or do
 * nothing, when an asset is absent.
 */
#include "battle/manager/CombatAssetHolder.h"

#include "battle/manager/DefaultCamera.h"
#include "battle/manager/IconTables.h"
#include "battle/spawn/SpawnItem.h"
#include "battle/spawn/WItem.h"
#include "battle/store/BattleSettings.h"
#include "contracts/NamePool.h"
#include "contracts/StoreKeys.h"

#include "soldier/PlayerController.h"

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/store/ProcessStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace battle {

namespace {

/// Capture zones and fallen soldiers (both on the ignored layer) pass through a living soldier's
/// hit volumes and his sight and morale triggers: a zone counts a soldier by his body box and
/// spotting sphere alone, and no trigger or contact work is spent on the rest. The player's melee
/// trigger meets only the soldiers' morale triggers and the trigger zones (tank doors among them),
/// and the morale triggers meet nothing else, so that neither brings other pairs to the contact work.
std::vector<engine::LayerRule> battleLayerRules() {
    std::vector<engine::LayerRule> rules = {{engine::layer::kIgnored, engine::layer::kSoldierHit, true},
                                            {engine::layer::kIgnored, engine::layer::kFieldOfView, true},
                                            {engine::layer::kIgnored, engine::layer::kMorale, true}};
    for (int other = 0; other < engine::layer::kCount; ++other) {
        // Morale is left out because melee must still meet it, and the ignored layer because the
        // trigger zones are there.
        if (other != engine::layer::kMorale && other != engine::layer::kIgnored)
            rules.push_back({engine::layer::kPlayerMelee, other, true});
        // Morale is paired with itself here too, so morale triggers do not meet one another. The
        // ignored layer comes up a second time after the list above, with the same value.
        if (other != engine::layer::kPlayerMelee) rules.push_back({engine::layer::kMorale, other, true});
    }
    return rules;
}

} // namespace

BOCAGE_REGISTER(CombatAssetHolder, contracts::BattleManager) {
    using C = CombatAssetHolder;
    // Kill feed and badges (CombatAssetHolderFeed.cpp).
    t.setting("MsgToolObj", &C::MsgToolObj).setting("MsgNode", &C::MsgNode).setting("msgInitV", &C::msgInitV);
    t.setting("MyKObj", &C::MyKObj).setting("MyKNode", &C::MyKNode).setting("nameConfig", &C::nameConfig);
    t.method("MyKEf", &C::MyKEf).method("DelName", &C::DelName).method("GetUserName", &C::GetUserName);
    t.setting("PCtrUI", &C::PCtrUI).setting("JoyUI", &C::JoyUI).setting("PCtrTankUI", &C::PCtrTankUI);
    t.setting("PCtrJetUI", &C::PCtrJetUI).setting("PSUI", &C::PSUI).setting("PCbtn", &C::PCbtn).setting("PEbtn", &C::PEbtn);
    t.setting("MapInfoUI", &C::MapInfoUI).setting("PlayerInventoryUI", &C::PlayerInventoryUI);
    t.setting("HPBar", &C::HPBar).setting("HPBarBG", &C::HPBarBG).setting("HPBarIcon", &C::HPBarIcon);
    t.setting("PIcon", &C::PIcon).setting("PTankIcon", &C::PTankIcon).setting("PJetIcon", &C::PJetIcon);
    t.setting("MainWp", &C::MainWp).setting("GuestWp", &C::GuestWp).setting("Br1", &C::Br1).setting("Br2", &C::Br2);
    t.setting("ExtSolt", &C::ExtSolt).setting("TankHitEf", &C::TankHitEf).setting("DgUI", &C::DgUI);
    t.setting("S_Sensitivity", &C::S_Sensitivity).setting("S_T_Sensitivity", &C::S_T_Sensitivity);
    t.setting("FPSUIOBJ", &C::FPSUIOBJ).setting("FPSUINode", &C::FPSUINode);
    t.setting("TkHitV", &C::TkHitV).setting("TkHitVDef", &C::TkHitVDef).setting("PlayerTkObj", &C::PlayerTkObj);

    t.setting("SpottingMask", &C::SpottingMask).setting("ShootingMask", &C::ShootingMask);
    t.setting("TerrainMask", &C::TerrainMask).setting("MoraleMask", &C::MoraleMask);
    t.setting("HearingSpottingMask", &C::HearingSpottingMask);
    t.setting("defCam", &C::defCam).setting("bloodEf", &C::bloodEf).setting("hitEf", &C::hitEf);
    t.setting("HitDefault", &C::HitDefault).setting("HitMetal", &C::HitMetal).setting("LogShots", &C::LogShots);
    t.setting("hitBulletEfs", &C::hitBulletEfs).setting("hitCDEfs", &C::hitCDEfs);
    t.setting("DeathSounds", &C::DeathSounds).setting("DgSounds", &C::DgSounds);
    t.setting("cdSay_us", &C::cdSay_us).setting("cdSay_jp", &C::cdSay_jp);
    t.setting("T0_Gun", &C::T0_Gun).setting("T1_Gun", &C::T1_Gun).setting("TreeDown", &C::TreeDown);
    t.setting("Squad", &C::Squad).setting("ArtilleryExplosions", &C::ArtilleryExplosions);
    t.setting("ArtilleryExplosionSounds", &C::ArtilleryExplosionSounds);
    t.setting("ArtilleryIncomingSounds", &C::ArtilleryIncomingSounds);
    t.setting("ArtilleryIncomingAudioSource", &C::ArtilleryIncomingAudioSource);
    t.setting("ArtilleryOrigin", &C::ArtilleryOrigin).setting("BombExplosions", &C::BombExplosions);
    t.setting("AIJetGunHitADObj", &C::AIJetGunHitADObj).setting("AIJetHitEf", &C::AIJetHitEf);
    t.setting("extSpr", &C::extSpr).setting("wpIcons", &C::wpIcons).setting("extIcons", &C::extIcons);
    t.setting("DefTM", &C::DefTM);

    t.method("OnPS", &C::OnPS).method("OnMainMenu", &C::OnMainMenu).method("OnSetS", &C::OnSetS);
    t.method("OnPlayerDeploy", &C::OnPlayerDeploy);
    t.method("OnWpSelOk", &C::OnWpSelOk).method("PDV", &C::PDV).method("OnSk", &C::OnSk);
    t.method("OnChangeWp", &C::OnChangeWp).method("ShowPC", &C::ShowPC).method("ShowPE", &C::ShowPE);
    t.method("ShowMyDieUI", &C::ShowMyDieUI).method("OnRespawn", &C::OnRespawn);
    t.method("OnSetChangeSuccess", &C::OnSetChangeSuccess).method("InitExt", &C::InitExt);
    t.method("TankHit", &C::TankHit).method("ShowDgUI", &C::ShowDgUI);
    t.method("hitEfShow", &C::hitEfShow).method("hitCDEfShow", &C::hitCDEfShow);
}

namespace {

constexpr float kAiCheckInterval = 1.0f; ///< Seconds between two camera checks and target refreshes.

// The sign is tested before the cast, as -1 would become a huge size_t. With 5 icons, index 4 is
// the last one used, and 5 or -1 gives the fallback. An entry in range is returned even when its
// asset is empty, so the result can be null.
std::shared_ptr<engine::ui::Sprite> iconAt(const CombatAssetHolder::Sprites& icons, int index,
                                           const engine::AssetRef<engine::ui::Sprite>& fallback) {
    return index >= 0 && size_t(index) < icons.size() ? icons[size_t(index)].asset : fallback.asset;
}

} // namespace

CombatAssetHolder* CombatAssetHolder::Instance() { return engine::lazyInstance<CombatAssetHolder>(); }

void CombatAssetHolder::Awake() {
    engine::log::setEnabled(false);
    // The settings are read once, so a later change in the store does not reach these fields by
    // itself.
    const BattleSettings s = readBattleSettings(engine::store::instance());
    PlayerRelationship     = s.PlayerRelationship;
    AllBot                 = s.AllBot;
    tmpBotNum              = s.tmpBotNum;
    BotNum                 = s.BotNum;
    GameEasy               = s.GameEasy;
    ShakeMultiplier        = s.ShakeMultiplier;
    world().system<engine::PhysicsSystem>().applyLayerRules(battleLayerRules());
    // The store can only switch shot logging on: a missing or zero key keeps the value the
    // component was set up with.
    if (engine::store::instance().getInt(contracts::keys::kLogShots, 0) != 0) LogShots = true;
    engine::events::emit("battle_settings", {{"PlayerRelationship", PlayerRelationship},
                                             {"AllBot", AllBot},
                                             {"tmpBotNum", tmpBotNum},
                                             {"BotNum", BotNum}});
    SetDefCam(1, 0);
    StartFeeds();
}

void CombatAssetHolder::Start() {
    // With no template the pool stays empty and getAD answers null on each call.
    if (const engine::Template* player = AIJetGunHitADObj.target) {
        for (int i = 0; i < kAircraftImpactSounds; ++i) {
            engine::Object* o = world().instantiate(*player, &transform());
            // The search covers children and inactive objects; a copy without the component is
            // created but never enters the pool.
            if (auto* lib = o->getComponentInChildren<AudioSourceLib>(true)) AIJetAD.push_back(lib->ref<AudioSourceLib>());
        }
    }
    InitS();
    // Started last, so the first check comes a full interval after the pool is filled and InitS
    // has run.
    startRoutine(AiCheck(), "AiCheck");
}

engine::Routine CombatAssetHolder::AiCheck() {
    for (;;) {
        // Waiting at the top of the loop gives the battle's own cameras a second to appear before
        // they are first counted.
        co_await engine::WaitSeconds(kAiCheckInterval);
        // Counted over every listener: with one listener on a live player camera the default
        // camera must stay as it is, not flip on and off each second.
        const int cameras = listeningCameraCount(world());
        // Two or more listeners hide the default camera and none brings it back. Exactly one
        // changes nothing, whether that one is the default camera or the player's.
        if (cameras > 1) startRoutine(ShowDefaultCameraAtEndOfFrame(false), "DefaultCamera");
        else if (cameras == 0) startRoutine(ShowDefaultCameraAtEndOfFrame(true), "DefaultCamera");
        // Each list is refreshed with the tag opposite to its own name: us_target gets "RU" and
        // ru_target gets "US".
        us_target.refresh(world(), "RU");
        ru_target.refresh(world(), "US");
    }
}

engine::Routine CombatAssetHolder::ShowDefaultCameraAtEndOfFrame(bool show) {
    // The switch waits until the frame is over, so cameras do not change while other components
    // are still working in it.
    co_await engine::WaitEndOfFrame{};
    // Looked up only after the wait, because the camera may have been destroyed in the meantime.
    engine::render::Camera* camera = defCam.get();
    if (!camera) co_return;
    // The whole hierarchy is switched from its root, so everything that sits with the camera goes
    // on and off with it.
    engine::Object& root = camera->transform().root().object();
    if (root.activeSelf() != show) root.setActive(show);
}

// Unlike the routine above, this acts at once, on the same root object. Without a default camera
// it does nothing.
void CombatAssetHolder::SetDefCam(int show, int tp) {
    if (engine::render::Camera* camera = defCam.get()) applyDefaultCamera(camera->transform().root().object(), show, tp);
}

void CombatAssetHolder::playOn(const Clips& clips) {
    engine::AudioSource* source = hitEf.get();
    // The clip and the source are both tested, so a missing one means silence. One-shots overlap,
    // so a quick second hit does not cut off the first.
    if (auto clip = engine::randomClip(clips); clip && source) source->playOneShot(clip);
}

void CombatAssetHolder::hitEfShow() { playOn(hitBulletEfs); }
void CombatAssetHolder::hitCDEfShow() { playOn(hitCDEfs); }
std::shared_ptr<engine::AudioClip> CombatAssetHolder::GetDeathSound() const { return engine::randomClip(DeathSounds); }
std::shared_ptr<engine::AudioClip> CombatAssetHolder::GetDgSound() const { return engine::randomClip(DgSounds); }

// Hands out the first free player and marks it taken before returning, so two calls in the same
// frame get different ones. The caller has to follow with PlayerEF, which frees the player 0.2 s
// after its clip, or at once when there is nothing to play; otherwise it stays taken. Null means
// that all are busy or gone, and the caller must be ready for it.
AudioSourceLib* CombatAssetHolder::getAD() {
    for (const auto& entry : AIJetAD) {
        AudioSourceLib* lib = entry.get();
        // An entry whose object was destroyed resolves to null and is skipped rather than removed.
        if (lib && !lib->isUse) {
            lib->isUse = true;
            return lib;
        }
    }
    return nullptr;
}

// extIconIndex turns the key into a position in extIcons, so the order of that list must match the
// index table. FeedKill stores the result in its record, and the feed later finds the same pointer
// in DefTM or extIcons to recover the asset's id.
std::shared_ptr<engine::ui::Sprite> CombatAssetHolder::GetExtIcon(const std::string& key) const {
    return iconAt(extIcons, extIconIndex(key), DefTM);
}

// Works like GetExtIcon with the weapon table: reordering wpIcons without weaponIconIndex would
// show wrong icons, not the default one.
std::shared_ptr<engine::ui::Sprite> CombatAssetHolder::GetWpIcon(const std::string& name) const {
    return iconAt(wpIcons, weaponIconIndex(name), DefTM);
}

} // namespace battle
