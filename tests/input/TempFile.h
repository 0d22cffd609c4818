#pragma once
// A file in the temporary directory with the given text, removed when the test ends.

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace input_test {

class TempFile {
public:
    TempFile(const std::string& name, const std::string& text)
        : mPath((std::filesystem::temp_directory_path() / ("bocage_input_" + std::to_string(::getpid()) + "_" + name)).string()) {
        std::ofstream(mPath, std::ios::binary) << text;
    }
    ~TempFile() { std::filesystem::remove(mPath); }
    const std::string& path() const { return mPath; }

private:
    std::string mPath;
};

} // namespace input_test
