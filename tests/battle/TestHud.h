#pragma once
// A stand-in for the touch HUD: the notice pool, the countdown panel and the side colours the
// settings store works with, and a record of the training results and battle ends it was told.

#include "contracts/BattleHud.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Content.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <vector>

namespace battle_test {

class TestHud : public engine::Component, public contracts::BattleHud {
    BOCAGE_COMPONENT(TestHud)
public:
    static inline const engine::Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
    static inline const engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

    engine::Ref<engine::Object>   pool;
    const engine::Template*       notice = nullptr;
    engine::Ref<engine::Object>   countdownPanel;
    engine::Ref<engine::ui::Text> countdownText;
    std::vector<int>              trainingStatus, gameEnds;

    void OnEnable() override { registerHud(world()); }
    void OnDisable() override { unregisterHud(); }

    engine::Object*         MsgPool() const override { return pool.get(); }
    const engine::Template* MsgItem() const override { return notice; }
    engine::Object*         CoolDownUI() const override { return countdownPanel.get(); }
    engine::ui::Text*       CoolDownText() const override { return countdownText.get(); }
    engine::Color           CoolTimeColorDefault() const override { return contracts::kCoolTimeColorDefault; }
    engine::Color           CoolTimeColorPressing() const override { return contracts::kCoolTimeColorPressing; }
    engine::Color           BlueColor() const override { return kBlue; }
    engine::Color           RedColor() const override { return kRed; }
    void                    SetPlayTrainingStatus(int status) override { trainingStatus.push_back(status); }
    void                    GameEnd(int type) override { gameEnds.push_back(type); }
};

} // namespace battle_test
