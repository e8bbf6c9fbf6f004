#pragma once
// The automation console: one JSON object per input line, one JSON answer per line, in order.
// Success is {"ok":true,...}; anything wrong answers {"ok":false,"error":"..."} and the session
// goes on. Standard output carries answers only; the log goes to standard error.
//
// An answer follows the write it reports: the save is flushed before the answer of every line.
// A line longer than kMaxLineBytes is refused at once, unparsed; an error answer quotes at most
// kQuoteLimit characters of the line.
#include <memory>
#include <string>
#include <string_view>

namespace game {
class GameHost;
}

namespace siren {

// 1 MB of UTF-8: far beyond any command, small enough to parse at once.
inline constexpr std::size_t kMaxLineBytes = 1u << 20;
inline constexpr std::size_t kQuoteLimit = 200;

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

}  // namespace siren
