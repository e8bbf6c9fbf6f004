#pragma once
// The client tests' GL context: one hidden window on a private Xvfb per test process, made by
// the first test that needs it and kept until the process ends. Without Xvfb the GL tests skip
// with the reason, except where a run must prove it drew (CI or SIREN_REQUIRE_GL set): there
// they fail.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "client/gl/Image.h"
#include "client/gl/Window.h"

namespace client::testing {

// The shared window with its context current, or nullptr and the reason.
gl::Window* SharedWindow(std::string* whyNot);

class GlTest : public ::testing::Test {
  protected:
    void SetUp() override;
    gl::Window* window_ = nullptr;
};

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Pixels of the rectangle (clipped to the image) for which `match` holds, and how many were
// looked at.
struct Count {
    int matching = 0;
    int total = 0;
    double Share() const { return total ? static_cast<double>(matching) / total : 0.0; }
};
Count CountPixels(const gl::Image& image, PixelRect rect,
                  const std::function<bool(gl::Rgba)>& match);

// Same hue family: the colour points the same way as `albedo` in RGB space (lighting scales a
// flat-shaded colour but keeps its direction), and is not near black.
bool SameHue(gl::Rgba pixel, gl::Rgba albedo, double minCosine = 0.995);
// Within `tolerance` on every channel.
bool Near(gl::Rgba a, gl::Rgba b, int tolerance);
// Mean of 0.299 R + 0.587 G + 0.114 B over the rectangle.
double MeanLuma(const gl::Image& image, PixelRect rect);
// With SIREN_TEST_SHOTS set to a folder, writes the frame there as <name>.png, so a person can
// look at what a test saw; otherwise nothing.
void SaveShot(const gl::Image& image, const std::string& name);
// A square of side 2·radius + 1 around a point.
PixelRect Around(float x, float y, int radius);

}  // namespace client::testing
