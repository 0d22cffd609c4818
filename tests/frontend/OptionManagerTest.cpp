// The input-type option lives in one object that survives scene loads; the next menu's object
// takes over its choice and replaces it, and every change reaches the tank controls.

#include "MenuFixture.h"

#include "frontend/Option_Manager_CS.h"

#include "armour/input/General_Settings_CS.h"

#include "engine/ui/Dropdown.h"

namespace {

using armour::General_Settings_CS;
using frontend::Option_Manager_CS;
using frontend_test::kFieldScene;
using frontend_test::kMenuScene;
using frontend_test::MenuFixture;

class OptionManager : public MenuFixture {};

TEST_F(OptionManager, ANewerInstanceTakesOverTheChoiceAndReplacesTheOlderOne) {
    loadMenu();
    Option_Manager_CS* first = Option_Manager_CS::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(General_Settings_CS::Input_Type, 1);
    auto* dropdown = widget<engine::ui::Dropdown>("Canvas/WarUI/InputDropdown");
    EXPECT_EQ(dropdown->value, 1) << "the drop-down shows the input type";

    dropdown->setValue(3);
    EXPECT_EQ(first->Input_Type, 3);
    EXPECT_EQ(General_Settings_CS::Input_Type, 3);

    // It survives the battle scene.
    world.scenes().loadScene(kFieldScene);
    frame();
    EXPECT_EQ(Option_Manager_CS::Instance(), first);
    EXPECT_EQ(world.findAll<Option_Manager_CS>().size(), 1u);
    General_Settings_CS::Input_Type = 0; // something else wrote it meanwhile

    // The next menu brings its own, which keeps the choice and removes the older object.
    world.scenes().loadScene(kMenuScene);
    Option_Manager_CS* second = Option_Manager_CS::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->Input_Type, 3);
    EXPECT_EQ(General_Settings_CS::Input_Type, 3);
    EXPECT_EQ(widget<engine::ui::Dropdown>("Canvas/WarUI/InputDropdown")->value, 3);
    frame();
    EXPECT_EQ(world.findAll<Option_Manager_CS>(true).size(), 1u);
    EXPECT_EQ(Option_Manager_CS::Instance(), second);
}

TEST_F(OptionManager, MovesToTheRootToSurviveSceneLoads) {
    engine::Object* holder = world.createObject("Options");
    holder->setActive(false); // so that the setting is in place before it wakes
    engine::Object* nested = world.createObject("InputChoice", &holder->transform());
    nested->addComponent<Option_Manager_CS>()->Input_Type = 2;
    holder->setActive(true);
    EXPECT_EQ(nested->transform().parent(), nullptr);
    world.scenes().loadScene(kFieldScene);
    frame();
    EXPECT_EQ(world.find("Options"), nullptr);
    ASSERT_NE(world.find("InputChoice"), nullptr);
    EXPECT_EQ(Option_Manager_CS::Instance()->object().name(), "InputChoice");
    EXPECT_EQ(General_Settings_CS::Input_Type, 2);
}

} // namespace
