#pragma once
// For the readers that take a path: each input is written to a file in a folder of this
// process's own (so fuzzers running side by side never share files), removed at exit. The
// folder is also the process's cache home, so the navigation meshes baked for fuzzed worlds
// stay out of the user's cache.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz {

class WorkDir {
public:
    WorkDir() : mPath(std::filesystem::temp_directory_path() / ("bocage_fuzz_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(mPath);
        ::setenv("XDG_CACHE_HOME", (mPath / "cache").c_str(), 1);
    }
    ~WorkDir() {
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
    }
    const std::filesystem::path& path() const { return mPath; }

private:
    std::filesystem::path mPath;
};

inline const std::filesystem::path& workDir() {
    static const WorkDir dir;
    return dir.path();
}

/// Writes the input to `name` inside the work folder and gives its path.
inline std::string writeInput(const std::string& name, const uint8_t* data, size_t size) {
    std::filesystem::path file = workDir() / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return file.string();
}

} // namespace fuzz
