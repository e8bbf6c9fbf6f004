#pragma once
// The 2D pass for the interface: coloured and textured quads and text in screen pixels (origin
// at the top left, y down), alpha-blended in submission order. Quads are gathered into one
// vertex stream and drawn in as few calls as the texture changes allow.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "client/render/Color.h"
#include "client/render/FontAtlas.h"
#include "client/render/RenderSettings.h"

namespace client::gl {
class Texture2D;
}

namespace client::render {

struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;
};

class UiBatcher {
  public:
    static std::unique_ptr<UiBatcher> Create(std::string* error = nullptr);
    ~UiBatcher();
    UiBatcher(const UiBatcher&) = delete;
    UiBatcher& operator=(const UiBatcher&) = delete;

    // Starts a pass over the target as it is (no clear); coordinates are its pixels.
    void Begin(const FrameTarget& target);
    void DrawRect(const UiRect& rect, Color color);
    // `uv` picks the part of the texture, v = 0 being its first row.
    void DrawImage(const gl::Texture2D& texture, const UiRect& rect, Color tint = Color::White(),
                   const UiRect& uv = {0, 0, 1, 1});
    // Any four corners (screen pixels, in the order the texture's (0,0), (1,0), (1,1), (0,1)
    // go to): rotated and sheared pictures such as the bones of a skeleton. A null texture
    // fills the quad with the plain colour.
    struct Corners {
        float x[4], y[4];
    };
    void DrawQuad(const gl::Texture2D* texture, const Corners& corners, Color tint);
    // Text whose first line's top is at y; '\n' starts a new line. Glyphs snap to whole pixels
    // so small text stays sharp. Returns the block's size.
    FontAtlas::TextSize DrawText(FontAtlas& font, std::string_view utf8, float x, float y,
                                 int pixelSize, Color color);
    // Later quads are cut to the rectangle (masks, scroll lists); nullopt draws everywhere.
    void SetClip(std::optional<UiRect> clip);
    // Draws what is gathered and restores the GL state the 3D pass expects.
    void End();

    // Draw calls of the last finished pass.
    int LastDrawCalls() const;

  private:
    UiBatcher();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace client::render
