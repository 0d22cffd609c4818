#pragma once
// On a text widget of a HUD: shows the frame rate as "{0} FPS", measured over half-second
// readings of real time. Hidden for the whole scene when the stored "ShowF" is 0.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

namespace frontend {

class FPS_Counter_CS : public engine::Component {
    BOCAGE_COMPONENT(FPS_Counter_CS)
public:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::ui::Text> mText;
    bool                          mReading     = false; ///< A reading has begun.
    int                           mFrames      = 0;
    double                        mReadingTime = 0;  ///< Real seconds at the last reading.
    int                           mShown       = -1; ///< Frame rate on show; -1 before the first reading.
};

} // namespace frontend
