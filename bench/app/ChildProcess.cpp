/*
 * Runs a program to its end and measures it; RunSelf does so with the running executable. A
 * ChildRun begins as failed, and each early return hands it back with ok still false.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>

extern char** environ;

namespace bench {

ChildRun RunChild(const std::vector<std::string>& argv) {
    ChildRun run;
    if (argv.empty()) return run;
    std::vector<char*> args;
    // The pointers lead into argv's own strings, which outlive the spawn call; the list must end
    // with a null.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    // posix_spawn does not search PATH, so argv[0] must be a path to the program.
    const int spawned = posix_spawn(&pid, args[0], &files, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return run;

    int status = 0;
    rusage usage{};
    pid_t waited = 0;
    // A signal can interrupt the wait while the child still runs, so EINTR waits again.
    do {
        waited = wait4(pid, &status, 0, &usage);
    } while (waited < 0 && errno == EINTR);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (waited != pid) return run;
    // A child ended by a signal is not ok, though its time and peak are still filled in.
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peakMegabytes = double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    return run;
}

ChildRun RunSelf(const std::vector<std::string>& arguments) {
    std::error_code ec;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (ec) return {};
    std::vector<std::string> argv{self};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return RunChild(argv);
}

}  // namespace bench
