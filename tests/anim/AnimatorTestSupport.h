#pragma once
// Shared by the animator tests: a content folder of their own with controller and clip files
// written from JSON, and a world stepped in whole frames.

#include "engine/anim/AnimatorController.h"
#include "engine/core/Content.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace engine::testing {

inline constexpr float kFrame = 0.02f;

class AnimationContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        mPrefix          = std::string(info->test_suite_name()) + "_" + info->name() + "_";
        mDir             = std::filesystem::temp_directory_path() / ("bocage-anim-" + mPrefix);
        std::filesystem::create_directories(mDir / "animators/clips");
        mOldContent = contentDir();
        setContentDir(mDir.string());
    }
    void TearDown() override {
        setContentDir(mOldContent);
        std::filesystem::remove_all(mDir);
    }

    /// Writes `doc` as content/animators/<id>.json (ids are made unique per test) and returns the id used.
    std::string writeController(const std::string& id, const nlohmann::json& doc) { return write("animators/", id, doc); }
    std::string writeClip(const std::string& id, const nlohmann::json& doc) { return write("animators/clips/", id, doc); }

    std::shared_ptr<AnimatorController> loadController(const std::string& id, const nlohmann::json& doc) {
        std::string error;
        auto        c = AssetCache<AnimatorController>::get(writeController(id, doc), error);
        EXPECT_TRUE(c) << error;
        return c;
    }

    /// Steps whole frames adding up to `seconds`.
    void run(float seconds) {
        for (long i = std::lround(seconds / kFrame); i > 0; --i) world.step(kFrame);
    }

    World world;

private:
    std::string write(const char* folder, const std::string& id, const nlohmann::json& doc) {
        std::string unique = mPrefix + id;
        std::ofstream(mDir / folder / (unique + ".json")) << doc.dump(2);
        return unique;
    }

    std::string           mPrefix;
    std::filesystem::path mDir;
    std::string           mOldContent;
};

} // namespace engine::testing
