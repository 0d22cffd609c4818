// The `bocage` executable: headless battles, screenshots and windowed play.

#include "app/Command.h"

#include "engine/core/LoadContext.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace app {

// The list is built on the first call, so commands can register during static initialization
// whatever the order of the source files.
std::vector<Command>& commands() {
    static std::vector<Command> all;
    return all;
}

// The constant result lets a registration serve as the initializer of a namespace-scope variable,
// which runs before main().
bool registerCommand(Command c) {
    commands().push_back(c);
    return true;
}

namespace {
// Points into the vector behind commands(), so nothing may register while a command runs: growing
// the vector would leave it dangling.
const Command* gRunning = nullptr;
}

// Lets code shared between commands, such as Session, name the running one: "bocage sim" during
// sim, plain "bocage" before any has started.
std::string messagePrefix() { return gRunning ? std::string("bocage ") + gRunning->name : "bocage"; }

static bool asksForHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

static void printUsage(FILE* out) {
    std::fprintf(out, "usage: bocage COMMAND [options]\n\ncommands:\n");
    // Sorts a copy, leaving the registry in registration order. One side is made a std::string so
    // that the names compare by content, not by address.
    auto sorted = commands();
    std::sort(sorted.begin(), sorted.end(), [](const Command& a, const Command& b) { return std::string(a.name) < b.name; });
    for (const Command& c : sorted) std::fprintf(out, "  bocage %s\n      %s\n", c.usage, c.summary);
    std::fprintf(out, "  bocage --help\n      Shows this text; `bocage COMMAND --help` shows one command's options.\n");
    std::fprintf(out, "  bocage --version\n      Prints the version.\n");
}

} // namespace app

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        app::printUsage(stderr);
        return 2;
    }
    if (app::asksForHelp(args[0]) || args[0] == "help") {
        app::printUsage(stdout);
        return 0;
    }
    if (args[0] == "--version") {
        std::printf("bocage %s\n", BOCAGE_VERSION);
        return 0;
    }
    for (const app::Command& c : app::commands()) {
        if (args[0] != c.name) continue;
        std::vector<std::string> rest(args.begin() + 1, args.end());
        // Help is looked for before the command parses its options, so it works even when required
        // ones are missing.
        if (std::any_of(rest.begin(), rest.end(), app::asksForHelp)) {
            std::printf("usage: bocage %s\n%s\n", c.usage, c.summary);
            return 0;
        }
        app::gRunning = &c;
        // Both exceptions end with exit code 2, but only a usage error repeats the usage line, as
        // broken content is not a matter of the options.
        try {
            return c.run(rest);
        } catch (const app::UsageError& e) {
            std::fprintf(stderr, "bocage %s: %s\nusage: bocage %s\n", c.name, e.message.c_str(), c.usage);
            return 2;
        } catch (const engine::ContentError& e) {
            // Broken content met after loading, e.g. a template first built during play.
            std::fprintf(stderr, "bocage %s: %s\n", c.name, e.what());
            return 2;
        }
    }
    // Reached only when no registered name matched, since a match returns from inside the loop.
    std::fprintf(stderr, "bocage: unknown command '%s'\n", args[0].c_str());
    app::printUsage(stderr);
    return 2;
}
