#pragma once
// A battle manager for the soldier's tests that answers every operation of the contract and
// does nothing; a test's own manager derives from it and records the calls it is about.

#include "contracts/BattleManager.h"

#include <memory>
#include <string>

namespace soldier_test {

class QuietBattleManager : public contracts::BattleManager {
    BOCAGE_COMPONENT(QuietBattleManager)
public:
    void UpdateHP(float, float, int) override {}
    void hitEfShow() override {}
    void hitCDEfShow() override {}
    std::shared_ptr<engine::AudioClip> GetDeathSound() const override { return nullptr; }
    std::shared_ptr<engine::AudioClip> GetDgSound() const override { return nullptr; }
    void ShowDgUI() override {}
    void TankHit() override {}
    void SetDefCam(int, int) override {}
    void ShowPC(int) override {}
    void ShowMyDieUI() override {}
    void OnRespawn() override {}
    void OnChangeWp(int) override {}
    void OnSetChangeSuccess() override {}
    std::string GetUserName() override { return ""; }
    void DelName(std::string) override {}
    void FeedKill(const std::string&, int, const std::string&, int, const std::string&, const std::string&) override {}
};

} // namespace soldier_test
