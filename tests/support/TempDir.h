#pragma once
// A fresh temporary directory per test, so that tests running in parallel processes never share files.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace testing_support {

inline std::filesystem::path freshTempDir(const std::string& purpose) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = purpose + "_" + (info ? std::string(info->test_suite_name()) + "_" + info->name() : "") + "_" +
                       std::to_string(getpid());
    for (char& c : name)
        if (c == '/') c = '_';
    auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace testing_support
