#include "frontend/FPS_Counter_CS.h"

#include "contracts/StoreKeys.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/ProcessStore.h"
#include "engine/ui/Text.h"

#include <string>

namespace frontend {

BOCAGE_REGISTER(FPS_Counter_CS, engine::Component) {}

namespace {
constexpr double kReadingSeconds = 0.5; ///< Real time between two readings of the frame rate.
constexpr int    kShowByDefault  = 1;   ///< "ShowF" when the key is absent.
} // namespace

void FPS_Counter_CS::Start() {
    if (auto* text = object().getComponent<engine::ui::Text>()) mText = text->ref<engine::ui::Text>();
    if (engine::store::instance().getInt(contracts::keys::kShowFps, kShowByDefault) == 0) {
        if (auto* text = mText.get()) text->text.clear();
        setEnabled(false);
    }
}

void FPS_Counter_CS::Update() {
    const double now = engine::time().realtimeSinceStartup;
    if (!mReading) {
        // The first frame only starts the clock: a reading counts the frames that ended after it.
        mReading     = true;
        mReadingTime = now;
        return;
    }
    ++mFrames;
    const double elapsed = now - mReadingTime;
    if (elapsed < kReadingSeconds) return;
    const int fps = int(double(mFrames) / elapsed);
    if (fps != mShown) {
        mShown = fps;
        if (auto* text = mText.get()) text->text = std::to_string(fps) + " FPS";
    }
    mFrames      = 0;
    mReadingTime = now;
}

} // namespace frontend
