#pragma once
// Runs the bocage executable as a person or CI does, and reads the files it writes.

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace testing_support {

/// A small battle scene that command tests run in a second or two.
inline constexpr const char* kSmallBattleScene = "content/scenes/killfeed_test.json";

struct CommandResult {
    int         code;
    std::string output; ///< Standard output and error together.
};

/// A shell command line, run by /bin/sh.
inline CommandResult runShell(const std::string& command) {
    FILE*                  pipe = popen((command + " 2>&1").c_str(), "r");
    std::string            out;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    const int status = pclose(pipe);
    return {WEXITSTATUS(status), out};
}

/// `bocage ARGS` with the executable the test was built against (BOCAGE_EXE).
inline CommandResult runBocage(const std::string& args) { return runShell(std::string(BOCAGE_EXE) + " " + args); }

/// `bocage ARGS` with the environment changed first, as `env` takes it ("-u DISPLAY NAME=VALUE").
inline CommandResult runBocageWith(const std::string& environment, const std::string& args) {
    return runShell("env " + environment + " " + BOCAGE_EXE + " " + args);
}

inline std::string fileText(const std::filesystem::path& p) {
    std::ifstream     in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace testing_support
