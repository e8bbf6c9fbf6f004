#pragma once
// A private X server (Xvfb) for drawing without a screen: tests, benchmarks and screenshot runs.
// It takes the first free display number itself (-displayfd), so parallel runs never collide,
// and it dies with this process even when the process crashes.
#include <memory>
#include <string>

namespace client::gl {

class VirtualDisplay {
  public:
    // Starts `Xvfb` with one screen of width×height×24. nullptr and the reason in *error when
    // Xvfb is not installed or does not come up within `timeoutSeconds`.
    static std::unique_ptr<VirtualDisplay> Start(int width = 1080, int height = 1920,
                                                 std::string* error = nullptr,
                                                 double timeoutSeconds = 10.0);
    // Stops the server and waits for it.
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N".
    const std::string& Name() const { return name_; }
    // Sets DISPLAY to it for this process, which is where GLFW looks.
    void Export() const;

  private:
    VirtualDisplay(int pid, std::string name) : pid_(pid), name_(std::move(name)) {}
    int pid_;
    std::string name_;
};

}  // namespace client::gl
