#pragma once
// A program run to its end in a fresh process, as a player or a script
// starts it: its wall-clock time from the spawn to its exit, and what it
// wrote (read as it comes, as a script reads it). The kernel's peak memory
// of a spawned child starts from its parent's, so a child that tells its
// peak writes it itself (PeakMemoryLine).

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

struct TChildRun {
    double seconds = 0;
    double peakMiB = 0; // as the child wrote it, else 0
    int status = -1;    // the exit status, -1 when it did not exit by itself
    std::string output;
};

// The last line a child writes: "peak_kib <VmHWM of /proc/self/status>".
inline void WritePeakMemoryLine() {
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::strncmp(line, "VmHWM:", 6) == 0)
                std::printf("peak_kib %ld\n", std::strtol(line + 6, nullptr, 10));
        std::fclose(status);
    }
    std::fflush(stdout);
}

inline TChildRun RunChild(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (failed != 0) {
        close(out[0]);
        throw std::runtime_error("cannot start " + args[0]);
    }
    TChildRun run;
    char buffer[65536];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (const auto at = run.output.rfind("peak_kib "); at != std::string::npos)
        run.peakMiB = std::strtod(run.output.c_str() + at + 9, nullptr) / 1024.0;
    return run;
}
