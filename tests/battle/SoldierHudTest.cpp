// The soldier HUD's weapon-slot buttons and hit marker: what they hand the battle manager, what
// the slot buttons do once set up, when a slot picture shows, and how a hit marker shrinks back.

#include "ManagerFixture.h"

#include "battle/manager/ImageWeapon.h"

#include "engine/core/Content.h"
#include "engine/ui/Button.h"

namespace battle_test {

/// Counts the calls a stale button binding makes.
class StaleClickTarget : public engine::Component {
    BOCAGE_COMPONENT(StaleClickTarget)
public:
    int calls = 0;
    // A plain counter, not a flag, so that the test can state that no call at all came through the
    // two bindings it plants.
    void Clicked() { ++calls; }
};
// Registers the method under the same string that the planted bindings carry. If the two names
// differed, a binding left in place might not reach the counter, and the zero count would prove
// nothing.
BOCAGE_REGISTER(StaleClickTarget, engine::Component) { t.method("Clicked", &StaleClickTarget::Clicked); }

namespace {

class SoldierHud : public ManagerFixture {
protected:
    // The constructor calls wake() and steps one frame, so widgets built in a test body arrive
    // after that start-up and not during it.
    SoldierHud() {
        wake();
        frame();
    }
};

TEST_F(SoldierHud, TheSlotButtonsHandTheManagerTheirPicturesAndDropWhatTheyDidBefore) {
    engine::Object* slots  = world.createObject("Slots", &canvas->transform());
    // Kept inactive while the buttons, pictures and references are put together. ImageWeapon then
    // wakes at setActive(true) with its six references filled; waking it sooner would hand over
    // empty ones.
    slots->setActive(false);
    auto* slotImages       = slots->addComponent<battle::ImageWeapon>();
    auto* stale            = world.createObject("Stale")->addComponent<StaleClickTarget>();
    int   staleListener    = 0;
    std::vector<engine::ui::Button*> buttons;
    for (const char* name : {"Button1", "Button2"}) {
        engine::Object* b      = world.createObject(name, &slots->transform());
        auto*           button = b->addComponent<engine::ui::Button>();
        // Both kinds of earlier handler are planted, a stored binding here and a code listener on
        // the next line. They are kept apart on the button, so each has its own counter.
        button->onClick.bindings.push_back({stale->object().ref(), "StaleClickTarget", "Clicked", {}, false});
        button->onClick.addListener([&staleListener] { ++staleListener; });
        buttons.push_back(button);
    }
    slotImages->MainWp   = world.createObject("Picture1", &buttons[0]->transform())->addComponent<engine::ui::Image>()->ref<engine::ui::Image>();
    slotImages->GuestWp  = world.createObject("Picture2", &buttons[1]->transform())->addComponent<engine::ui::Image>()->ref<engine::ui::Image>();
    slotImages->Br1      = world.createObject("Highlight1", &buttons[0]->transform())->ref();
    slotImages->Br2      = world.createObject("Highlight2", &buttons[1]->transform())->ref();
    slotImages->MainBtn  = buttons[0]->ref<engine::ui::Button>();
    slotImages->GuestBtn = buttons[1]->ref<engine::ui::Button>();
    slots->setActive(true);
    EXPECT_EQ(holder->MainWp.get(), slotImages->MainWp.get()) << "handed over as it wakes";
    EXPECT_EQ(holder->GuestWp.get(), slotImages->GuestWp.get());
    EXPECT_EQ(holder->Br1.get(), slotImages->Br1.get());
    EXPECT_EQ(holder->Br2.get(), slotImages->Br2.get());
    // The handover is checked above before a frame has run, while the button set-up is checked
    // after this one.
    frame();

    // A count of one means the planted listener was replaced: had it stayed beside the new one,
    // the count would be 2. The press then shows that the remaining listener is not the planted
    // one.
    for (engine::ui::Button* button : buttons) {
        EXPECT_TRUE(button->onClick.bindings.empty());
        EXPECT_EQ(button->onClick.listenerCount(), 1u) << "one listener: the manager's slot request";
        button->press();
    }
    EXPECT_EQ(stale->calls, 0);
    EXPECT_EQ(staleListener, 0);
    // No loadout entries chosen: the pictures have nothing to show.
    EXPECT_FALSE(slotImages->MainWp->enabled());
    EXPECT_FALSE(slotImages->GuestWp->enabled());
}

TEST_F(SoldierHud, ASlotPictureShowsOnlyWithASpriteAndNoForcedHide) {
    struct Case {
        bool withSprite, forceHide, shown;
    };
    // The full truth table: a picture shows when it has a sprite and forceHide is false, so the
    // first row gives true and the other three give false.
    const Case cases[] = {{true, false, true}, {true, true, false}, {false, false, false}, {false, true, false}};
    auto*      image   = widget<engine::ui::Image>("Picture");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.withSprite ? "a sprite" : "no sprite") + (c.forceHide ? ", hidden" : ""));
        // Starts from the opposite of the expected state, so AssignSprite has to write the flag
        // itself. In the first row the image begins disabled and must end enabled.
        image->setEnabled(!c.shown);
        const engine::AssetRef<engine::ui::Sprite> given = c.withSprite ? sprite("rifle") : engine::AssetRef<engine::ui::Sprite>{};
        battle::ImageWeapon::AssignSprite(image, given, c.forceHide);
        // The sprite is assigned whether or not the picture shows: the row {true, true, false}
        // leaves the rifle on a disabled image.
        EXPECT_EQ(image->sprite.get(), given.get());
        EXPECT_EQ(image->enabled(), c.shown);
    }
    battle::ImageWeapon::AssignSprite(nullptr, sprite("rifle"), false); // no image: nothing to do
}

