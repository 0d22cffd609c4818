/*
 * Drives the menu from its handlers: panel buttons switch panels, and setting controls write
 * straight to the settings store. Opening the settings panel reads the store back into its
 * controls, without notifying, so that restoring a value does not count as a change. Play goes
 * through OnShowLoadingUI, which raises Ld and starts the Loading routine; that ends either in the
 * new scene or in showLoadFailure, which brings the main panel back. NowMap links map selection to
 * loading, both as a 1-based list position and as the scene index.
 */
#include "frontend/MainMenu.h"

#include "frontend/Localization.h"
#include "frontend/LocalizedText.h"

#include "contracts/StoreKeys.h"

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/store/ProcessStore.h"
#include "engine/text/TextService.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace frontend {

namespace keys = contracts::keys;

BOCAGE_REGISTER(MainMenu, engine::Component) {
    t.setting("MainUI", &MainMenu::MainUI);
    t.setting("MapUI", &MainMenu::MapUI);
    t.setting("WarUI", &MainMenu::WarUI);
    t.setting("LoadUI", &MainMenu::LoadUI);
    t.setting("LoadingText", &MainMenu::LoadingText);
    t.setting("BotNumObj", &MainMenu::BotNumObj);
    t.setting("AllBotNumObj", &MainMenu::AllBotNumObj);
    t.setting("TeamObj", &MainMenu::TeamObj);
    t.setting("EasyObj", &MainMenu::EasyObj);
    t.setting("WeatherObj", &MainMenu::WeatherObj);
    t.setting("TimeObj", &MainMenu::TimeObj);
    t.setting("ShadowObj", &MainMenu::ShadowObj);
    t.setting("JetAITg", &MainMenu::JetAITg);
    t.setting("HCAITg", &MainMenu::HCAITg);
    t.setting("APCAITg", &MainMenu::APCAITg);
    t.setting("BotAITg", &MainMenu::BotAITg);
    t.setting("LanguageObj", &MainMenu::LanguageObj);
    t.setting("MapListSelected", &MainMenu::MapListSelected);
    t.setting("MapListSelectedName", &MainMenu::MapListSelectedName);
    t.setting("NowMap", &MainMenu::NowMap);
    t.setting("MapPictures", &MainMenu::MapPictures);
    t.setting("MapNoteIDs", &MainMenu::MapNoteIDs);
    t.setting("LoadHintIDs", &MainMenu::LoadHintIDs);
    t.setting("MapNote", &MainMenu::MapNote);
    t.setting("LoadPicture", &MainMenu::LoadPicture);
    t.setting("LoadHint", &MainMenu::LoadHint);
    t.setting("showFtext", &MainMenu::showFtext);
    t.setting("AlertUI", &MainMenu::AlertUI);
    t.setting("AlertText", &MainMenu::AlertText);

    t.method("OnShowMainUI", &MainMenu::OnShowMainUI);
    t.method("OnShowMapUI", &MainMenu::OnShowMapUI);
    t.method("OnShowWarUI", &MainMenu::OnShowWarUI);
    t.method("OnMapSelect", &MainMenu::OnMapSelect);
    t.method("OnShowLoadingUI", &MainMenu::OnShowLoadingUI);
    t.method("OnChangeBotNum", &MainMenu::OnChangeBotNum);
    t.method("OnChangeAllBotNum", &MainMenu::OnChangeAllBotNum);
    t.method("OnChangeTeam", &MainMenu::OnChangeTeam);
    t.method("OnChangeEasy", &MainMenu::OnChangeEasy);
    t.method("OnChangeWeather", &MainMenu::OnChangeWeather);
    t.method("OnChangeTime", &MainMenu::OnChangeTime);
    t.method("OnChangeLanguage", &MainMenu::OnChangeLanguage);
    t.method("OnShadowTg", &MainMenu::OnShadowTg);
    t.method("SetJetAI", &MainMenu::SetJetAI);
    t.method("SetHCAI", &MainMenu::SetHCAI);
    t.method("SetAPCAI", &MainMenu::SetAPCAI);
    t.method("SetBotAI", &MainMenu::SetBotAI);
    t.method("InitVal", &MainMenu::InitVal);
    t.method("InitAISet", &MainMenu::InitAISet);
    t.method("ShowF", &MainMenu::ShowF);
    t.method("OnCloseAlert", &MainMenu::OnCloseAlert);
}

