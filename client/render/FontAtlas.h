#pragma once
// Glyphs for UI text, rasterised by stb_truetype into atlas pages (single-channel textures) the
// first time a code point is asked for at a pixel size, so Chinese text needs no baking of every
// CJK glyph up front. Fonts are tried in order: a glyph comes from the first font that has it
// (DejaVu Sans for Latin, then WenQuanYi Micro Hei for CJK).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace client::gl {
class Texture2D;
}

namespace client::render {

class FontAtlas {
  public:
    struct Glyph {
        int page = -1;  // -1: nothing to draw (a space, or no font has it)
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        // The quad in pixels from the pen on the baseline, y down.
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float advance = 0;
        int font = -1;  // the font it came from; -1 when none has it
    };
    struct TextSize {
        float width = 0;
        float height = 0;
    };

    // Font files (TrueType, or the first face of a collection) in fallback order; a file that
    // cannot be read is skipped with a warning. Needs a current GL context. nullptr when no
    // font loads.
    static std::unique_ptr<FontAtlas> Create(const std::vector<std::string>& fontFiles,
                                             std::string* error = nullptr, int pageSize = 1024);
    // DejaVu Sans, then WenQuanYi Micro Hei: each from `assetsDir`/Fonts/ when there, else from
    // the Debian font package path found at build time.
    static std::vector<std::string> DefaultFontFiles(const std::string& assetsDir = {});
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // The glyph at that pixel size (the em size), rasterised on first use.
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
    // Extra advance between two glyphs of the same font.
    float Kerning(char32_t left, char32_t right, int pixelSize);
    // From the top of a line to its baseline, and from line to line, in pixels.
    float Ascent(int pixelSize) const;
    float LineHeight(int pixelSize) const;
    // The box the text takes: the widest line and the lines' total height.
    TextSize Measure(std::string_view utf8, int pixelSize);
    // Where one line's glyphs put ink, from the pen at its start on the line's top (y down), as
    // UiBatcher::DrawText draws them. Empty (all 0) when nothing shows.
    struct Ink {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty = true;
    };
    Ink InkOf(std::string_view utf8, int pixelSize);

    // The first font with a glyph for it, -1 for none.
    int FontFor(char32_t codepoint) const;
    std::size_t FontCount() const;
    int PageCount() const;
    int PageSize() const;
    std::size_t GlyphCount() const;
    const gl::Texture2D& Page(int index) const;

  private:
    FontAtlas();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace client::render
