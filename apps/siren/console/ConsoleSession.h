#pragma once
// The automation console: one JSON object per input line, one JSON answer per line, in order.
// Success is {"ok":true,...}; anything wrong answers {"ok":false,"error":"..."} and the session
// goes on. Standard output carries answers only; the log goes to standard error.
#include <memory>
#include <string>
#include <string_view>

namespace game {
class GameHost;
}

namespace siren {

struct Options;

class ConsoleSession {
public:
    // The host must have booted (or failed to, see SetBootError) before lines arrive.
    explicit ConsoleSession(game::GameHost& host);
    ~ConsoleSession();

    // Every line that does not arrive while the boot failed is answered by a command.
    void SetBootError(std::string error);
    // Answers one line (without its newline), as compact JSON without a newline.
    std::string Handle(std::string_view line);
    bool QuitRequested() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// `siren console`: boots the game headless, then answers standard input until quit or EOF.
int RunConsole(const Options& options);

}  // namespace siren
