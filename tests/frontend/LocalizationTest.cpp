// Localized texts over the real language tables: widgets show the text of their key and follow
// a language change, code looks texts up by key, and a stored language index that names no
// language falls back to the first one.

#include "MenuFixture.h"

#include "frontend/Localization.h"
#include "frontend/LocalizedDropdown.h"
#include "frontend/LocalizedText.h"

#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"

namespace {

using frontend::GetText;
using frontend::LocalizedDropdown;
using frontend::LocalizedText;
using frontend_test::MenuFixture;
using frontend_test::store;
using engine::ui::Dropdown;
using engine::ui::Text;

// Puts keys on bare widgets, runs a frame so the localized components can write their texts, then
// compares the result with literal texts in English and Chinese. The constructor empties the
// process-wide settings store, so no language index left by an earlier test carries over. The
// language changes either through setLanguage or through a raw write of LanguageIndex, and both
// must show after the next frame. The last test takes the same route through the real menu, with a
// finger on the language picker.
class Localization : public testing_support::WorldFixture {
protected:
    Localization() { store().deleteAll(); }
    Text* label(const std::string& key) {
        engine::Object* o = world.createObject("Label");
        auto*           t = o->addComponent<Text>();
        o->addComponent<LocalizedText>()->StringID = key;
        return t;
    }
};

TEST_F(Localization, TextsFollowTheChosenLanguage) {
    Text* loading = label("loading");
    Text* missing = label("no_such_key");
    frame();
    struct Step {
        const char*           what;
        std::function<void()> change;
        const char*           loading;
    };
    // The steps share one world and one store, so each starts from what the step before left. The
    // refused setLanguage(2) must keep the Chinese of step two, and the direct write of 1 follows
    // a fallback to English, so its effect can be seen.
    const Step steps[] = {
        {"first launch: the first language", [] {}, "Loading..."},
        {"the player picks Chinese", [] { frontend::setLanguage(1); }, "加载中..."},
        {"an index beyond the tables is refused", [] { EXPECT_FALSE(frontend::setLanguage(2)); }, "加载中..."},
        {"a stored index beyond the tables falls back", [] { store().setInt("LanguageIndex", 7); }, "Loading..."},
        {"a negative stored index falls back", [] { store().setInt("LanguageIndex", -1); }, "Loading..."},
        {"the stored index written directly", [] { store().setInt("LanguageIndex", 1); }, "加载中..."},
    };
    for (const Step& s : steps) {
        s.change();
        frame();
        EXPECT_EQ(loading->text, s.loading) << s.what;
        EXPECT_EQ(GetText("loading"), s.loading) << s.what << ": the lookup for code forgets the old language";
        // A key found in no table gives a fixed prefix plus the key itself, the same in both
        // languages, so the gap can be read on screen.
        EXPECT_EQ(missing->text, "No Defined: no_such_key") << s.what;
    }
}

TEST_F(Localization, ANewKeyShowsItsText) {
    Text* text = label("easy_0");
    frame();
    EXPECT_EQ(text->text, "Easy");
    // The language stays the same here, so a component that refreshed only on a language change
    // would keep showing "Easy".
    text->object().getComponent<LocalizedText>()->StringID = "easy_2";
    frame();
    EXPECT_EQ(text->text, "Hard");
}

TEST_F(Localization, WithoutAKeyTheWidgetKeepsItsOwnText) {
    Text* code = label("");
    code->text = "B"; // a capture point's letter on the spawn map
    frame();
    // A language change relabels the widgets that have a key, so it is the moment when a widget
    // without one could lose its own text.
    frontend::setLanguage(1);
    frame();
    EXPECT_EQ(code->text, "B");
    code->object().getComponent<LocalizedText>()->StringID = "easy_0";
    frame();
    EXPECT_EQ(code->text, "简单") << "an instance that gives the key gets the text";
}

TEST_F(Localization, DropDownOptionsFollowTheLanguageAndKeepTheChoice) {
    engine::Object* o        = world.createObject("Weather");
    auto*           dropdown = o->addComponent<Dropdown>();
    dropdown->options        = {"?", "?"};
    // Index 1 differs from the first entry, so a refresh that reset the choice while replacing the
    // options would be caught.
    dropdown->value          = 1;
    auto* localized          = o->addComponent<LocalizedDropdown>();
    frame();
    EXPECT_EQ(dropdown->options, (std::vector<std::string>{"?", "?"})) << "no keys: the options stay";
    localized->StringIDs = {"weather_0", "weather_1"};
    frame();
    EXPECT_EQ(dropdown->options, (std::vector<std::string>{"Clear", "Rain"}));
    frontend::setLanguage(1);
    frame();
    EXPECT_EQ(dropdown->options, (std::vector<std::string>{"晴天", "雨天"}));
    EXPECT_EQ(dropdown->value, 1);
}

class MenuLanguage : public MenuFixture {};

TEST_F(MenuLanguage, PickingChineseInTheMenuRelabelsItAndIsKept) {
    loadMenu();
    auto* play = widget<Text>("Canvas/MainUI/PlayButton/Label");
    EXPECT_EQ(play->text, "Play");
    tap("Canvas/MainUI/LanguageDropdown");
    auto* language = widget<Dropdown>("Canvas/MainUI/LanguageDropdown");
    ASSERT_TRUE(language->isExpanded());
    // Dropping the first character of the object path gives the root-relative form that tap takes.
    // Items count from 0, so "Item 1" is the second language, and the value expected next is 1.
    tap(engine::objectPathOf(language->list()).substr(1) + "/List/Item 1");
    EXPECT_EQ(language->value, 1);
    frame();
    EXPECT_EQ(play->text, "开始战斗");
    EXPECT_EQ(store().getInt("LanguageIndex", -1), 1);
    ASSERT_FALSE(events("menu_setting").empty());
    EXPECT_EQ(events("menu_setting").back()["key"], "LanguageIndex");

    // The next visit opens in Chinese, with the picker showing it.
    loadMenu();
    // The menu was loaded again, so the widgets are looked up anew instead of through the pointers
    // taken before.
    EXPECT_EQ(widget<Text>("Canvas/MainUI/PlayButton/Label")->text, "开始战斗");
    EXPECT_EQ(widget<Dropdown>("Canvas/MainUI/LanguageDropdown")->value, 1);
}

} // namespace
