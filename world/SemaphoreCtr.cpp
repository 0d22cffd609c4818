/*
 * Toggles a group of lamps and runs the endless routine that flashes them while they are shown.
 */
#include "world/SemaphoreCtr.h"

#include "engine/core/Object.h"

namespace world {

BOCAGE_REGISTER(SemaphoreCtr, engine::Component) {
    using C = SemaphoreCtr;
    t.setting("wTime", &C::wTime, engine::SettingRange{0, 600}).setting("Blink1", &C::Blink1).setting("Blink2", &C::Blink2);
    t.setting("Blink3", &C::Blink3).setting("Geoups", &C::Geoups).setting("show", &C::show);
    t.method("ShowOrHide", &C::ShowOrHide).method("Run", &C::Run);
}

void SemaphoreCtr::ShowOrHide(bool) {
    // Each call flips the state, even when no lamp group is set.
    show = !show;
    engine::Object* lamps = Geoups.get();
    if (!lamps) return;
    lamps->setActive(show);
    // Started and stopped by name, so Run must stay registered above.
    if (show) startRoutine("Run");
    else stopRoutine("Run");
}

engine::Routine SemaphoreCtr::Run() {
    for (;;) {
        for (engine::Ref<engine::Object>* lamp : {&Blink1, &Blink2, &Blink3}) {
            if (engine::Object* l = lamp->get()) {
                l->setActive(true);
                co_await engine::WaitSeconds(kFlash);
                // Fetched again because the lamp may have gone during the wait.
                if (engine::Object* still = lamp->get()) still->setActive(false);
            }
        }
        // With three lamps and the default pause, a full round takes 0.3 + 1 = 1.3 s.
        co_await engine::WaitSeconds(wTime);
    }
}

} // namespace world
