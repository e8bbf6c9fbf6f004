#pragma once
// Multi-frame procedures as C++20 coroutines. A function returning engine::Routine may
//   co_await Seconds(x)      — x seconds of game time (frozen while the time scale is 0),
//   co_await RealSeconds(x)  — x seconds of real time,
//   co_await NextFrame()     — the next frame,
//   co_await Until(pred)     — the first frame pred() holds (no wait if it already holds),
//   co_await OtherRoutine()  — runs that routine to its end as a step of this one.
// A routine does nothing until it is started (Routines::Start, Component::StartRoutine), which
// runs it at once up to its first wait. Waits resume in the routine phase of a later frame, never
// the frame they began in. Anything else cannot be awaited.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct Seconds {
    explicit Seconds(double s) : seconds(s) {}
    double seconds;
};
struct RealSeconds {
    explicit RealSeconds(double s) : seconds(s) {}
    double seconds;
};
struct NextFrame {};
struct Until {
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};

class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, Until, Child };
    struct Wait {
        WaitKind kind = WaitKind::None;
        double seconds = 0.0;
        std::function<bool()> predicate;
        Handle child;
    };

    struct WaitAwaiter {
        Wait wait;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h) noexcept { h.promise().wait = std::move(wait); }
        void await_resume() const noexcept {}
    };
    struct UntilAwaiter {
        std::function<bool()> predicate;
        bool await_ready() const { return !predicate || predicate(); }
        void await_suspend(Handle h) noexcept {
            h.promise().wait = Wait{WaitKind::Until, 0.0, std::move(predicate), {}};
        }
        void await_resume() const noexcept {}
    };
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        void await_suspend(Handle h) noexcept {
            h.promise().wait = Wait{WaitKind::Child, 0.0, {}, child};
        }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Wait wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        WaitAwaiter await_transform(Seconds s) {
            return {Wait{WaitKind::GameSeconds, s.seconds, {}, {}}};
        }
        WaitAwaiter await_transform(RealSeconds s) {
            return {Wait{WaitKind::RealSeconds, s.seconds, {}, {}}};
        }
        WaitAwaiter await_transform(NextFrame) { return {Wait{WaitKind::NextFrame, 0.0, {}, {}}}; }
        UntilAwaiter await_transform(Until u) { return {std::move(u.predicate)}; }
        ChildAwaiter await_transform(Routine&& r) { return {r.handle_}; }
        template <class T>
        void await_transform(T&&) = delete;
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Holds a coroutine (started or not).
    bool Valid() const { return static_cast<bool>(handle_); }
    // Ran to its end (or failed).
    bool Done() const { return handle_ && handle_.done(); }

  private:
    friend class Routines;
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    Handle handle_;
};

}  // namespace engine
