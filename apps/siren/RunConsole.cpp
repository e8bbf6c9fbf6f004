#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>

#include "apps/siren/HostSetup.h"
#include "apps/siren/Options.h"
#include "apps/siren/RunConsole.h"
#include "apps/siren/console/ConsoleSession.h"
#include "engine/time/LocalClock.h"
#include "game/host/GameHost.h"

namespace siren {
namespace {

volatile std::sig_atomic_t gStopSignal = 0;

void OnStopSignal(int signo) {
    gStopSignal = signo;
}

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Standard input, line by line. The stop signals are blocked except while waiting for input,
// so one that arrives during a command is taken once its answer is out, and one that arrives
// while waiting ends the wait at once (no window between a check and the wait).
class LineReader {
  public:
    LineReader() {
        sigset_t stops;
        sigemptyset(&stops);
        for (int s : kStopSignals) sigaddset(&stops, s);
        sigprocmask(SIG_BLOCK, &stops, &outside_);
        waiting_ = outside_;
        for (int s : kStopSignals) sigdelset(&waiting_, s);
        struct sigaction sa {};
        sa.sa_handler = OnStopSignal;
        sigemptyset(&sa.sa_mask);
        for (int s : kStopSignals) sigaction(s, &sa, nullptr);
    }
    ~LineReader() { sigprocmask(SIG_SETMASK, &outside_, nullptr); }

    // False at the end of input (a last line without a newline still comes first) or on a stop
    // signal.
    bool Next(std::string& line) {
        for (;;) {
            if (gStopSignal) return false;
            const std::size_t nl = buffer_.find('\n', scanned_);
            if (nl != std::string::npos) {
                line.assign(buffer_, 0, nl);
                buffer_.erase(0, nl + 1);
                scanned_ = 0;
                return true;
            }
            scanned_ = buffer_.size();
            if (eof_) {
                if (buffer_.empty()) return false;
                line.swap(buffer_);
                buffer_.clear();
                scanned_ = 0;
                return true;
            }
            pollfd in{STDIN_FILENO, POLLIN, 0};
            int r = ppoll(&in, 1, nullptr, &waiting_);
            if (r < 0) {
                if (errno == EINTR) continue;  // a stop signal: seen at the top
                eof_ = true;
                continue;
            }
            char chunk[65536];
            ssize_t n = read(STDIN_FILENO, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                eof_ = true;
                continue;
            }
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

  private:
    sigset_t outside_{}, waiting_{};
    std::string buffer_;
    std::size_t scanned_ = 0;
    bool eof_ = false;
};

}  // namespace

int RunConsole(const Options& options) {
    std::string error;
    auto host = MakeHost(options, error);
    if (!host) {
        std::fprintf(stderr, "siren: %s\n", error.c_str());
        return 1;
    }
    // Without --now the device clock starts at the machine's time and then moves only with the
    // frames the console runs, as it does with --now: a run is reproducible either way.
    if (!options.now) engine::DeviceClock().SetManual(engine::LocalClock::SystemNow());
    // The session's log memory must see the boot's lines too.
    ConsoleSession session(*host);
    host->Start();
    if (!host->RunUntilBooted(60.0))
        session.SetBootError("the game did not finish booting within 60 s of game time");
    LineReader reader;
    std::string line;
    while (reader.Next(line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string answer = session.Handle(line);
        answer.push_back('\n');
        std::fwrite(answer.data(), 1, answer.size(), stdout);
        std::fflush(stdout);
        if (session.QuitRequested()) break;
    }
    host->Quit();
    // Stopped by a signal: the save is written; the exit status says which signal it was.
    if (gStopSignal) return 128 + gStopSignal;
    return 0;
}

}  // namespace siren
