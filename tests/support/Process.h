#pragma once
// Runs a program as a child process, as the process tests need it: the arguments as a list (no
// shell between), standard input from a string, standard output and error captured, more
// environment, and the exit code or the signal that ended it. The captures go to files in a
// TempDir of the run's own, removed with it.
//
// RunProcess runs to the end. ChildProcess starts one and lets the test talk to it first: a line
// to its input, a line from its output (blocking until it comes, up to a timeout), a signal.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace testsupport {

struct ProcessRun {
    int exitCode = -1;  // -1 when a signal ended it
    int signal = 0;     // the signal that ended it, 0 for none
    std::string out, err;

    // Standard output line by line, without the newlines.
    std::vector<std::string> OutLines() const {
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

struct ProcessOptions {
    std::string input;               // standard input, whole
    std::vector<std::string> env;    // "NAME=value" added to (or replacing in) this environment
    std::vector<std::string> unset;  // names taken out of the environment
};

// "a b  c" -> {"a", "b", "c"}: for literal option lists in tests (no quoting).
inline std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

namespace detail {

inline std::vector<std::string> Environment(const ProcessOptions& o) {
    std::vector<std::string> env;
    auto named = [](const std::string& entry, const std::string& name) {
        return entry.compare(0, name.size() + 1, name + "=") == 0;
    };
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool drop = false;
        for (const std::string& name : o.unset) drop = drop || named(entry, name);
        for (const std::string& add : o.env)
            drop = drop || named(entry, add.substr(0, add.find('=')));
        if (!drop) env.push_back(entry);
    }
    env.insert(env.end(), o.env.begin(), o.env.end());
    return env;
}

inline std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

inline void Finish(int status, ProcessRun& r) {
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
}

}  // namespace detail

inline ProcessRun RunProcess(std::vector<std::string> argv, const ProcessOptions& o = {}) {
    TempDir dir("siren-run-");
    const std::string in = dir / "in", out = dir / "out", err = dir / "err";
    WriteFile(in, o.input);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> env = detail::Environment(o);
    std::vector<char*> args = detail::Pointers(argv), envp = detail::Pointers(env);
    ProcessRun r;
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &files, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        r.err = "cannot start " + argv[0] + ": " + std::strerror(spawned);
        return r;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    detail::Finish(status, r);
    r.out = ReadFile(out);
    r.err = ReadFile(err);
    return r;
}

inline ProcessRun RunProcess(std::vector<std::string> argv, const std::string& input) {
    ProcessOptions o;
    o.input = input;
    return RunProcess(std::move(argv), o);
}

// The game's binary with these arguments.
inline ProcessRun RunSiren(const std::vector<std::string>& args, const ProcessOptions& o = {}) {
    std::vector<std::string> argv{SIREN_APP_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProcess(std::move(argv), o);
}
inline ProcessRun RunSiren(const std::vector<std::string>& args, const std::string& input) {
    ProcessOptions o;
    o.input = input;
    return RunSiren(args, o);
}

// A running child: its input and output are pipes, its standard error a file.
class ChildProcess {
  public:
    explicit ChildProcess(std::vector<std::string> argv, const ProcessOptions& o = {})
        : dir_("siren-child-") {
        // A child that has ended must not take the test down with it when the test writes.
        std::signal(SIGPIPE, SIG_IGN);
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, in[0], 0);
        posix_spawn_file_actions_adddup2(&files, out[1], 1);
        const std::string err = dir_ / "err";
        posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        std::vector<std::string> env = detail::Environment(o);
        std::vector<char*> args = detail::Pointers(argv), envp = detail::Pointers(env);
        if (posix_spawnp(&pid_, args[0], &files, nullptr, args.data(), envp.data()) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&files);
        close(in[0]);
        close(out[1]);
        toChild_ = in[1];
        fromChild_ = out[0];
    }
    ~ChildProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            Wait();
        }
        if (toChild_ >= 0) close(toChild_);
        if (fromChild_ >= 0) close(fromChild_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0; }

    void Send(const std::string& line) {
        const std::string bytes = line + "\n";
        for (std::size_t at = 0; at < bytes.size();) {
            const ssize_t n = write(toChild_, bytes.data() + at, bytes.size() - at);
            if (n <= 0) return;
            at += static_cast<std::size_t>(n);
        }
    }
    // Closes its standard input (end of input).
    void CloseInput() {
        if (toChild_ >= 0) close(toChild_);
        toChild_ = -1;
    }

    // The next line of its output; nullopt at its end or when none came within `timeout`.
    std::optional<std::string> ReadLine(
        std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            const std::size_t nl = buffer_.find('\n');
            if (nl != std::string::npos) {
                std::string line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            if (left.count() <= 0) return std::nullopt;
            pollfd p{fromChild_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            char chunk[4096];
            const ssize_t n = read(fromChild_, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    void Signal(int signo) {
        if (pid_ > 0) kill(pid_, signo);
    }

    // Waits for its end: the exit code or signal, what was left of its output, its error.
    ProcessRun Wait() {
        ProcessRun r;
        if (pid_ > 0) {
            int status = 0;
            while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
            }
            detail::Finish(status, r);
            pid_ = 0;
        }
        while (fromChild_ >= 0) {
            char chunk[4096];
            const ssize_t n = read(fromChild_, chunk, sizeof chunk);
            if (n <= 0) break;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
        r.out = buffer_;
        r.err = ReadFile(dir_ / "err");
        return r;
    }

  private:
    TempDir dir_;
    pid_t pid_ = 0;
    int toChild_ = -1, fromChild_ = -1;
    std::string buffer_;
};

}  // namespace testsupport
