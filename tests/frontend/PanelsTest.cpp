// The menu's buttons, pressed by a scripted finger, show exactly one of the three panels, map
// choice follows the rules for indices inside and outside the map list, and the map panel and
// the loading panel tell of the chosen map.

#include "MenuFixture.h"

#include "frontend/Localization.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using frontend_test::MenuFixture;

// Taps the real menu's buttons and checks which panel, highlight, note, picture and hint result.
// The array holds the panels that exclude one another; the loading panel is not among them and is
// checked separately. The map choice rules are tested on a menu built in code with three entries,
// where OnMapSelect is called directly and can be given indices that no button offers.
const char* const kPanels[] = {"Canvas/MainUI", "Canvas/MapUI", "Canvas/WarUI"};

class Panels : public MenuFixture {
protected:
    void SetUp() override { loadMenu(); }

    ::testing::AssertionResult onlyShown(const std::string& panel) {
        // Fails for an extra panel as well as for a missing one, and names the first that is
        // wrong. A name that is not in kPanels would require all three to be hidden.
        for (const char* p : kPanels)
            if (shown(p) != (panel == p))
                return ::testing::AssertionFailure() << p << (shown(p) ? " is shown" : " is hidden") << ", expected only " << panel;
        return ::testing::AssertionSuccess();
    }
};

using MenuCursor = MenuFixture;

// Uses the plain fixture because the SetUp of Panels would already load the menu before the cursor
// is locked.
TEST_F(MenuCursor, TheMenuOpensWithTheCursorFreeToPointWhateverTheBattleLeftIt) {
    auto& input = world.system<engine::input::InputSystem>();
    input.setCursorLocked(true); // a battle left while the soldier fought
    loadMenu();
    EXPECT_FALSE(input.cursorLocked());
}

TEST_F(Panels, ButtonsSwitchBetweenExactlyOnePanel) {
    EXPECT_TRUE(onlyShown("Canvas/MainUI")) << "the menu opens on its main panel";
    struct Step {
        const char* button;
        const char* panel;
    };
    // The order matters: each button lies on the panel that the step before opened. MapButton
    // comes twice because the map panel has two ways out, back and settings.
    const Step steps[] = {
        {"Canvas/MainUI/MapButton", "Canvas/MapUI"},      {"Canvas/MapUI/BackButton", "Canvas/MainUI"},
        {"Canvas/MainUI/SettingsButton", "Canvas/WarUI"}, {"Canvas/WarUI/BackButton", "Canvas/MainUI"},
        {"Canvas/MainUI/MapButton", "Canvas/MapUI"},      {"Canvas/MapUI/SettingsButton", "Canvas/WarUI"},
    };
    for (const Step& s : steps) {
        tap(s.button);
        EXPECT_TRUE(onlyShown(s.panel)) << "after " << s.button;
    }
    EXPECT_FALSE(shown("Canvas/LoadUI"));
}

TEST_F(Panels, TappingTheMapEntryChoosesAndHighlightsIt) {
    auto* menu = this->menu();
    ASSERT_NE(menu, nullptr);
    // The map panel is still hidden, so shown() would be false here whatever the choice;
    // activeSelf reads the highlight's own flag. Once the panel is open, shown() can be used.
    EXPECT_TRUE(at("Canvas/MapUI/Map1/Selected")->activeSelf()) << "map 1 starts chosen";
    tap("Canvas/MainUI/MapButton");
    EXPECT_TRUE(shown("Canvas/MapUI/Map1/Selected"));

    // Take the highlight away by hand; the tap brings it back.
    at("Canvas/MapUI/Map1/Selected")->setActive(false);
    // Map 1 is already chosen, so the label colour and NowMap are also put out of step; otherwise
    // the checks after the tap would pass even if it did nothing.
    widget<engine::ui::Text>("Canvas/MapUI/Map1/Name")->color = engine::Color(1.0f);
    menu->NowMap = 0;
    tap("Canvas/MapUI/Map1");
    EXPECT_EQ(menu->NowMap, 1);
    EXPECT_TRUE(shown("Canvas/MapUI/Map1/Selected"));
    EXPECT_EQ(widget<engine::ui::Text>("Canvas/MapUI/Map1/Name")->color, engine::Color(0, 1, 0, 1));
}

