/*
 * Runs Xvfb as a child process and learns its display number through a pipe. Start forks, the
 * child execs the server, and the parent reads digits from the pipe until a newline, the end of
 * the pipe or the deadline. An object is built just on success, and from then on it owns the
 * child: its destructor ends and reaps it. Export has to run before the code that opens a
 * connection from DISPLAY.
 */
#include "client/gl/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>

namespace client::gl {
namespace {

// Blocks until the child is reaped, so no zombie stays behind. A signal can interrupt waitpid,
// hence the retry on EINTR; another error, such as no such child, ends the loop.
void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

std::unique_ptr<VirtualDisplay> VirtualDisplay::Start(int width, int height, std::string* error,
                                                      double timeoutSeconds) {
    auto fail = [&](std::string why) -> std::unique_ptr<VirtualDisplay> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return fail("Xvfb: no pipe");
    std::string screen = std::to_string(width) + "x";
    screen += std::to_string(height);
    screen += "x24";
    // Taken before the fork so the child can tell whether its parent is still the same process.
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return fail("Xvfb: fork failed");
    }
    if (pid == 0) {
        // The server goes when we go, whatever way we go.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, no death signal would come; the changed
        // parent pid shows that case.
        if (getppid() != parent) _exit(1);
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        // The write end must survive exec: Xvfb reports the display number on it.
        int report = dup(fds[1]);
        std::string fd = std::to_string(report);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    // With our copy of the write end open, read would not see the end of the pipe when the child
    // exits.
    close(fds[1]);
    std::string number;
    // One fixed deadline for the whole wait: interrupted polls and partial reads do not extend it.
    auto deadline = std::chrono::steady_clock::now() +
                    std::chrono::milliseconds(static_cast<long>(timeoutSeconds * 1000));
    bool done = false, died = false;
    while (!done) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now())
                        .count();
        if (left <= 0) break;
        pollfd p{fds[0], POLLIN, 0};
        int r = poll(&p, 1, static_cast<int>(left));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        char buf[32];
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) {
            died = true;  // closed without a number: Xvfb is missing or exited
            break;
        }
        // The number may come in pieces: "1" and then "2\n" gives "12". The newline marks it as
        // complete.
        for (ssize_t i = 0; i < n; ++i) {
            if (buf[i] == '\n')
                done = true;
            else if (buf[i] >= '0' && buf[i] <= '9')
                number += buf[i];
        }
    }
    close(fds[0]);
    if (!done || number.empty()) {
        Stop(pid);
        return fail(died ? "Xvfb is not installed or exited at once (package xvfb)"
                         : "Xvfb did not come up in time");
    }
    std::string name = ":";
    name += number;
    return std::unique_ptr<VirtualDisplay>(new VirtualDisplay(pid, std::move(name)));
}

VirtualDisplay::~VirtualDisplay() {
    Stop(pid_);
}

void VirtualDisplay::Export() const {
    setenv("DISPLAY", name_.c_str(), 1);
}

}  // namespace client::gl
