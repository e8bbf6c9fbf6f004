#pragma once
// The primary pointer (mouse or first touch) as the frame sees it: where it is, whether it is
// held, and in which frame it last went down and up. Screen points are pixels of the window or
// canvas with the origin at the bottom-left corner and y growing upwards; hosts whose windows
// count from the top flip y once when they feed events in.
#include <cstdint>
#include <limits>

namespace engine::input {

struct ScreenPoint {
    float x = 0.0f;
    float y = 0.0f;

    friend constexpr bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

class PointerState {
  public:
    static constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();

    // `frame` is the frame the event counts for (the canvas passes the running frame, or the
    // next one for events that arrive between frames).
    void Press(ScreenPoint at, std::uint64_t frame);
    void Release(ScreenPoint at, std::uint64_t frame);
    void Move(ScreenPoint to);

    bool IsDown() const { return down_; }
    ScreenPoint Position() const { return position_; }
    // Where the current (or last) press began.
    ScreenPoint PressPosition() const { return pressPosition_; }
    // How far the current (or last) press got from where it began, at most, in pixels: a press
    // that went past the drag threshold is a drag even when it comes back to let go.
    float Travel() const { return travel_; }
    bool PressedInFrame(std::uint64_t frame) const { return pressFrame_ == frame; }
    bool ReleasedInFrame(std::uint64_t frame) const { return releaseFrame_ == frame; }

  private:
    ScreenPoint position_{};
    ScreenPoint pressPosition_{};
    bool down_ = false;
    float travel_ = 0.0f;
    std::uint64_t pressFrame_ = kNever;
    std::uint64_t releaseFrame_ = kNever;
};

}  // namespace engine::input