TEST_F(SoldierHud, AHitMarkerShrinksBackAfterAHitAndTheLatestHudOwnsIt) {
    engine::Object* hud = world.instantiate(engine::templateById("battle_soldier_hud"), &canvas->transform());
    hud->setActive(true);
    engine::Object* marker = holder->hitUI.get();
    ASSERT_NE(marker, nullptr) << "the shown HUD registers its marker";
    ASSERT_TRUE(marker->transform().isChildOf(hud->transform()));
    engine::ui::Image* knifeHit = holder->hitCD.get();
    ASSERT_NE(knifeHit, nullptr);
    EXPECT_EQ(marker->transform().localScale().x, 0.0f) << "hidden between hits";

    marker->transform().setLocalScale(engine::Vec3(3.0f)); // a knife hit, as the soldier makes it
    knifeHit->setEnabled(true);
    float last = 3.0f;
    // The scale starts at 3 and must fall in each of six frames yet stay above 0 after the last,
    // so a jump straight to zero fails as well as a marker that stands still.
    for (int i = 0; i < 6; ++i) {
        frame();
        const float now = marker->transform().localScale().x;
        EXPECT_LT(now, last) << "frame " << i;
        last = now;
    }
    EXPECT_GT(last, 0.0f);
    EXPECT_TRUE(knifeHit->enabled()) << "the knife mark shows while the marker does";
    seconds(1.0f);
    EXPECT_EQ(marker->transform().localScale(), engine::Vec3(0.0f));
    EXPECT_FALSE(knifeHit->enabled());

    // The first HUD is still active here, so its registration has to be replaced, not just an
    // empty place filled.
    engine::Object* next = world.instantiate(engine::templateById("battle_soldier_hud"), &canvas->transform());
    next->setActive(true);
    ASSERT_NE(holder->hitUI.get(), nullptr);
    EXPECT_TRUE(holder->hitUI->transform().isChildOf(next->transform())) << "a redeploy's HUD takes over";
}

} // namespace
} // namespace battle_test
