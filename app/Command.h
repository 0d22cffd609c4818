#pragma once
// Sub-commands of the `bocage` executable. Each lives in its own file in app/ and registers
// itself with BOCAGE_COMMAND; main() dispatches on the first argument.

#include <string>
#include <vector>

namespace app {

/// Thrown for a bad command line; main() prints it with the usage and exits with code 2.
struct UsageError {
    std::string message;
};

struct Command {
    const char* name;
    const char* usage;   ///< One line: "sim --scene NAME [--seed N] ...".
    const char* summary; ///< One sentence.
    int (*run)(const std::vector<std::string>& args);
};

std::vector<Command>& commands();
bool registerCommand(Command c);

/// "bocage NAME" of the command main() is running, or "bocage" before one runs: the start of
/// every message a command prints about what went wrong.
std::string messagePrefix();

} // namespace app

#define BOCAGE_COMMAND(id, ...) [[maybe_unused]] static const bool bocageCommand_##id = ::app::registerCommand(::app::Command{__VA_ARGS__})
