/*
 * Opens one virtual display and hidden window when a test first asks, and judges drawn frames by
 * their pixels. GlTest::SetUp goes through SharedWindow, which makes the context current again on
 * each successful call; if there is no window, the stored error becomes the reason for the skip or
 * failure. CountPixels does the walking and clipping, MeanLuma is built on it, and SameHue and
 * Near serve as conditions for it.
 */
#include "client/support/GlSession.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "client/gl/VirtualDisplay.h"

namespace client::testing {
namespace {

struct Session {
    std::unique_ptr<gl::VirtualDisplay> display;
    std::unique_ptr<gl::Window> window;
    std::string error;

    Session() {
        display = gl::VirtualDisplay::Start(1080, 1920, &error);
        if (!display) return;
        // Must come before Window::Create, which needs the display to be announced.
        display->Export();
        gl::WindowOptions options;
        options.visible = false;
        options.vsync = false;
        window = gl::Window::Create(options, &error);
    }
};

// Never destroyed: closing the window would unload Mesa's drivers, whose own allocations the
// leak checker would then report without being able to name them. Xvfb goes with the process
// (VirtualDisplay sets it to die with its parent).
Session& TheSession() {
    // Built once even if it fails, so a failed start is not retried and later tests report the
    // same error.
    static Session* session = new Session;
    return *session;
}

bool MustDraw() {
    const char* ci = std::getenv("CI");
    // SIREN_REQUIRE_GL counts by its mere presence, even when empty. CI must be non-empty and not
    // "false", so CI=0 still demands drawing.
    return std::getenv("SIREN_REQUIRE_GL") || (ci && *ci && std::string(ci) != "false");
}

}  // namespace

gl::Window* SharedWindow(std::string* whyNot) {
    Session& s = TheSession();
    if (!s.window) {
        if (whyNot) *whyNot = s.error;
        return nullptr;
    }
    s.window->MakeCurrent();
    return s.window.get();
}

void GlTest::SetUp() {
    std::string why;
    window_ = SharedWindow(&why);
    if (window_) return;
    if (MustDraw()) FAIL() << "no GL ES 3 context under Xvfb: " << why;
    GTEST_SKIP() << "no GL ES 3 context under Xvfb (" << why
                 << "); scripts/install-deps.sh client installs xvfb and Mesa";
}

Count CountPixels(const gl::Image& image, PixelRect r, const std::function<bool(gl::Rgba)>& match) {
    Count c;
    // A rectangle wholly outside the image leaves the loops empty, giving a total of 0 and a share
    // of 0.
    int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    int x1 = std::min(r.x + r.w, image.width), y1 = std::min(r.y + r.h, image.height);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            ++c.total;
            if (match(image.At(x, y))) ++c.matching;
        }
    return c;
}

bool SameHue(gl::Rgba p, gl::Rgba a, double minCosine) {
    double pl = std::sqrt(double(p.r) * p.r + double(p.g) * p.g + double(p.b) * p.b);
    double al = std::sqrt(double(a.r) * a.r + double(a.g) * a.g + double(a.b) * a.b);
    // Very dark pixels have no dependable direction: (10, 10, 10) has length 17.3 and is refused
    // whatever the albedo.
    if (pl < 30.0 || al <= 0.0) return false;
    double dot = double(p.r) * a.r + double(p.g) * a.g + double(p.b) * a.b;
    return dot / (pl * al) >= minCosine;
}

bool Near(gl::Rgba a, gl::Rgba b, int t) {
    return std::abs(a.r - b.r) <= t && std::abs(a.g - b.g) <= t && std::abs(a.b - b.b) <= t &&
           std::abs(a.a - b.a) <= t;
}

double MeanLuma(const gl::Image& image, PixelRect r) {
    double sum = 0.0;
    int n = 0;
    CountPixels(image, r, [&](gl::Rgba p) {
        // Borrows the clipped walk of CountPixels for its side effect; the returned true and the
        // count are not used.
        sum += 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
        ++n;
        return true;
    });
    return n ? sum / n : 0.0;
}

void SaveShot(const gl::Image& image, const std::string& name) {
    const char* dir = std::getenv("SIREN_TEST_SHOTS");
    if (!dir || !*dir) return;
    std::string path = dir;
    path += "/";
    path += name;
    path += ".png";
    std::string error;
    EXPECT_TRUE(gl::WritePng(path, image, &error)) << error;
}

PixelRect Around(float x, float y, int radius) {
    // Around(60.4, 10, 5) starts at 55, 5 and is 11 wide, with the rounded point in the middle.
    return {static_cast<int>(std::lround(x)) - radius, static_cast<int>(std::lround(y)) - radius,
            radius * 2 + 1, radius * 2 + 1};
}

}  // namespace client::testing
