#pragma once
// Switches sound objects back on: whenever its object is enabled, every listed object that was
// switched off is activated again.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

#include <vector>

namespace world {

class AudoEnable : public engine::Component {
    BOCAGE_COMPONENT(AudoEnable)
public:
    std::vector<engine::Ref<engine::Object>> objs; ///< The objects to switch back on.

    void OnEnable() override;
};

} // namespace world