namespace {

// The menu's waits are in real seconds, so that it works whatever time scale a battle left behind.
constexpr int   kShowFTaps          = 8;     ///< Taps on the hidden label that switch the counter on.
constexpr float kShowFConfirmTime   = 1.0f;  ///< Real seconds the label stays green after the 8th tap.
constexpr float kLoadStartDelay     = 1.0f;  ///< Real seconds the loading panel shows before the load starts.
constexpr float kProgressCheckTime  = 0.5f;  ///< Real seconds between two looks at the load progress.
// Loading keeps waiting at exactly this value, since it compares with <=: 0.5 waits, 0.9 goes on.
constexpr float kReadyProgress      = 0.88f; ///< Progress past which the held load is ready to activate.
constexpr float kActivationDelay    = 1.0f;  ///< Real seconds "loading_success" shows before activation.
constexpr int   kFallbackMap        = 1;     ///< Map chosen when a choice is outside the map list.
constexpr int   kStoredOff          = 1;     ///< What the toggles store when off (on stores 0).

const engine::Color kChosenColor{0.0f, 1.0f, 0.0f, 1.0f};
const engine::Color kPlainColor{1.0f};

// An absent key reads as 0, which selects a drop-down's first option and shows a toggle as on.
int stored(std::string_view key) { return engine::store::instance().getInt(key, 0); }

// A reference that yields null is skipped, here and in the helpers below, so a missing widget does
// not stop the rest of the menu.
void setText(const engine::Ref<engine::ui::Text>& text, std::string value) {
    if (auto* t = text.get()) t->text = std::move(value);
}

void setActive(const engine::Ref<engine::Object>& o, bool active) {
    if (auto* object = o.get()) object->setActive(active);
}

/// Shows `value` on a drop-down without reporting it as the player's change.
void showValue(const engine::Ref<engine::ui::Dropdown>& dropdown, int value) {
    if (auto* d = dropdown.get()) d->setValueWithoutNotify(value);
}

/// Replaces the first option labels of a drop-down with the localized texts of `keys`.
void labelOptions(engine::ui::Dropdown& dropdown, std::initializer_list<std::string_view> keys) {
    // The list only grows: three options with two keys keep their third label, while one option
    // with two keys gains a second.
    if (dropdown.options.size() < keys.size()) dropdown.options.resize(keys.size());
    size_t i = 0;
    for (std::string_view key : keys) dropdown.options[i++] = GetText(key);
}

void showToggle(const engine::Ref<engine::ui::Toggle>& toggle, std::string_view key) {
    // Any stored value except 1 shows the toggle as on.
    if (auto* t = toggle.get()) t->setIsOnWithoutNotify(stored(key) != kStoredOff);
}

int storedForToggle(bool on) { return on ? 0 : kStoredOff; }

/// Entry `m` (1-based) of a per-map list, or null when the list is shorter.
template <typename T>
const T* forMap(const std::vector<T>& list, int m) {
    // Testing m >= 1 first keeps m - 1 from wrapping to a huge index when m is 0.
    return m >= 1 && m <= int(list.size()) ? &list[size_t(m - 1)] : nullptr;
}

void showKey(const engine::Ref<LocalizedText>& text, const std::string* key) {
    LocalizedText* t = text.get();
    // A null key, as forMap gives for a list that is too short, leaves the previous text in place.
    if (!t || !key) return;
    t->StringID = *key;
    // Refreshing at once puts the text up without waiting for the component's own LateUpdate,
    // which then finds nothing changed.
    t->Refresh();
}

} // namespace

void MainMenu::writeSetting(std::string_view key, int value) {
    engine::store::instance().setInt(key, value);
    engine::events::emit("menu_setting", {{"key", key}, {"value", value}});
}

void MainMenu::Awake() { engine::log::setEnabled(false); }

