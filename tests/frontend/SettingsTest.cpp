// Battle settings go to the store the moment a control changes, as the battle reads them, and
// the settings panel shows what is stored when it opens.

#include "MenuFixture.h"

#include "engine/store/ProcessStore.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Toggle.h"

namespace {

using frontend_test::MenuFixture;
using frontend_test::store;
using engine::ui::Dropdown;
using engine::ui::Toggle;

// Checks both directions between the settings panel and the store: a changed control must write
// its key at once, and opening the panel must show stored values without writing anything.
// Controls are found by path under Canvas/WarUI and are set directly or picked by finger. Reads
// from the store use -1 as the default, a value no control writes, so an absent key can be told
// from a stored 0. The last test changes the language while the panel is closed and looks at the
// options after it reopens.
class Settings : public MenuFixture {
protected:
    void openSettings() {
        loadMenu();
        tap("Canvas/MainUI/SettingsButton");
    }
};

TEST_F(Settings, EachControlWritesItsKeyTheMomentItChanges) {
    openSettings();
    struct Case {
        const char* control;
        int         value; ///< Drop-down index, or 0 / 1 for a toggle switched off / on.
        const char* key;
        int         stored;
    };
    // Toggles are stored inverted: switching ShadowToggle off writes GShadowHide = 1, and
    // switching it on writes 0. Rows that return a control to its starting value, such as
    // BotNumDropdown to 0, come after a row that moved it away, so each is a real change.
    const Case cases[] = {
        {"TeamDropdown", 1, "GTeam", 1},           {"BotNumDropdown", 4, "GBotNum", 4},
        {"AllBotNumDropdown", 5, "GAllBotNum", 5}, {"EasyDropdown", 2, "GEasy", 2},
        {"WeatherDropdown", 1, "GWeather", 1},     {"TimeDropdown", 1, "GTime", 1},
        {"BotNumDropdown", 0, "GBotNum", 0},
        {"ShadowToggle", 0, "GShadowHide", 1},     {"ShadowToggle", 1, "GShadowHide", 0},
        {"JetAIToggle", 0, "SetJetAI", 1},         {"HCAIToggle", 0, "SetHCAI", 1},
        {"APCAIToggle", 0, "SetAPCAI", 1},         {"BotAIToggle", 0, "SetBotAI", 1},
        {"BotAIToggle", 1, "SetBotAI", 0},
    };
    for (const Case& c : cases) {
        const std::string path = std::string("Canvas/WarUI/") + c.control;
        // The lookup gives null when the object has no Dropdown, which is how a row is recognised
        // as a toggle; the table needs no column for the kind of control.
        if (auto* dropdown = widget<Dropdown>(path)) dropdown->setValue(c.value);
        else widget<Toggle>(path)->setIsOn(c.value == 1);
        // Written at once, before any frame passes.
        EXPECT_EQ(store().getInt(c.key, -1), c.stored) << c.control << " = " << c.value;
        // Events pile up over the whole test, so only the last one belongs to this row.
        auto written = events("menu_setting");
        ASSERT_FALSE(written.empty());
        EXPECT_EQ(written.back()["key"], c.key) << c.control;
        EXPECT_EQ(written.back()["value"], c.stored) << c.control;
        frame();
    }
}

TEST_F(Settings, APickFromTheOpenListByFingerIsWritten) {
    openSettings();
    tap("Canvas/WarUI/TeamDropdown");
    auto* team = widget<Dropdown>("Canvas/WarUI/TeamDropdown");
    ASSERT_TRUE(team->isExpanded());
    // The list exists as its own object, so its path is asked from the open drop-down. Items count
    // from 0, hence "Item 1" for side 1.
    tap(engine::objectPathOf(team->list()).substr(1) + "/List/Item 1");
    EXPECT_EQ(team->value, 1);
    EXPECT_EQ(store().getInt("GTeam", -1), 1);
}

TEST_F(Settings, OpeningThePanelShowsTheStoredValuesWithoutWritingThem) {
    struct Case {
        const char* key;
        int         stored;  ///< -1: absent, the first launch (the battle then takes 5 soldiers, not index 0).
        const char* control;
        int         shown;   ///< Drop-down index, or 0 / 1 for a toggle off / on.
    };
    const Case firstLaunch[] = {
        {"GBotNum", -1, "BotNumDropdown", 0}, {"GTeam", -1, "TeamDropdown", 0},   {"GEasy", -1, "EasyDropdown", 0},
        {"GAllBotNum", -1, "AllBotNumDropdown", 0}, {"GShadowHide", -1, "ShadowToggle", 1},
        {"SetJetAI", -1, "JetAIToggle", 1},   {"SetBotAI", -1, "BotAIToggle", 1},
        {"GWeather", -1, "WeatherDropdown", 0}, {"GTime", -1, "TimeDropdown", 0},
    };
    // The keys that switch something off show inverted: SetJetAI = 1 gives a toggle that is off,
    // SetHCAI = 0 one that is on.
    const Case stored[] = {
        {"GBotNum", 3, "BotNumDropdown", 3},  {"GTeam", 1, "TeamDropdown", 1},   {"GEasy", 2, "EasyDropdown", 2},
        {"GAllBotNum", 5, "AllBotNumDropdown", 5}, {"GShadowHide", 1, "ShadowToggle", 0},
        {"SetJetAI", 1, "JetAIToggle", 0},    {"SetHCAI", 0, "HCAIToggle", 1},   {"SetAPCAI", 1, "APCAIToggle", 0},
        {"SetBotAI", 2, "BotAIToggle", 1},    // only 1 means off
        {"GWeather", 1, "WeatherDropdown", 1}, {"GTime", 1, "TimeDropdown", 1}, // rain at night, as the battle reads
    };
    // The tables differ in length, 9 and 11 rows, so they are copied into vectors to go through
    // one loop.
    for (const auto& table : {std::vector<Case>(std::begin(firstLaunch), std::end(firstLaunch)),
                              std::vector<Case>(std::begin(stored), std::end(stored))}) {
        // Clearing must come before the menu loads, or values from the previous table would show
        // up in this one.
        store().deleteAll();
        for (const Case& c : table)
            if (c.stored >= 0) store().setInt(c.key, c.stored);
        openSettings();
        for (const Case& c : table) {
            const std::string path = std::string("Canvas/WarUI/") + c.control;
            if (auto* dropdown = widget<Dropdown>(path)) EXPECT_EQ(dropdown->value, c.shown) << c.control << " from " << c.stored;
            else EXPECT_EQ(widget<Toggle>(path)->isOn, c.shown == 1) << c.control << " from " << c.stored;
            // One comparison covers both kinds of row: an absent key reads back as the default -1,
            // which is also what the row holds.
            EXPECT_EQ(store().getInt(c.key, -1), c.stored) << c.key << " was written by opening the panel";
        }
        // Catches a write that is put off until the next update instead of happening while the
        // panel opens.
        frame();
        for (const Case& c : table) EXPECT_EQ(store().getInt(c.key, -1), c.stored) << c.key << " was written a frame later";
    }
}

TEST_F(Settings, SideAndDifficultyOptionsAreLocalized) {
    openSettings();
    // The menu is not reloaded in this test, so these pointers stay good across the language
    // change.
    auto* team = widget<Dropdown>("Canvas/WarUI/TeamDropdown");
    auto* easy = widget<Dropdown>("Canvas/WarUI/EasyDropdown");
    EXPECT_EQ(team->options, (std::vector<std::string>{"United States", "Soviet Union"}));
    EXPECT_EQ(easy->options, (std::vector<std::string>{"Easy", "Normal", "Hard"}));
    tap("Canvas/WarUI/BackButton");
    // The language changes while the settings panel is hidden; its options must be up to date by
    // the time the tap has reopened it.
    menu()->OnChangeLanguage(1);
    tap("Canvas/MainUI/SettingsButton");
    EXPECT_EQ(team->options, (std::vector<std::string>{"美军", "苏军"}));
    EXPECT_EQ(easy->options, (std::vector<std::string>{"简单", "普通", "困难"}));
}

} // namespace
