// A drop-down opens its list on a click, a pick sets the value, and its value-changed event
// fires once per change however the value changed.

#include "UiFixture.h"

#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::Object;
using engine::Vec2;
using engine::ui::Dropdown;
using engine::ui::Text;

namespace {

class Dropdowns : public ui_test::UiFixture {
protected:
    Object*   canvas   = makeCanvas();
    Object*   object   = box("Difficulty", canvas, {200, 500}, {160, 30});
    Object*   caption  = widget("Label", object, Vec2(0.0f), Vec2(1.0f), Vec2(0.5f), {0, 0}, {0, 0});
    Dropdown* dropdown = object->addComponent<Dropdown>();
    std::vector<int> changes;

    void SetUp() override {
        auto* text            = caption->addComponent<Text>();
        dropdown->captionText = text->ref<Text>();
        dropdown->options     = {"Recruit", "Veteran", "Elite"};
        dropdown->onValueChanged.addListener([this](int v) { changes.push_back(v); });
        frame();
    }
    /// Centre of option `i` of the open list, which hangs under the drop-down 30 units a row.
    static Vec2 option(int i) { return {200, 485 - 15 - 30.0f * float(i)}; }
};

TEST_F(Dropdowns, PickingAnOptionSetsTheValueAndFiresOnce) {
    EXPECT_EQ(caption->getComponent<Text>()->text, "Recruit");
    tap(0, {200, 500});
    ASSERT_TRUE(dropdown->isExpanded());
    Object* list = dropdown->list();
    EXPECT_EQ(list->transform().parent(), &canvas->transform()) << "the list opens on the canvas, over everything";
    EXPECT_EQ(list->findChild("List")->transform().childCount(), 3);

    tap(0, option(2));
    EXPECT_EQ(dropdown->value, 2);
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(caption->getComponent<Text>()->text, "Elite");
    EXPECT_EQ(changes, std::vector<int>{2});

    frame(); // the closed list is gone by now
    EXPECT_EQ(world.findByPath("Canvas/Dropdown List"), nullptr);

    // Picking the option it already has, or setting it again, is no change.
    tap(0, {200, 500});
    tap(0, option(2));
    dropdown->setValue(2);
    frame();
    EXPECT_EQ(changes, std::vector<int>{2});
}

TEST_F(Dropdowns, ClickingBesideTheOpenListClosesItUnchanged) {
    tap(0, {200, 500});
    ASSERT_TRUE(dropdown->isExpanded());
    tap(0, {900, 100});
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(dropdown->value, 0);
    EXPECT_TRUE(changes.empty());
}

TEST_F(Dropdowns, SettersAndDirectWritesEachFireOncePerChange) {
    dropdown->setValue(1);
    dropdown->setValue(1);
    frame();
    EXPECT_EQ(changes, std::vector<int>{1});
    dropdown->value = 2; // a direct write is noticed after Update
    frame();
    frame();
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));
    dropdown->setValueWithoutNotify(0);
    frame();
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));
    dropdown->setValue(9); // clamped to the last option
    EXPECT_EQ(dropdown->value, 2);
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 2}));

    // New options: the caption follows after a refresh.
    dropdown->clearOptions();
    dropdown->addOptions({"Dawn", "Dusk"});
    EXPECT_EQ(caption->getComponent<Text>()->text, "Dawn");
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 2, 0}));
}

} // namespace
