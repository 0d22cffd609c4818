/*
 * Runs the battle HUD from scene start to the return to the menu. GameEnd shows the banner and
 * schedules GameIsFinish, which builds the results, fills the two lists when the widgets allow it,
 * reports the table as an event and then freezes time and audio. GoMain clears the store's battle
 * state, sets time running again and loads the menu, while the audio pause is lifted by Start. Two
 * flags, mEnding and mFinished, keep the ending from running twice on the same HUD.
 */
#include "touch/qx_TouchHelper.h"

#include "touch/ResultsTable.h"

#include "battle/capture/zt_FlagPointMode.h"
#include "battle/store/UserDataLib.h"
#include "contracts/StoreKeys.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"
#include "engine/store/ProcessStore.h"
#include "engine/text/TextService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>

namespace touch {

BOCAGE_REGISTER(qx_TouchHelper, engine::Component) {
    using C = qx_TouchHelper;
    t.setting("BlueColor", &C::blueColor).setting("RedColor", &C::redColor).setting("PlayColor", &C::PlayColor);
    t.setting("MsgPool", &C::msgPool).setting("MsgItem", &C::msgItem);
    t.setting("CoolDownUI", &C::coolDownUI).setting("CoolDownText", &C::coolDownText);
    t.setting("CoolTimeColorDefault", &C::coolTimeColorDefault).setting("CoolTimeColorPressing", &C::coolTimeColorPressing);
    t.setting("PlayTrainingStatus", &C::PlayTrainingStatus).setting("MapEf", &C::MapEf);
    t.setting("TankFireEfs", &C::TankFireEfs);
    t.setting("TankHitEfs", &C::TankHitEfs);
    t.setting("GameEndUI", &C::GameEndUI).setting("EndBattleText", &C::EndBattleText).setting("GameFinishUI", &C::GameFinishUI);
    t.setting("BlueListObj", &C::BlueListObj).setting("RedListObj", &C::RedListObj);
    t.setting("BlueList", &C::BlueList).setting("RedList", &C::RedList).setting("UserItemPanel", &C::UserItemPanel);
    t.setting("LeftWinUI", &C::LeftWinUI).setting("RightWinUI", &C::RightWinUI);
    t.setting("AllBuleUser", &C::AllBuleUser).setting("AllRedUser", &C::AllRedUser);
    // GameEnd schedules "GameIsFinish" by its name as a string, so a rename has to change both
    // places.
    t.method("GameEnd", &C::GameEnd).method("GameIsFinish", &C::GameIsFinish).method("GoMain", &C::GoMain);
}

namespace {

constexpr int         kPixelLights     = 12; ///< Lamps per surface the HUD asks for; the renderer caps it.
constexpr int         kAmbientSoundOff = 2;  ///< Stored "BgAudioEf" that silences the map's ambient sound.
constexpr int         kMenuScene       = 0;  ///< Build index of the main menu.
constexpr const char* kDriverImage     = "DriverImage";
constexpr const char* kWinningOpen     = "\u3010"; ///< Brackets around the winner label's text.
constexpr const char* kWinningClose    = "\u3011";
constexpr std::array<const char*, 2> kBattleObjects{"Game_Controller", "UserDataLib"}; ///< Dropped on the way to the menu.

void show(const engine::Ref<engine::Object>& o, bool visible) {
    if (engine::Object* object = o.get()) object->setActive(visible);
}

// A row template without this child, or with a child that has no text component, is skipped
// silently; the row's other texts are still filled.
void setText(engine::Object& row, const char* child, const std::string& value) {
    engine::Transform* found = row.transform().findDeep(child);
    auto*              text  = found ? found->object().getComponent<engine::ui::Text>() : nullptr;
    if (text) text->text = value;
}

// The label is switched on even for an empty `value`, which is how a draw shows both labels blank.
void showWinner(const engine::Ref<engine::Object>& label, const std::string& value) {
    engine::Object* o = label.get();
    if (!o) return;
    o->setActive(true);
    if (auto* text = o->getComponentInChildren<engine::ui::Text>(true)) text->text = value;
}

/// Game models whose battles end with the results table; training ends without one.
constexpr std::array<int, 2> kResultsModels{battle::kGameModelBattle, 3};

bool endsWithResults(int model) { return std::find(kResultsModels.begin(), kResultsModels.end(), model) != kResultsModels.end(); }

} // namespace

qx_TouchHelper* qx_TouchHelper::Instance() { return engine::lazyInstance<qx_TouchHelper>(); }

void qx_TouchHelper::Awake() {
    if (auto* look = world().findFirst<engine::render::RenderSettings>())
        look->pixelLightCount = std::min(kPixelLights, engine::render::kMaxPixelLights);
    // The search starts at the parent, so a canvas on the HUD's own object is not the one stored.
    // A HUD without a parent leaves m_Canvas empty.
    if (engine::Transform* parent = transform().parent())
        if (auto* canvas = parent->object().getComponentInParent<engine::ui::Canvas>(true)) m_Canvas = canvas->ref<engine::ui::Canvas>();
    // A missing key reads as 0, so the ambient sound keeps playing until the setting has been
    // stored as off.
    if (engine::store::instance().getInt(contracts::keys::kBgAudioEf, 0) == kAmbientSoundOff)
        if (engine::AudioSource* ambient = MapEf.get()) ambient->stop();
    warnOfMissingNoticeWidgets();
}

void qx_TouchHelper::warnOfMissingNoticeWidgets() const {
    // Only a battlefield with capture points has notices to show.
    if (!world().findFirst<battle::zt_FlagPointMode>(true)) return;
    std::string missing;
    if (!msgPool) missing = "pool (MsgPool)";
    // With both widgets unset the text becomes "pool (MsgPool) and template (MsgItem)"; with only
    // the second unset, the joining word is left out.
    if (!msgItem) missing += (missing.empty() ? "" : " and ") + std::string("template (MsgItem)");
    if (missing.empty()) return;
    engine::log::warning("qx_TouchHelper on '" + object().name() + "' has no capture-notice " + missing +
                         ": captures show no notice, and the point counts beside the score bar do not follow them");
}

void qx_TouchHelper::Start() {
    // The results screen of the previous battle left all audio paused.
    engine::AudioListener::setPaused(true);
    engine::AudioListener::setPaused(false);
    if (battle::UserDataLib* store = battle::UserDataLib::Instance()) store->InWater = false;
    if (engine::Object* glass = world().find(kDriverImage)) {
        // The reference is taken before the overlay is switched off, so it can be shown later
        // without another search by name.
        TankGlass = glass->ref();
        glass->setActive(false);
    }
}

void qx_TouchHelper::OnEnable() { registerHud(world()); }
void qx_TouchHelper::OnDisable() { unregisterHud(); }

void qx_TouchHelper::GameEnd(int type) {
    battle::UserDataLib* store = battle::UserDataLib::Instance();
    // Once per battle, whichever path asks first (score bar, elimination check, training):
    // the HUD keeps its own mark, as the store's flag is cleared by the menu and GoMain.
    if (mEnding || mFinished || (store && store->GameIsEnd)) return;
    mEnding = true;
    if (store) store->GameIsEnd = true;
    show(GameEndUI, true);
    show(EndBattleText, true);
    engine::events::emit("end", {{"endType", type}});
    invoke("GameIsFinish", kResultsDelay);
}

void qx_TouchHelper::GameIsFinish() {
    if (mFinished) return;
    // Setting mEnding as well matters when this runs without GameEnd before it: a later GameEnd is
    // then refused. If a scheduled call is still due after a direct one, the check above drops it.
    mFinished = mEnding = true;
    show(GameEndUI, false);
    const battle::UserDataLib* store = battle::UserDataLib::Instance();
    if (store && endsWithResults(store->GameModel)) {
        if (const auto results = currentResults(world())) {
            // Missing widgets or an empty score list only keep the table off the screen; the event
            // below still carries the results.
            if (resultsWidgetsSet() && !store->AllScore.empty()) showResults(*results);
            engine::events::emit("results", resultsJson(*results));
        }
    }
    // Time stops for every game model, also when no table was shown, and stays stopped until
    // GoMain sets the scale back to 1.
    world().time().timeScale = 0.0f;
    engine::AudioListener::setPaused(true);
}

// showResults and fillList dereference BlueList, RedList and UserItemPanel without a check of
// their own, so this test has to pass before they are called.
bool qx_TouchHelper::resultsWidgetsSet() const {
    return GameFinishUI && BlueListObj && RedListObj && BlueList && RedList && UserItemPanel && LeftWinUI && RightWinUI;
}

void qx_TouchHelper::showResults(const Results& results) {
    show(GameFinishUI, true);
    show(BlueListObj, true);
    show(RedListObj, true);
    fillList(*BlueList.get(), results, 0, BlueTmp);
    fillList(*RedList.get(), results, 1, RedTmp);
    const std::string winning = kWinningOpen + engine::text::service().text("winning") + kWinningClose;
    if (results.winner == 0) showWinner(LeftWinUI, winning);
    else if (results.winner == 1) showWinner(RightWinUI, winning);
    else {
        showWinner(LeftWinUI, "");
        showWinner(RightWinUI, "");
    }
}

// Copies one side's rows into `shown` and creates a panel for each, keeping the order of
// `results.rows`. For rows of sides 0, 0 and 1, a call with side 1 skips two and creates one
// panel. Only `shown` is cleared: panels already under `list` stay, so a second call would add the
// rows again. The mFinished check in GameIsFinish prevents that.
void qx_TouchHelper::fillList(engine::Object& list, const Results& results, int side, std::vector<contracts::TeamScore>& shown) {
    shown.clear();
    for (const ResultRow& row : results.rows) {
        if (row.side != side) continue;
        // The values are given by position, so a change to the field order of TeamScore must be
        // followed here.
        shown.push_back(contracts::TeamScore{row.name, row.kills, row.deaths, side});
        engine::Object* panel = world().instantiate(*UserItemPanel.target, &list.transform());
        setText(*panel, "UserNameText", row.name);
        setText(*panel, "UserKillText", std::to_string(row.kills));
        setText(*panel, "UserDieText", std::to_string(row.deaths));
        if (!row.isPlayer) continue;
        // The name text is looked up again because setText returns nothing; a template without it
        // just leaves the player's row unstyled.
        engine::Transform* nameObject = panel->transform().findDeep("UserNameText");
        if (auto* name = nameObject ? nameObject->object().getComponent<engine::ui::Text>() : nullptr) {
            name->fontStyle = engine::ui::FontStyle::Bold;
            name->color     = PlayColor;
        }
    }
}

// The store is emptied first, while it still exists, as its object may be among those destroyed
// below. mEnding and mFinished are left set, so this HUD refuses another GameEnd even though the
// store's flag is cleared.
void qx_TouchHelper::GoMain() {
    if (battle::UserDataLib* store = battle::UserDataLib::Instance()) {
        store->AllScore.clear();
        store->GameIsEnd = false;
    }
    for (const char* name : kBattleObjects)
        if (engine::Object* o = world().find(name)) world().destroy(*o);
    world().time().timeScale = 1.0f;
    const auto load = world().scenes().loadSceneAsync(kMenuScene);
    // Only a failure already known when the call returns is logged. By then the battle objects
    // have been handed over for destruction and time is running, so the battle does not resume.
    if (load->failed()) engine::log::error("the main menu could not be loaded: " + load->error());
}

} // namespace touch