void MainMenu::Start() {
    Ld = false;
    // A battle left with the soldier fighting had the cursor captured; the menu is pointed at.
    world().system<engine::input::InputSystem>().setCursorLocked(false);
    // The zero has to be written, because FPS_Counter_CS shows itself when the key is absent. It
    // also means the hidden switch must be tapped again after each start of the menu.
    writeSetting(keys::kShowFps, 0);
    // The AI toggles are restored here, the other battle settings in InitVal each time their panel
    // opens.
    InitAISet();
    OnMapSelect(NowMap); // the chosen map's highlight shows from the start
    showValue(LanguageObj, languageIndex());
}

// --- Panels ---------------------------------------------------------------------------------

void MainMenu::showPanel(const engine::Ref<engine::Object>& panel) {
    // The panels are told apart by the address of the member, so the argument must be MainUI,
    // MapUI or WarUI itself; a copy of the reference would hide all three.
    for (const auto* p : {&MainUI, &MapUI, &WarUI}) setActive(*p, p == &panel);
}

void MainMenu::OnShowMainUI() { showPanel(MainUI); }
void MainMenu::OnShowMapUI() { showPanel(MapUI); }

void MainMenu::OnShowWarUI() {
    // Filling the controls on every opening also renews the option labels, which are plain strings
    // and do not follow a language switch by themselves.
    InitVal();
    showPanel(WarUI);
}

void MainMenu::OnMapSelect(int m) {
    if (m <= 0 || m > int(MapListSelected.size())) {
        NowMap = kFallbackMap;
        return;
    }
    NowMap = m;
    // Maps count from 1 and the lists from 0, so m = 2 lights index 1. The highlights and names
    // have separate loops because the lists may differ in length.
    for (size_t i = 0; i < MapListSelected.size(); ++i) setActive(MapListSelected[i], int(i) == m - 1);
    for (size_t i = 0; i < MapListSelectedName.size(); ++i)
        if (auto* name = MapListSelectedName[i].get()) name->color = int(i) == m - 1 ? kChosenColor : kPlainColor;
    showKey(MapNote, forMap(MapNoteIDs, m));
}

void MainMenu::showLoadingMap(int m) {
    showKey(LoadHint, forMap(LoadHintIDs, m));
    const auto*        picture = forMap(MapPictures, m);
    engine::ui::Image* shown   = LoadPicture.get();
    // The sprite is taken from the image on the map panel; if either image is missing, the loading
    // panel keeps the picture it had.
    if (picture && picture->get() && shown) shown->sprite = picture->get()->sprite;
}

// --- Settings -------------------------------------------------------------------------------

void MainMenu::OnChangeBotNum(int value) { writeSetting(keys::kBotNum, value); }
void MainMenu::OnChangeAllBotNum(int value) { writeSetting(keys::kAllBotNum, value); }
void MainMenu::OnChangeTeam(int value) { writeSetting(keys::kTeam, value); }
void MainMenu::OnChangeEasy(int value) { writeSetting(keys::kEasy, value); }
void MainMenu::OnChangeWeather(int value) { writeSetting(keys::kWeather, value); }
void MainMenu::OnChangeTime(int value) { writeSetting(keys::kTime, value); }

void MainMenu::OnChangeLanguage(int value) {
    // setLanguage stores the index itself, so only the event is sent here, and a rejected index
    // sends none.
    if (!setLanguage(value)) return;
    engine::events::emit("menu_setting", {{"key", engine::text::kLanguageIndexKey}, {"value", value}});
}

void MainMenu::OnShadowTg(bool on) { writeSetting(keys::kShadowHide, storedForToggle(on)); }
void MainMenu::SetJetAI(bool on) { writeSetting(keys::kJetAI, storedForToggle(on)); }
void MainMenu::SetHCAI(bool on) { writeSetting(keys::kHCAI, storedForToggle(on)); }
void MainMenu::SetAPCAI(bool on) { writeSetting(keys::kAPCAI, storedForToggle(on)); }
void MainMenu::SetBotAI(bool on) { writeSetting(keys::kBotAI, storedForToggle(on)); }