TEST_F(Panels, EachMapShowsItsOwnNoteAndLoadsWithItsOwnPictureAndHint) {
    struct Case {
        const char* entry;
        const char* note;
        const char* hint;
    };
    const Case cases[] = {
        {"Map2", "map_village_note", "map_village_hint"},
        {"Map1", "map_farmland_note", "map_farmland_hint"},
    };
    for (const Case& c : cases) {
        // The case before ended with a map load under way, so each one begins with a fresh menu on
        // its main panel.
        loadMenu();
        tap("Canvas/MainUI/MapButton");
        tap(std::string("Canvas/MapUI/") + c.entry);
        // The expected text is looked up by key, so rewording a note does not break the test,
        // while showing another map's note does.
        EXPECT_EQ(widget<engine::ui::Text>("Canvas/MapUI/MapNote")->text, frontend::GetText(c.note)) << c.entry;
        tap("Canvas/MapUI/PlayButton");
        ASSERT_TRUE(shown("Canvas/LoadUI")) << c.entry;
        EXPECT_EQ(widget<engine::ui::Image>("Canvas/LoadUI/Picture")->sprite.id,
                  widget<engine::ui::Image>(std::string("Canvas/MapUI/") + c.entry + "/Picture")->sprite.id)
            << c.entry << ": the loading panel shows another map's picture";
        EXPECT_EQ(widget<engine::ui::Text>("Canvas/LoadUI/Hint")->text, frontend::GetText(c.hint)) << c.entry;
    }
}

/// A menu with three maps built in code, to see which highlight each choice leaves.
class MapChoice : public testing_support::WorldFixture {
protected:
    frontend::MainMenu* menu = spawn<frontend::MainMenu>("MainMenu");
    std::vector<engine::Object*>    highlights;
    std::vector<engine::ui::Text*>  names;

    void SetUp() override {
        for (int i = 1; i <= 3; ++i) {
            engine::Object* entry = world.createObject("Map" + std::to_string(i));
            highlights.push_back(world.createObject("Selected", &entry->transform()));
            names.push_back(world.createObject("Name", &entry->transform())->addComponent<engine::ui::Text>());
            // Both lists are filled in the same order, so position i in each belongs to map i + 1.
            menu->MapListSelected.push_back(highlights.back()->ref());
            menu->MapListSelectedName.push_back(names.back()->ref<engine::ui::Text>());
        }
    }
    /// 1-based index of the only highlight shown and the only green label, 0 for none, -1 for a mix.
    int highlighted() const {
        // A second hit turns the index into -1, and it stays there: highlights 1 and 3 both shown
        // give 1, then -1. A label that is neither green nor white, or a label and highlight that
        // disagree, also gives -1.
        int shownAt = 0, greenAt = 0;
        for (size_t i = 0; i < highlights.size(); ++i) {
            if (highlights[i]->activeSelf()) shownAt = shownAt ? -1 : int(i) + 1;
            if (names[i]->color == engine::Color(0, 1, 0, 1)) greenAt = greenAt ? -1 : int(i) + 1;
            else if (names[i]->color != engine::Color(1.0f)) return -1;
        }
        return shownAt == greenAt ? shownAt : -1;
    }
};

TEST_F(MapChoice, InsideTheListChoosesOutsideFallsBackToMapOneWithoutChangingTheHighlight) {
    struct Case {
        int m;
        int nowMap;
        int highlight;
    };
    // State carries over from row to row. After 3 is chosen, 0, 4 and -2 each set NowMap to 1 but
    // leave highlight 3, so the two differ until 1 is chosen properly. The last row, 9, then finds
    // both at 1.
    const Case cases[] = {
        {2, 2, 2}, {3, 3, 3}, {0, 1, 3}, {4, 1, 3}, {-2, 1, 3}, {1, 1, 1}, {9, 1, 1},
    };
    for (const Case& c : cases) {
        menu->OnMapSelect(c.m);
        EXPECT_EQ(menu->NowMap, c.nowMap) << "OnMapSelect(" << c.m << ")";
        EXPECT_EQ(highlighted(), c.highlight) << "OnMapSelect(" << c.m << ")";
    }
}

} // namespace
