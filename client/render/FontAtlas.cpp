/*
 * Turns code points into textured quads and text measurements, with one glyph cache behind both. A
 * lookup that misses the cache picks a font, rasterises the glyph, packs its bitmap into the last
 * atlas page and stores the result, so measuring text can also fill the atlas and needs the GL
 * context current. At least one font is loaded by the time an atlas is handed out, which lets the
 * metric methods read the first one unchecked. Pages and cached glyphs stay until the atlas is
 * destroyed.
 */
#include "client/render/FontAtlas.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "client/gl/Texture2D.h"
#include "client/render/Utf8.h"
#include "engine/log/Log.h"

namespace client::render {

namespace {

struct Font {
    std::string path;
    // stb_truetype keeps a pointer to these bytes inside info, so they must outlive it and must
    // not be reallocated once LoadFont has run.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;  // font units
};

// One glyph per (code point, pixel size).
std::uint64_t Key(char32_t cp, int px) {
    // The size takes the low 16 bits and the code point the bits above: 'A' (65) at 32 px gives 65
    // * 65536 + 32 = 4259872. GetGlyph clamps the size to 512 first, so it cannot lose bits here.
    return (static_cast<std::uint64_t>(cp) << 16) | static_cast<std::uint16_t>(px);
}

bool LoadFont(const std::string& path, Font& font) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    font.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (font.data.empty()) return false;
    // A collection (.ttc) holds several faces; the first is the regular one.
    int offset = stbtt_GetFontOffsetForIndex(font.data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font.info, font.data.data(), offset)) return false;
    stbtt_GetFontVMetrics(&font.info, &font.ascent, &font.descent, &font.lineGap);
    font.path = path;
    return true;
}

}  // namespace

struct FontAtlas::Impl {
    std::vector<std::unique_ptr<Font>> fonts;
    std::vector<std::unique_ptr<gl::Texture2D>> pages;
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    int pageSize = 1024;
    // Shelf packing in the last page.
    int penX = 0, penY = 0, shelf = 0;

    // Pixels per font unit, with the em square mapped to px. At 2048 units per em and 32 px it is
    // 1/64, so an advance of 1024 units becomes 16 px.
    float Scale(int font, int px) const {
        return stbtt_ScaleForMappingEmToPixels(&fonts[static_cast<std::size_t>(font)]->info,
                                               static_cast<float>(px));
    }

    // Glyph index 0 is the font's missing-glyph slot, so it counts as not found and the search
    // moves on to the next font.
    int FontFor(char32_t cp) const {
        for (std::size_t i = 0; i < fonts.size(); ++i)
            if (stbtt_FindGlyphIndex(&fonts[i]->info, static_cast<int>(cp)) != 0)
                return static_cast<int>(i);
        return -1;
    }

    // A free spot of w×h (plus a one-texel gap) in the atlas; false when it cannot fit a page.
    bool Place(int w, int h, int& page, int& x, int& y) {
        const int pad = 1;
        if (w + pad > pageSize || h + pad > pageSize) return false;
        // A glyph that would cross the right edge starts a new shelf below the tallest glyph of
        // the current one. With 1024-texel pages, a pen at 1000 and a width of 30, 1031 is past
        // the edge, so x returns to 0.
        if (pages.empty() || penX + w + pad > pageSize) {
            penX = 0;
            penY += shelf;
            shelf = 0;
        }
        // Tested after the shelf change because that moves penY; it also catches a glyph taller
        // than its shelf that would run past the bottom. The page starts zeroed so that the gaps
        // between glyphs read as no coverage.
        if (pages.empty() || penY + h + pad > pageSize) {
            std::vector<std::uint8_t> zero(static_cast<std::size_t>(pageSize) * pageSize, 0);
            pages.push_back(gl::Texture2D::Create(pageSize, pageSize, gl::Texture2D::Format::R8,
                                                  zero.data(), true));
            penX = penY = shelf = 0;
        }
        page = static_cast<int>(pages.size()) - 1;
        x = penX;
        y = penY;
        penX += w + pad;
        shelf = std::max(shelf, h + pad);
        return true;
    }

