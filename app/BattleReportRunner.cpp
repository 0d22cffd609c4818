/*
 * Runs a list of battles as child processes and reports how each ended. runBattles fills the free
 * slots with startBattle, then blocks until a child exits, translates its wait status with
 * outcomeOf and hands the result to the callback before filling slots again. It all happens on the
 * calling thread, so the callback needs no locking, but a slow one delays the next start. A battle
 * that can't be started goes through the same callback as one that failed.
 */
#include "app/BattleReportRunner.h"

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <sstream>

// Passed to posix_spawn so that the battles inherit this process's environment.
extern char** environ;

namespace app::battle_report {

namespace {

/// `value` as the shortest text that reads back the same ("60", "0.5").
std::string numberText(double value) {
    std::ostringstream out;
    // 17 significant digits are enough for a double to survive the trip through text; trailing
    // zeros are not printed, so 3600 stays "3600".
    out.precision(17);
    out << value;
    return out.str();
}

/// Starts one battle; returns its process id, or -1 with `problem` set.
pid_t startBattle(const std::filesystem::path& executable, const BattleJob& job, double capSeconds, std::string& problem) {
    std::error_code error;
    // Clears what an earlier run left in the folder. Creating "data" below also creates the folder
    // itself, which the event log and the output file need.
    std::filesystem::remove_all(job.folder, error);
    std::filesystem::create_directories(job.folder / "data", error);
    if (error) {
        problem = "cannot create the folder " + job.folder.string() + ": " + error.message();
        return -1;
    }
    const std::vector<std::string> args = {executable.string(),
                                           "sim",
                                           "--scene",
                                           job.map,
                                           "--seed",
                                           std::to_string(job.seed),
                                           "--set",
                                           "GBotNum=" + std::to_string(job.strength),
                                           "--seconds",
                                           numberText(capSeconds),
                                           "--data-dir",
                                           (job.folder / "data").string(),
                                           "--events",
                                           job.eventLog().string()};
    // These pointers point into the strings of `args`, which must therefore stay alive and
    // unchanged until the spawn; the list has to end with a null pointer.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The actions run in the child in this order. Standard input is empty, so a battle can't wait
    // on the terminal; standard error is duplicated last, because before the open it would still
    // go to the parent's output.
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, job.output().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    pid_t     pid    = -1;
    // posix_spawn returns the error number itself rather than setting errno, so `failed` is what
    // strerror gets.
    const int failed = posix_spawn(&pid, executable.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (failed) {
        problem = "cannot start " + executable.string() + ": " + std::strerror(failed);
        return -1;
    }
    return pid;
}

// Only a normal exit with code 0 counts as success. The exit code and the signal number may be
// read only after the matching WIF check.
JobOutcome outcomeOf(int status) {
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {true, ""};
    if (WIFEXITED(status)) return {false, "exited with code " + std::to_string(WEXITSTATUS(status))};
    if (WIFSIGNALED(status)) return {false, "was stopped by signal " + std::to_string(WTERMSIG(status))};
    return {false, "ended with status " + std::to_string(status)};
}

} // namespace

std::string BattleJob::title() const { return map + " strength " + std::to_string(strength) + " seed " + std::to_string(seed); }

int usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // Counts the cores in the affinity mask, which can be fewer than the machine has; if the mask
    // can't be read, one core is assumed.
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return std::max(1, CPU_COUNT(&set));
}

// `parallel` must be at least 1, or nothing could start and the loop would not end. `jobs` must
// stay unchanged during the call, as `running` points into it. With three jobs and `parallel` 2,
// jobs 0 and 1 start; if 1 ends first it is reported first, then job 2 starts.
void runBattles(const std::filesystem::path& executable, const std::vector<BattleJob>& jobs, double capSeconds, int parallel,
                const std::function<void(const BattleJob&, const JobOutcome&)>& finished) {
    std::map<pid_t, const BattleJob*> running;
    size_t                            next = 0;
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && int(running.size()) < parallel) {
            const BattleJob& job = jobs[next++];
            std::string      problem;
            const pid_t      pid = startBattle(executable, job, capSeconds, problem);
            // A failed start takes no slot, so the inner loop goes straight on to the next job.
            if (pid < 0) finished(job, {false, problem});
            else running[pid] = &job;
        }
        // Reached when the last jobs all failed to start: there is no child to wait for, and the
        // outer condition ends the loop.
        if (running.empty()) continue;
        int         status = 0;
        const pid_t pid    = waitpid(-1, &status, 0);
        if (pid < 0) {
            if (errno == EINTR) continue;
            // No child left to wait for, though some are on the list: nothing will end them now.
            for (const auto& [lost, job] : running) finished(*job, {false, std::string("was lost: ") + std::strerror(errno)});
            // Emptied so that the loop can go on and start the jobs still waiting.
            running.clear();
            continue;
        }
        const auto it = running.find(pid);
        // waitpid(-1) collects any child of this process, so one that was not started here is
        // skipped.
        if (it == running.end()) continue;
        const BattleJob* job = it->second;
        // The job pointer is taken out first, because erasing invalidates `it`.
        running.erase(it);
        finished(*job, outcomeOf(status));
    }
}

} // namespace app::battle_report
