#pragma once
// The main menu of scene 0: a main panel, a map panel and a battle-settings panel shown one at
// a time, then a loading panel while the chosen map loads. Every setting is written to the
// settings store the moment it changes; the battle reads the store when it wakes. The scene's
// objects and their paths are listed in docs/main_menu.md.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
class Dropdown;
class Image;
class Text;
class Toggle;
} // namespace engine::ui

namespace frontend {

class LocalizedText;

class MainMenu : public engine::Component {
    BOCAGE_COMPONENT(MainMenu)
public:
    engine::Ref<engine::Object> MainUI; ///< Main panel.
    engine::Ref<engine::Object> MapUI;  ///< Map panel: choose the battlefield.
    engine::Ref<engine::Object> WarUI;  ///< Battle-settings panel.
    engine::Ref<engine::Object> LoadUI; ///< Loading panel.
    engine::Ref<engine::ui::Text> LoadingText; ///< Loading status on the loading panel.

    engine::Ref<engine::ui::Dropdown> BotNumObj;    ///< Troop strength, "GBotNum".
    engine::Ref<engine::ui::Dropdown> AllBotNumObj; ///< Total strength, "GAllBotNum".
    engine::Ref<engine::ui::Dropdown> TeamObj;      ///< Side, "GTeam".
    engine::Ref<engine::ui::Dropdown> EasyObj;      ///< Difficulty, "GEasy".
    engine::Ref<engine::ui::Dropdown> WeatherObj;   ///< Weather, "GWeather".
    engine::Ref<engine::ui::Dropdown> TimeObj;      ///< Time of day, "GTime".
    engine::Ref<engine::ui::Toggle>   ShadowObj;    ///< Shadows on or off, "GShadowHide".
    engine::Ref<engine::ui::Toggle>   JetAITg;      ///< AI aircraft, "SetJetAI".
    engine::Ref<engine::ui::Toggle>   HCAITg;       ///< AI helicopters, "SetHCAI".
    engine::Ref<engine::ui::Toggle>   APCAITg;      ///< AI armoured carriers, "SetAPCAI".
    engine::Ref<engine::ui::Toggle>   BotAITg;      ///< AI infantry, "SetBotAI".
    engine::Ref<engine::ui::Dropdown> LanguageObj;  ///< Language picker, options in the order of the language tables.

    std::vector<engine::Ref<engine::Object>>   MapListSelected;     ///< One highlight per map, in map order.
    std::vector<engine::Ref<engine::ui::Text>> MapListSelectedName; ///< One name label per map, same order.
    int NowMap = 1; ///< The chosen map: the build index of the scene to load.

    // What the panels tell of the chosen map, one entry per map in map order.
    std::vector<engine::Ref<engine::ui::Image>> MapPictures; ///< Each map's picture on the map panel.
    std::vector<std::string>                    MapNoteIDs;  ///< Key of each map's note.
    std::vector<std::string>                    LoadHintIDs; ///< Key of each map's hint on the loading panel.
    engine::Ref<LocalizedText>     MapNote;     ///< The map panel's note on the chosen map.
    engine::Ref<engine::ui::Image> LoadPicture; ///< The loading panel's picture of the map being loaded.
    engine::Ref<LocalizedText>     LoadHint;    ///< The loading panel's hint for the map being loaded.

    engine::Ref<engine::ui::Text> showFtext; ///< The hidden label whose taps switch the frame-rate counter on.
    engine::Ref<engine::Object>   AlertUI;   ///< Alert panel shown when a map fails to load.
    engine::Ref<engine::ui::Text> AlertText; ///< The alert's message.

    bool Ld = false; ///< A load is in progress.
    int  aa = 0;     ///< Taps on the hidden label.

    void Awake() override;
    void Start() override;

    // Panels: exactly one of main, map and settings is shown.
    void OnShowMainUI();
    void OnShowMapUI();
    /// Restores the settings panel's controls from the store (InitVal), then shows it.
    void OnShowWarUI();
    /// Chooses map `m` (1-based) and shows its note; outside the map list it falls back to map 1
    /// and changes nothing shown.
    void OnMapSelect(int m);
    /// The play button: the loading panel with the chosen map's picture and hint, then the map
    /// loads. Ignored while a load runs.
    void OnShowLoadingUI();

    // Drop-down handlers: each writes the drop-down's new value under its key.
    void OnChangeBotNum(int value);
    void OnChangeAllBotNum(int value);
    void OnChangeTeam(int value);
    void OnChangeEasy(int value);
    void OnChangeWeather(int value);
    void OnChangeTime(int value);
    /// Switches the language of every localized text.
    void OnChangeLanguage(int value);

    // Toggle handlers: each stores 1 when the toggle is off and 0 when it is on.
    void OnShadowTg(bool on);
    void SetJetAI(bool on);
    void SetHCAI(bool on);
    void SetAPCAI(bool on);
    void SetBotAI(bool on);

    /// Shows the settings panel's drop-downs and shadow toggle as stored; labels from the text tables.
    void InitVal();
    /// Shows each AI toggle on unless its key holds 1.
    void InitAISet();
    /// The hidden label's tap handler: the 8th tap switches the frame-rate counter on.
    void ShowF();
    /// Hides the alert panel.
    void OnCloseAlert();

private:
    engine::Routine Loading();
    engine::Routine ShowFConfirmed();
    void showPanel(const engine::Ref<engine::Object>& panel);
    void showLoadFailure(const std::string& error);
    /// Shows map `m`'s (1-based) picture and hint on the loading panel.
    void showLoadingMap(int m);
    static void writeSetting(std::string_view key, int value);
};

} // namespace frontend
