#pragma once
// Runs a piece of a test in a child process: as an unprivileged user (the
// tests run as root in CI, and root ignores file modes), or to survive a call
// that would hang. The child's exit status is the result of the body.

#include <chrono>
#include <csignal>
#include <functional>
#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace child {

// The user and group "nobody".
constexpr uid_t kUnprivilegedUser = 65534;
constexpr gid_t kUnprivilegedGroup = 65534;

enum Result : int {
    kCouldNotDropPrivileges = 120,
    kThrewUnexpectedly = 121,
    kTimedOut = 122,
    kCouldNotFork = 123,
    kKilled = 124,
};

// Runs `body` in a child; as user and group 65534 when `unprivileged` and the
// test runs as root (a test that runs as another user is unprivileged
// already). A child still running after `timeout` is killed: kTimedOut.
inline int Run(const std::function<int()>& body, bool unprivileged,
               std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    const pid_t pid = ::fork();
    if (pid < 0)
        return kCouldNotFork;
    if (pid == 0) {
        if (unprivileged && ::geteuid() == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kUnprivilegedGroup) != 0 ||
                ::setuid(kUnprivilegedUser) != 0)
                ::_exit(kCouldNotDropPrivileges);
        }
        int result = kThrewUnexpectedly;
        try {
            result = body();
        } catch (...) {
        }
        ::_exit(result);
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : kKilled;
        if (done < 0 || std::chrono::steady_clock::now() > deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return kTimedOut;
}

} // namespace child
