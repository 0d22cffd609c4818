#pragma once
// A fresh temporary directory per test, so that tests running in parallel processes never share files. Every
// directory handed out is removed when the test process exits, so repeated runs do not fill the disk.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace testing_support {

namespace detail {
struct TempDirsRemovedAtExit {
    std::vector<std::filesystem::path> dirs;
    ~TempDirsRemovedAtExit() {
        for (const auto& dir : dirs) {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        }
    }
};

inline TempDirsRemovedAtExit& tempDirsRemovedAtExit() {
    static TempDirsRemovedAtExit registry;
    return registry;
}
} // namespace detail

inline std::filesystem::path freshTempDir(const std::string& purpose) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = purpose + "_" + (info ? std::string(info->test_suite_name()) + "_" + info->name() : "") + "_" +
                       std::to_string(getpid());
    for (char& c : name)
        if (c == '/') c = '_';
    auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    detail::tempDirsRemovedAtExit().dirs.push_back(dir);
    return dir;
}

} // namespace testing_support