    Glyph Rasterise(char32_t cp, int px) {
        Glyph g;
        int fi = FontFor(cp);
        // Nothing has it: the first font's missing-glyph box, so the gap shows.
        g.font = fi;
        Font& f = *fonts[static_cast<std::size_t>(std::max(fi, 0))];
        int index = fi < 0 ? 0 : stbtt_FindGlyphIndex(&f.info, static_cast<int>(cp));
        float scale = Scale(std::max(fi, 0), px);
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&f.info, index, &advance, &bearing);
        // Set before the early returns below, so a space, or a glyph too big for a page, still
        // moves the pen while its page stays -1. GetGlyph caches that result too and does not try
        // again.
        g.advance = static_cast<float>(advance) * scale;
        int x0, y0, x1, y1;
        stbtt_GetGlyphBitmapBox(&f.info, index, scale, scale, &x0, &y0, &x1, &y1);
        int w = x1 - x0, h = y1 - y0;
        if (w <= 0 || h <= 0 || stbtt_IsGlyphEmpty(&f.info, index)) return g;
        int page, ax, ay;
        if (!Place(w, h, page, ax, ay)) return g;
        std::vector<unsigned char> bitmap(static_cast<std::size_t>(w) * h);
        stbtt_MakeGlyphBitmap(&f.info, bitmap.data(), w, h, w, scale, scale, index);
        pages[static_cast<std::size_t>(page)]->Update(ax, ay, w, h, bitmap.data());
        const float inv = 1.0f / static_cast<float>(pageSize);
        g.page = page;
        g.u0 = static_cast<float>(ax) * inv;
        g.v0 = static_cast<float>(ay) * inv;
        g.u1 = static_cast<float>(ax + w) * inv;
        g.v1 = static_cast<float>(ay + h) * inv;
        g.x0 = static_cast<float>(x0);
        g.y0 = static_cast<float>(y0);
        g.x1 = static_cast<float>(x1);
        g.y1 = static_cast<float>(y1);
        return g;
    }
};

FontAtlas::FontAtlas() : impl_(std::make_unique<Impl>()) {}
FontAtlas::~FontAtlas() = default;

std::unique_ptr<FontAtlas> FontAtlas::Create(const std::vector<std::string>& files,
                                             std::string* error, int pageSize) {
    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    atlas->impl_->pageSize = std::clamp(pageSize, 64, 4096);
    for (const std::string& path : files) {
        auto font = std::make_unique<Font>();
        if (!path.empty() && LoadFont(path, *font)) {
            atlas->impl_->fonts.push_back(std::move(font));
        } else {
            std::string line = "Font not loaded: \"";
            line += path;
            line += "\"";
            engine::log::Warning(line);
        }
    }
    if (atlas->impl_->fonts.empty()) {
        if (error) *error = "no font could be loaded";
        return nullptr;
    }
    return atlas;
}

std::vector<std::string> FontAtlas::DefaultFontFiles(const std::string& assetsDir) {
    std::vector<std::string> out;
    for (std::string installed : {std::string(SIREN_FONT_LATIN), std::string(SIREN_FONT_CJK)}) {
        std::string shipped;
        if (!assetsDir.empty() && !installed.empty()) {
            // Only the file name of the installed path is reused, so a shipped font is found only
            // under that same name. The error_code overload below returns false on failure instead
            // of throwing, which falls back to the installed path.
            auto candidate = std::filesystem::path(assetsDir) / "Fonts" /
                             std::filesystem::path(installed).filename();
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec)) shipped = candidate.string();
        }
        out.push_back(shipped.empty() ? installed : shipped);
    }
    return out;
}

// The reference stays valid while more glyphs are added, since unordered_map does not move its
// elements on a rehash. Sizes are clamped before the key is made, so 600 and 512 share one entry.
const FontAtlas::Glyph& FontAtlas::GetGlyph(char32_t cp, int px) {
    px = std::clamp(px, 1, 512);
    auto key = Key(cp, px);
    auto it = impl_->glyphs.find(key);
    if (it != impl_->glyphs.end()) return it->second;
    return impl_->glyphs.emplace(key, impl_->Rasterise(cp, px)).first->second;
}

