// Widgets written in a scene file: their settings read by name, and event bindings that call
// game methods by name on other objects.

#include "UiFixture.h"

#include "engine/core/LoadContext.h"
#include "engine/core/Log.h"
#include "engine/core/MessageArgCast.h"
#include "engine/core/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

using engine::Object;
using nlohmann::json;

namespace ui_test {

/// A game component that widgets call.
class Gun : public engine::Component {
    BOCAGE_COMPONENT(Gun)
public:
    // Each method leaves its trace in a field of its own, so a test can tell which one ran and
    // with what value.
    int         shots = 0;
    std::string round;
    float       elevation = 0;
    void Fire() { ++shots; }
    void Load(std::string r) { round = std::move(r); }
    void Elevate(float degrees) { elevation = degrees; }
};

// The strings given here are the names that scene files and bindings use. A method left out cannot
// be called by name, as "Gun has no method 'Reload'" shows below. The parameter type sets what a
// binding has to deliver: nothing for Fire, text for Load, a number for Elevate.
BOCAGE_REGISTER(Gun, engine::Component) {
    t.method("Fire", &Gun::Fire);
    t.method("Load", &Gun::Load);
    t.method("Elevate", &Gun::Elevate);
}

} // namespace ui_test

namespace {

using ui_test::Gun;

// Adds a scene file on disk to the UI fixture, for tests that go through the loader instead of
// building objects in code.
class Bindings : public ui_test::UiFixture {
protected:
    std::string writeScene(const json& objects) {
        // The process ID keeps test processes running in parallel apart. Within one process each
        // call overwrites the same file, so a scene has to be loaded before the next one is
        // written.
        mPath = (std::filesystem::temp_directory_path() / ("bocage_ui_scene_" + std::to_string(::getpid()) + ".json")).string();
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete when the caller gets its path.
        std::ofstream(mPath) << json{{"name", "hud"}, {"objects", objects}}.dump(2);
        return mPath;
    }
    // A test that wrote no scene leaves mPath empty; remove() then finds no file and returns
    // false.
    ~Bindings() override { std::filesystem::remove(mPath); }

    // A complete scene with a gun and a canvas holding one labelled button. The arguments are
    // merged into the Button and Text components, so a test states only the settings it is about.
    static json hud(const json& buttonSettings, const json& textSettings = json::object()) {
        json button = {{"type", "Button"}};
        // An argument written as {} arrives as a null value and not as an empty object, and
        // update() throws on null, hence the check. Keys that are already present are overwritten.
        if (buttonSettings.is_object()) button.update(buttonSettings);
        json text = {{"type", "Text"}, {"text", "Fire"}};
        if (textSettings.is_object()) text.update(textSettings);
        // Spelled json::array because nested braces are ambiguous: a list of pairs that each begin
        // with a string would become an object.
        return json::array(
            {{{"name", "Gun"}, {"components", {{{"type", "Gun"}}}}},
             {{"name", "Canvas"},
              {"components",
               {{{"type", "RectTransform"}},
                {{"type", "CanvasScaler"}, {"uiScaleMode", "ScaleWithScreenSize"}, {"referenceResolution", {640, 360}}},
                {{"type", "Canvas"}}}},
              {"children",
               {{{"name", "Fire"},
                 {"components",
                  {{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"anchoredPosition", {100, 50}},
                    {"sizeDelta", {80, 40}}},
                   {{"type", "Image"}, {"sprite", "color:#804020"}},
                   button}},
                 {"children",
                  {{{"name", "Label"},
                    {"components", {{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}},
                                    text}}}}}}}}}});
    }

private:
    std::string mPath;
};

TEST_F(Bindings, ClickBindingsCallMethodsByNameWithTheirArguments) {
    // The first binding leaves the component out, so the method is looked for on the target
    // object; the second names the component and passes a fixed argument.
    json onClick = json::array({{{"target", "/Gun"}, {"method", "Fire"}},
                                {{"target", "/Gun"}, {"component", "Gun"}, {"method", "Load"}, {"argument", "AP"}}});
    world.adoptLoaded(engine::buildSceneFile(world, writeScene(hud({{"onClick", onClick}}, {{"alignment", "MiddleCenter"}}))));
    frame();
    Gun* gun = world.find("Gun")->getComponent<Gun>();
    EXPECT_EQ(world.findByPath("Canvas/Fire/Label")->getComponent<engine::ui::Text>()->alignment,
              engine::ui::TextAnchor::MiddleCenter);

    tap(0, {200, 100}); // the button's centre: (100, 50) canvas units at two pixels each
    EXPECT_EQ(gun->shots, 1);
    EXPECT_EQ(gun->round, "AP");

    // Written back, the bindings read the same.
    json described = engine::describeObject(*world.findByPath("Canvas/Fire"));
    // Index 2 is the Button, after RectTransform and Image. Comparing with the original JSON also
    // requires that the component and argument omitted from the first binding stay omitted.
    EXPECT_EQ(described["components"][2]["onClick"], onClick) << described.dump();
}