void MainMenu::InitVal() {
    showValue(BotNumObj, stored(keys::kBotNum));
    if (auto* team = TeamObj.get()) {
        // Labels go in before the value, so that the options exist when the stored index is
        // selected.
        labelOptions(*team, {"map_us", "map_ru"});
        team->setValueWithoutNotify(stored(keys::kTeam));
    }
    if (auto* easy = EasyObj.get()) {
        // A stored 2 selects the third label, easy_2.
        labelOptions(*easy, {"easy_0", "easy_1", "easy_2"});
        easy->setValueWithoutNotify(stored(keys::kEasy));
    }
    showValue(AllBotNumObj, stored(keys::kAllBotNum));
    showValue(WeatherObj, stored(keys::kWeather));
    showValue(TimeObj, stored(keys::kTime));
    // Shadows show as on only for a stored 0, whereas the AI toggles show as off only for a stored
    // 1.
    if (auto* shadow = ShadowObj.get()) shadow->setIsOnWithoutNotify(stored(keys::kShadowHide) == 0);
}

void MainMenu::InitAISet() {
    showToggle(JetAITg, keys::kJetAI);
    showToggle(HCAITg, keys::kHCAI);
    showToggle(APCAITg, keys::kAPCAI);
    showToggle(BotAITg, keys::kBotAI);
}

// --- Hidden frame-rate switch ---------------------------------------------------------------

void MainMenu::ShowF() {
    // Only the 8th tap passes. Later taps raise the count further and do nothing until
    // ShowFConfirmed sets it back to 0.
    if (++aa != kShowFTaps) return;
    writeSetting(keys::kShowFps, 1);
    if (auto* label = showFtext.get()) label->color = kChosenColor;
    startRoutine(ShowFConfirmed(), "ShowFConfirmed");
}

engine::Routine MainMenu::ShowFConfirmed() {
    co_await engine::WaitRealSeconds(kShowFConfirmTime);
    if (auto* label = showFtext.get()) label->color = kPlainColor;
    // From here a new run of eight taps is counted.
    aa = 0;
}

// --- Play and loading -----------------------------------------------------------------------

void MainMenu::OnShowLoadingUI() {
    if (Ld) return;
    Ld = true;
    // The alert of an earlier failed load may still be open, so it is hidden along with the three
    // panels.
    for (const auto* p : {&MainUI, &MapUI, &WarUI, &AlertUI}) setActive(*p, false);
    showLoadingMap(NowMap);
    setActive(LoadUI, true);
    engine::events::emit("menu_load", {{"scene", NowMap}});
    // The routine spreads the load over many frames; Ld, set above, keeps a second press from
    // starting another one.
    startRoutine(Loading(), "Loading");
}

engine::Routine MainMenu::Loading() {
    setText(LoadingText, GetText("loading"));
    co_await engine::WaitRealSeconds(kLoadStartDelay);
    std::shared_ptr<engine::SceneLoad> load = world().scenes().loadSceneAsync(NowMap);
    // Activation is held back so that the success text can be shown before the scenes change.
    load->allowSceneActivation              = false;
    while (!load->failed() && load->progress() <= kReadyProgress) co_await engine::WaitRealSeconds(kProgressCheckTime);
    // The loop above ends on readiness or on failure; a failure skips activation and goes straight
    // to the check at the end.
    if (!load->failed()) {
        setText(LoadingText, GetText("loading_success"));
        co_await engine::WaitRealSeconds(kActivationDelay);
        load->allowSceneActivation = true;
        Ld                         = false;
        // The new scene replaces this one at the end of the frame it is built in; a scene that
        // fails to build leaves this menu in place, and the player is told why.
        while (!load->isDone()) co_await engine::WaitNextFrame();
    }
    // This catches both a load that failed while it was held and a scene that failed after
    // activation was allowed.
    if (load->failed()) showLoadFailure(load->error());
}

void MainMenu::showLoadFailure(const std::string& error) {
    // Without this, a load that failed before activation would leave the play button ignored.
    Ld = false;
    engine::events::emit("menu_load_failed", {{"scene", NowMap}, {"error", error}});
    setActive(LoadUI, false);
    // showPanel handles only the three main panels, so the loading panel is hidden and the alert
    // shown separately.
    OnShowMainUI();
    // The heading is localized, while the error follows on its own line just as the load reported
    // it.
    setText(AlertText, GetText("load_failed") + "\n" + error);
    setActive(AlertUI, true);
}

void MainMenu::OnCloseAlert() { setActive(AlertUI, false); }

} // namespace frontend