float FontAtlas::Kerning(char32_t left, char32_t right, int px) {
    int fl = impl_->FontFor(left), fr = impl_->FontFor(right);
    if (fl < 0 || fl != fr) return 0.0f;
    const stbtt_fontinfo& info = impl_->fonts[static_cast<std::size_t>(fl)]->info;
    int k = stbtt_GetCodepointKernAdvance(&info, static_cast<int>(left), static_cast<int>(right));
    return static_cast<float>(k) * impl_->Scale(fl, std::clamp(px, 1, 512));
}

float FontAtlas::Ascent(int px) const {
    return static_cast<float>(impl_->fonts[0]->ascent) * impl_->Scale(0, px);
}

// stb_truetype gives descent as a negative number below the baseline, so subtracting it adds
// height: 1900 - (-500) + 0 is 2400 units, or 37.5 px at a scale of 1/64.
float FontAtlas::LineHeight(int px) const {
    const Font& f = *impl_->fonts[0];
    return static_cast<float>(f.ascent - f.descent + f.lineGap) * impl_->Scale(0, px);
}

// A newline closes the current line and clears prev, so no kerning is applied across it. Empty
// text still counts as one line, and a trailing newline adds another.
FontAtlas::TextSize FontAtlas::Measure(std::string_view utf8, int px) {
    TextSize size;
    float line = 0.0f;
    int lines = 1;
    char32_t prev = 0;
    for (char32_t cp : DecodeUtf8(utf8)) {
        if (cp == U'\n') {
            size.width = std::max(size.width, line);
            line = 0.0f;
            prev = 0;
            ++lines;
            continue;
        }
        if (prev) line += Kerning(prev, cp, px);
        line += GetGlyph(cp, px).advance;
        prev = cp;
    }
    size.width = std::max(size.width, line);
    size.height = LineHeight(px) * static_cast<float>(lines);
    return size;
}

FontAtlas::Ink FontAtlas::InkOf(std::string_view utf8, int px) {
    Ink ink;
    const float baseline = Ascent(px);
    float pen = 0.0f;
    char32_t prev = 0;
    for (char32_t cp : DecodeUtf8(utf8)) {
        if (cp == U'\n') break;
        if (prev) pen += Kerning(prev, cp, px);
        prev = cp;
        const Glyph& g = GetGlyph(cp, px);
        if (g.page >= 0 && g.x1 > g.x0 && g.y1 > g.y0) {
            // Only the drawn position is rounded; pen keeps its fraction so that errors do not
            // build up. Advances of 7.4 put three glyphs at 0, 7 and 15 (from 14.8).
            const float x0 = std::round(pen) + g.x0, x1 = std::round(pen) + g.x1;
            const float y0 = std::round(baseline) + g.y0, y1 = std::round(baseline) + g.y1;
            // The first box replaces the initial zeros, because taking the minimum with them would
            // stretch the ink to the start of the line.
            if (ink.empty) {
                ink = {x0, y0, x1, y1, false};
            } else {
                ink.x0 = std::min(ink.x0, x0), ink.y0 = std::min(ink.y0, y0);
                ink.x1 = std::max(ink.x1, x1), ink.y1 = std::max(ink.y1, y1);
            }
        }
        pen += g.advance;
    }
    return ink;
}

int FontAtlas::FontFor(char32_t cp) const {
    return impl_->FontFor(cp);
}

std::size_t FontAtlas::FontCount() const {
    return impl_->fonts.size();
}

int FontAtlas::PageCount() const {
    return static_cast<int>(impl_->pages.size());
}

int FontAtlas::PageSize() const {
    return impl_->pageSize;
}

std::size_t FontAtlas::GlyphCount() const {
    return impl_->glyphs.size();
}

// A bad index throws std::out_of_range, and a glyph's page of -1 becomes a huge index here, so
// test the page before calling.
const gl::Texture2D& FontAtlas::Page(int index) const {
    return *impl_->pages.at(static_cast<std::size_t>(index));
}

}  // namespace client::render