TEST_F(Bindings, ValueEventsPassTheirValueWhenTheBindingHasNoArgument) {
    Object* canvas = makeCanvas();
    Object* object = box("Elevation", canvas, {300, 100}, {200, 20});
    Object* gun    = world.createObject("Gun");
    gun->addComponent<Gun>();
    auto* slider     = object->addComponent<engine::ui::Slider>();
    slider->maxValue = 20;
    // The empty argument and the final false mean that the binding has no argument of its own, so
    // the slider's value is handed to Elevate.
    slider->onValueChanged.bindings.push_back({gun->ref(), "Gun", "Elevate", {}, false});
    frame();
    // The slider is centred at x = 300 and 200 wide, so it spans 200 to 400. A tap at 350 is (350
    // - 200) / 200 = 0.75 of the way along, and 0.75 * 20 gives 15.
    tap(0, {350, 100});
    EXPECT_FLOAT_EQ(gun->getComponent<Gun>()->elevation, 15.0f);
}

TEST_F(Bindings, AMissingReceiverIsLoggedNotFatal) {
    Object* canvas = makeCanvas();
    Object* object = box("Fire", canvas, {100, 100}, {50, 50});
    // The object exists but has no component with such a method, so finding the target works and
    // finding the method does not.
    Object* target = world.createObject("Nobody");
    object->addComponent<engine::ui::Button>()->onClick.bindings.push_back({target->ref(), "", "Fire", {}, false});
    std::vector<std::string> warnings;
    // The sink refers to the local vector and copies each line, as a string_view need not outlive
    // the call.
    engine::log::setSink([&](engine::log::Level, std::string_view l) { warnings.emplace_back(l); });
    frame();
    tap(0, {100, 100});
    // Reset before the first ASSERT: a failing one returns at once, and the sink would then still
    // refer to a vector that is gone.
    engine::log::setSink(nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("nothing on /Nobody has a method 'Fire'"), std::string::npos) << warnings[0];
}

TEST_F(Bindings, BrokenWidgetSettingsNameTheFileObjectAndField) {
    // An empty button or text keeps the defaults from hud(), so each case has exactly one broken
    // setting.
    struct Case {
        json        button, text;
        const char* expected;
    };
    // The errors follow the steps of reading a binding: its shape, its field names, the target
    // path, the component type and then the method on that type. A misspelt name is therefore
    // reported at load and not at the first click. The text cases do the same for an enum name, a
    // missing asset and the face number after '#' in a font path.
    const Case cases[] = {
        {{{"onClick", {{{"target", "/Gun"}, {"component", "Cannon"}, {"method", "Fire"}}}}}, {},
         "object 'Canvas/Fire': field 'Button.onClick': unknown component type 'Cannon'"},
        {{{"onClick", {{{"target", "/Gun"}, {"component", "Gun"}, {"method", "Reload"}}}}}, {}, "Gun has no method 'Reload'"},
        {{{"onClick", {{{"target", "/Gun"}}}}}, {}, "a binding needs \"method\""},
        {{{"onClick", {{{"target", "/Gun"}, {"method", "Fire"}, {"args", 1}}}}}, {}, "unknown binding field 'args'"},
        {{{"onClick", {{{"target", "/Gun"}, {"method", "Fire"}, {"argument", {1, 2}}}}}}, {}, "\"argument\" must be"},
        {{{"onClick", {{{"target", "/Gone"}, {"method", "Fire"}}}}}, {}, "no object at path '/Gone'"},
        {{{"onClick", "Fire"}}, {}, "field 'Button.onClick': expected a list of bindings"},
        {{}, {{"alignment", "Middle"}}, "field 'Text.alignment': unknown name 'Middle': expected one of \"UpperLeft\", \"UpperCenter\""},
        {{}, {{"font", "fonts/none.ttf"}}, "field 'Text.font': asset 'fonts/none.ttf':"},
        {{}, {{"font", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc#x"}}, "the face after '#' must be a number"},
    };
    for (const auto& c : cases) {
        std::string file = writeScene(hud(c.button, c.text));
        try {
            engine::buildSceneFile(world, file);
            // Reached only if the broken scene loads. The failure is recorded and the loop goes on
            // to the next case.
            ADD_FAILURE() << c.expected << ": loaded";
        } catch (const engine::ContentError& e) {
            std::string msg = e.what();
            // Both parts are needed: the path says which file to open, the expected text what is
            // wrong in it.
            EXPECT_NE(msg.find(file), std::string::npos) << msg;
            EXPECT_NE(msg.find(c.expected), std::string::npos) << msg;
        }
    }
}

} // namespace
