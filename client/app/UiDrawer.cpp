/*
 * Turns widget trees into batched rectangles, textured shapes and glyphs, for the screen canvas
 * and for widgets standing in the world. Text passes through ParseRichText, which makes coloured
 * runs, and PlaceText, which splits them at newlines, wraps them with WrapText and gives each run
 * its pixel position. Draw and DrawWorldWidgets both send graphics through DrawGraphic, which
 * chooses text, a plain rectangle or a sprite look; masks, pictures and skeletons are handled in
 * Draw alone. Drawing happens between the batcher's Begin and End, and SetClip keeps clip_ equal
 * to the clip last given to the batcher.
 */
#include "client/app/UiDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "client/app/SkeletonDrawer.h"
#include "client/gl/Texture2D.h"
#include "client/render/OrthoCamera.h"
#include "client/render/ParticleSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Widget.h"

namespace client::app {

namespace {

using render::Color;
using render::UiRect;

constexpr int kSpriteSide = 64;
// Corner radius inside the 64-texel shape. DrawLook cuts its nine slices at this same distance, so
// the texture and the slicing must change together.
constexpr int kCornerTexels = 20;

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A white shape with a soft top-to-bottom shade, alpha anti-aliased at its edge.
std::unique_ptr<gl::Texture2D> MakeShape(bool circle) {
    const int n = kSpriteSide;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(n * n) * 4);
    // With the circle's radius of 32 the inner box shrinks to the centre point, so one distance
    // formula serves both shapes; the rounded square keeps an inner box reaching 12 texels each
    // way from the centre.
    const float r = circle ? n * 0.5f : static_cast<float>(kCornerTexels);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float fx = x + 0.5f, fy = y + 0.5f;
            // Distance outside the rounded box (negative inside).
            const float qx = std::max(std::fabs(fx - n * 0.5f) - (n * 0.5f - r), 0.0f);
            const float qy = std::max(std::fabs(fy - n * 0.5f) - (n * 0.5f - r), 0.0f);
            const float d = std::sqrt(qx * qx + qy * qy) - r;
            // Coverage falls from 1 to 0 over one texel across the edge. In the rounded square the
            // outermost texel halfway along a side has d = 19.5 - 20 = -0.5 and stays opaque,
            // while the corner texel has d of about 7.6 and is fully transparent.
            const float a = std::clamp(0.5f - d, 0.0f, 1.0f);
            // The shade runs from 255 in the top row to 225 in the bottom one, and multiplies
            // whatever colour the shape is later drawn in.
            const float shade = 1.0f - 0.12f * (fy / n);
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * n + x) * 4];
            const auto v = static_cast<std::uint8_t>(std::lround(255.0f * shade));
            p[0] = p[1] = p[2] = v;
            p[3] = static_cast<std::uint8_t>(std::lround(255.0f * a));
        }
    }
    return gl::Texture2D::Create(n, n, gl::Texture2D::Format::Rgba8, px.data(), true);
}

Color ToRender(engine::ui::Color c) {
    return {c.r, c.g, c.b, c.a};
}

Color Mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

std::optional<Color> NamedColor(std::string_view v) {
    if (v.empty()) return std::nullopt;
    if (v[0] == '#') return Color::FromHex(v);
    // Names match in any letter case; an unknown name gives nullopt, and the caller picks the
    // substitute.
    const std::string n = Lower(v);
    if (n == "white") return Color::White();
    if (n == "black") return Color::Black();
    if (n == "red") return Color{1, 0, 0, 1};
    if (n == "green") return Color{0, 0.5f, 0, 1};
    if (n == "blue") return Color{0, 0, 1, 1};
    if (n == "yellow") return Color{1, 0.92f, 0.016f, 1};
    if (n == "orange") return Color{1, 0.65f, 0, 1};
    if (n == "grey" || n == "gray") return Color{0.5f, 0.5f, 0.5f, 1};
    return std::nullopt;
}

// Intersection of two clip rectangles.
UiRect Intersect(const UiRect& a, const UiRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that don't meet give a zero size, not a negative one: spans 0 to 10 and 20 to 30
    // give x0 = 20 and x1 = 10, hence width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

// Splits text into runs of one colour, keeping open colour tags on a stack so that nested ones
// return to the colour around them. Bold, italic and size tags are removed without effect. With
// richText off, the whole string, even an empty one, comes back as a single run with its tags left
// in.
std::vector<TextRun> ParseRichText(std::string_view text, bool richText) {
    std::vector<TextRun> runs;
    if (!richText) {
        runs.push_back({std::string(text), Color::White(), false});
        return runs;
    }
    std::vector<Color> colors;
    std::string current;
    auto flush = [&] {
        if (current.empty()) return;
        // hasColor tells an explicit colour from the white placeholder, which DrawText replaces
        // with the text's own colour.
        TextRun run{current, colors.empty() ? Color::White() : colors.back(), !colors.empty()};
        // A dropped tag flushes too, so equal neighbours are joined again: "a<b>b</b>" yields one
        // run "ab".
        if (!runs.empty() && runs.back().hasColor == run.hasColor && runs.back().color == run.color)
            runs.back().text += run.text;
        else
            runs.push_back(std::move(run));
        current.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i);
            // A '<' that opens no known tag is kept as text, and scanning goes on from the next
            // character. In "1 < 2 <b>x</b>" the first '<' reaches to the '>' of "<b>", fails the
            // test and is printed, and "<b>" is still recognised afterwards.
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                const bool known = tag.rfind("color=", 0) == 0 || tag == "/color" || tag == "b" ||
                                   tag == "/b" || tag == "i" || tag == "/i" ||
                                   tag.rfind("size=", 0) == 0 || tag == "/size";
                if (known) {
                    flush();
                    if (tag.rfind("color=", 0) == 0) {
                        std::string_view v = tag.substr(6);
                        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\''))
                            v = v.substr(1, v.size() - 2);
                        // An unreadable colour still pushes an entry, a copy of the current colour
                        // or white, so that its closing tag pops its own entry and not the one
                        // outside it.
                        colors.push_back(NamedColor(v).value_or(colors.empty() ? Color::White()
                                                                               : colors.back()));
                    } else if (tag == "/color" && !colors.empty()) {
                        colors.pop_back();
                    }
                    i = close + 1;
                    continue;
                }
            }
        }
        current += text[i++];
    }
    flush();
    return runs;
}

namespace {

// Byte length of the UTF-8 sequence a lead byte starts, and its code point.
std::size_t NextCodePoint(std::string_view s, std::size_t i, char32_t& cp) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the length. A stray continuation byte or an invalid lead
    // counts as one byte, so the caller's loop moves forward on malformed text as well.
    std::size_t n = b < 0x80           ? 1
                    : (b >> 5) == 0x6  ? 2
                    : (b >> 4) == 0xE  ? 3
                    : (b >> 3) == 0x1E ? 4
                                       : 1;
    // A sequence cut off by the end of the string is taken as a single byte, which keeps the reads
    // below inside the view.
    if (i + n > s.size()) n = 1;
    // The mask strips the length bits, leaving 0x1F, 0x0F or 0x07 for two, three or four bytes. E4
    // B8 AD starts with 4, becomes 0x138 and then 0x4E2D.
    cp = n == 1 ? b : static_cast<char32_t>(b & (0xFF >> (n + 1)));
    for (std::size_t k = 1; k < n; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return n;
}

// Whether a line may break on either side of the character. The test is a wide one: everything
// from 0x2E80 up counts, apart from the halfwidth forms between 0xFF61 and 0xFFDC.
bool IsCjk(char32_t cp) {
    return cp >= 0x2E80 && !(cp >= 0xFF61 && cp <= 0xFFDC);
}

}  // namespace

// Breaks each line greedily so that it fits maxWidth, measuring pieces with the given callback and
// keeping run colours. Each input line gives at least one output line, so blank lines survive. A
// word wider than maxWidth is not split; it overhangs on a line of its own.
TextLines WrapText(const TextLines& lines, float maxWidth,
                   const std::function<float(std::string_view)>& width) {
    TextLines out;
    for (const auto& line : lines) {
        // Pieces that may not be split: a word with its trailing spaces, or one CJK character.
        struct Token {
            std::string text;
            std::size_t run;
            bool space;  // only spaces
            bool glued;  // continues the word before it in another run ("by <color>6%</color>.")
        };
        std::vector<Token> tokens;
        for (std::size_t r = 0; r < line.size(); ++r) {
            const std::string& t = line[r].text;
            std::string cur;
            bool curSpace = false;
            bool curGlued = false;
            // The run's first piece continues a word that the run before ended with.
            auto wordEnd = [&] {
                // A word is glued when the previous token comes from an earlier run, is not a
                // space and ends in an ASCII byte. After a CJK character the new run stays free to
                // start a line.
                return !tokens.empty() && !tokens.back().space && tokens.back().run != r &&
                       !tokens.back().text.empty() &&
                       static_cast<unsigned char>(tokens.back().text.back()) < 0x80;
            };
            auto flush = [&] {
                if (!cur.empty()) tokens.push_back({cur, r, curSpace, curGlued});
                cur.clear();
                curGlued = false;
            };
            for (std::size_t i = 0; i < t.size();) {
                char32_t cp = 0;
                const std::size_t n = NextCodePoint(t, i, cp);
                const std::string piece = t.substr(i, n);
                if (IsCjk(cp)) {
                    flush();
                    tokens.push_back({piece, r, false, false});
                } else if (cp == U' ') {
                    // Words and spaces go into separate tokens, so a change from one to the other
                    // flushes what has been gathered.
                    if (!curSpace) flush();
                    curSpace = true;
                    cur += piece;
                } else {
                    if (curSpace) flush();
                    if (cur.empty()) curGlued = wordEnd();
                    curSpace = false;
                    cur += piece;
                }
                i += n;
            }
            flush();
        }
        std::vector<TextRun> current;
        float used = 0.0f;
        auto append = [&](const Token& tk) {
            const TextRun& src = line[tk.run];
            // Tokens of one colour are joined back into a single run, which spares separate draws
            // and separately rounded positions.
            if (!current.empty() && current.back().hasColor == src.hasColor &&
                current.back().color == src.color)
                current.back().text += tk.text;
            else
                current.push_back({tk.text, src.color, src.hasColor});
        };
        auto endLine = [&] {
            // A break drops the spaces it falls on.
            while (!current.empty()) {
                std::string& t = current.back().text;
                while (!t.empty() && t.back() == ' ') t.pop_back();
                if (!t.empty()) break;
                current.pop_back();
            }
            out.push_back(std::move(current));
            current.clear();
            used = 0.0f;
        };
        // A word split over runs breaks as one: its width is that of all its pieces.
        std::vector<float> widths(tokens.size()), wordWidths(tokens.size());
        for (std::size_t i = 0; i < tokens.size(); ++i) widths[i] = width(tokens[i].text);
        // Filled from the back, so each token's sum already includes the glued pieces after it.
        for (std::size_t i = tokens.size(); i-- > 0;)
            wordWidths[i] =
                widths[i] +
                (i + 1 < tokens.size() && tokens[i + 1].glued ? wordWidths[i + 1] : 0.0f);
        bool wrapped = false;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const Token& tk = tokens[i];
            const float w = widths[i];
            // The break is decided at a word's first piece, with the width of the whole word. At
            // 10 units a character, "by 6%." with "6%" in colour has used 30 when it reaches "6%":
            // that piece alone would end at 50, but with the full stop it needs 60, so a maximum
            // of 55 moves both to the next line. Spaces and glued pieces don't start a break, nor
            // does the first piece on a line.
            if (used > 0.0f && used + wordWidths[i] > maxWidth && !tk.space && !tk.glued) {
                endLine();
                wrapped = true;
            }
            if (wrapped && tk.space && current.empty()) continue;
            append(tk);
            used += w;
        }
        endLine();
    }
    return out;
}

// Builds the drawer in order of need. Without a text font or a batcher it returns nullptr; without
// the looks table or the icon font it logs a warning and goes on with guessed looks or no icons.
std::unique_ptr<UiDrawer> UiDrawer::Create(const std::string& assetsDir, std::string* error) {
    std::unique_ptr<UiDrawer> d(new UiDrawer());
    d->font_ = render::FontAtlas::Create(render::FontAtlas::DefaultFontFiles(assetsDir), error);
    if (!d->font_) return nullptr;
    d->batcher_ = render::UiBatcher::Create(error);
    if (!d->batcher_) return nullptr;
    d->rounded_ = MakeShape(false);
    d->circle_ = MakeShape(true);
    // Must follow the batcher and both shapes, because their pointers are dereferenced here.
    d->skeletons_ = std::make_unique<SkeletonDrawer>(*d->batcher_, *d->circle_, *d->rounded_);
    std::string why;
    if (auto book = SpriteBook::Load(SpriteBook::DefaultFile(assetsDir), &why)) {
        d->sprites_ = std::move(*book);
        // Asks the member, not the local book, for the font file, since the book has just been
        // moved from.
        d->icons_ = render::FontAtlas::Create({d->sprites_.IconFontFile(assetsDir)}, &why);
        if (!d->icons_) engine::log::Warning("UI icons: " + why + " (sprites drawn without them)");
    } else {
        engine::log::Warning("UI sprites: " + why + " (looks guessed from the names)");
    }
    return d;
}

// Defined where SkeletonDrawer is a complete type, which destroying its owning pointer requires.
UiDrawer::~UiDrawer() = default;

// Lets the canvas size text with the font it is drawn in, leaving tags out of the measurement. The
// callback holds a plain pointer to this drawer's font, so the canvas must not measure text after
// the drawer is gone.
void UiDrawer::AttachMeasurer(engine::ui::Canvas& canvas) {
    render::FontAtlas* font = font_.get();
    canvas.SetTextMeasurer([font](const engine::ui::Text& t) {
        std::string plain;
        for (const TextRun& run : ParseRichText(t.GetText(), t.RichText())) plain += run.text;
        render::FontAtlas::TextSize s = font->Measure(plain, t.FontSize());
        return engine::ui::Vec2{s.width, s.height};
    });
}

// Works out where each run goes without drawing anything: splits at newlines, wraps, aligns the
// block and its lines, and gathers the box the visible glyphs cover. The rectangle is in target
// pixels with y pointing down, and scale turns the font size into pixels, never below 1.
TextPlacement PlaceText(render::FontAtlas& font, const engine::ui::Text& text, const UiRect& rect,
                        float scale) {
    TextPlacement out;
    const int px = std::max(1, static_cast<int>(std::lround(text.FontSize() * scale)));
    out.pixelSize = px;
    // Lines of runs.
    std::vector<std::vector<TextRun>> lines(1);
    for (TextRun& run : ParseRichText(text.GetText(), text.RichText())) {
        std::size_t start = 0;
        // The list of lines carries over from run to run, so a run continues the line the previous
        // one ended on. Each newline opens a new line even when nothing follows it.
        while (true) {
            const std::size_t nl = run.text.find('\n', start);
            TextRun piece{
                run.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start),
                run.color, run.hasColor};
            if (!piece.text.empty()) lines.back().push_back(std::move(piece));
            if (nl == std::string::npos) break;
            lines.emplace_back();
            start = nl + 1;
        }
    }
    // A rectangle without width turns wrapping off. The extra half pixel keeps text that just fits
    // from wrapping through small rounding differences.
    if (rect.w > 0.0f)
        lines = WrapText(lines, rect.w + 0.5f,
                         [&](std::string_view t) { return font.Measure(t, px).width; });
    out.lines = static_cast<int>(lines.size());
    const float lineHeight = font.LineHeight(px);
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    using A = engine::ui::TextAnchor;
    const A a = text.Alignment();
    float y = rect.y;
    // Upper anchors keep the rectangle's top. A block taller than the rectangle spills over:
    // centred, 40 pixels of text in a height of 30 start 5 above it.
    if (a == A::MiddleLeft || a == A::MiddleCenter || a == A::MiddleRight)
        y = rect.y + (rect.h - blockHeight) * 0.5f;
    else if (a == A::LowerLeft || a == A::LowerCenter || a == A::LowerRight)
        y = rect.y + rect.h - blockHeight;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const auto& line : lines) {
        float width = 0.0f;
        std::vector<float> widths;
        for (const TextRun& run : line) {
            widths.push_back(font.Measure(run.text, px).width);
            width += widths.back();
        }
        float x = rect.x;
        if (a == A::UpperCenter || a == A::MiddleCenter || a == A::LowerCenter)
            x = rect.x + (rect.w - width) * 0.5f;
        else if (a == A::UpperRight || a == A::MiddleRight || a == A::LowerRight)
            x = rect.x + rect.w - width;
        for (std::size_t i = 0; i < line.size(); ++i) {
            // Rounding goes to the drawn position alone; x itself advances by the exact widths, so
            // errors don't add up along the line.
            const float rx = std::round(x), ry = std::round(y);
            const render::FontAtlas::Ink ink = font.InkOf(line[i].text, px);
            if (!ink.empty) {
                // The first run with ink sets the box and later ones widen it. Starting from the
                // zeros instead would stretch it to the target's corner.
                if (!out.hasInk) {
                    x0 = rx + ink.x0, y0 = ry + ink.y0, x1 = rx + ink.x1, y1 = ry + ink.y1;
                } else {
                    x0 = std::min(x0, rx + ink.x0), y0 = std::min(y0, ry + ink.y0);
                    x1 = std::max(x1, rx + ink.x1), y1 = std::max(y1, ry + ink.y1);
                }
                out.hasInk = true;
            }
            out.runs.push_back({line[i], rx, ry});
            x += widths[i];
        }
        y += lineHeight;
    }
    if (out.hasInk) out.ink = {x0, y0, x1 - x0, y1 - y0};
    return out;
}

void UiDrawer::DrawText(const engine::ui::Text& text, const UiRect& rect, float scale,
                        float alpha) {
    const Color base = ToRender(text.GetColor());
    const TextPlacement placed = PlaceText(*font_, text, rect, scale);
    for (const PlacedRun& p : placed.runs) {
        // A run's tag replaces the text's red, green and blue; untagged runs take the text's
        // colour.
        Color c = p.run.hasColor
                      ? Color{p.run.color.r, p.run.color.g, p.run.color.b, p.run.color.a * base.a}
                      : base;
        c.a *= alpha;
        batcher_->DrawText(*font_, p.run.text, p.x, p.y, placed.pixelSize, c);
    }
    ++stats_.texts;
}

// Draws the look's glyph centred in the rectangle, sized by its shorter side: at an iconScale of
// 0.62, a 100 by 140 rectangle gets a 62-pixel glyph. Nothing is drawn without an icon font or
// when the glyph has no atlas page.
void UiDrawer::DrawIcon(const SpriteLook& look, const UiRect& rect, Color tint) {
    if (!icons_) return;
    const float side = std::min(rect.w, rect.h) * look.iconScale;
    const int px = std::max(1, static_cast<int>(std::lround(side)));
    const render::FontAtlas::Glyph& g = icons_->GetGlyph(look.icon, px);
    if (g.page < 0) return;
    // The glyph's box centred in the rectangle (the pen sits on the baseline, an ascent down).
    const float cx = rect.x + rect.w * 0.5f, cy = rect.y + rect.h * 0.5f;
    const float x = std::round(cx - (g.x0 + g.x1) * 0.5f);
    // DrawText takes the top of the line, so the ascent is subtracted. With cy = 50, an ascent of
    // 30 and a glyph from -20 to 0, y is 50 - 30 + 10 = 30; the baseline lands at 60 and the glyph
    // spans 40 to 60, centred on 50.
    const float y = std::round(cy - icons_->Ascent(px) - (g.y0 + g.y1) * 0.5f);
    char utf8[5] = {};
    const char32_t cp = look.icon;
    // The batcher takes a string, so the code point is encoded as UTF-8: U+F015 becomes EF 80 95.
    // The array starts zeroed and has room for a fifth byte, which leaves the string terminated.
    if (cp < 0x10000) {
        utf8[0] = static_cast<char>(0xE0 | (cp >> 12));
        utf8[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        utf8[2] = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        utf8[0] = static_cast<char>(0xF0 | (cp >> 18));
        utf8[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        utf8[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        utf8[3] = static_cast<char>(0x80 | (cp & 0x3F));
    }
    batcher_->DrawText(*icons_, utf8, x, y, px, Mul(look.iconColor, tint));
    ++stats_.icons;
}

void UiDrawer::SetClip(std::optional<UiRect> c) {
    // Passes a clip on only when it differs from the current one, so neighbouring graphics with
    // equal clips cause no state change.
    const bool same =
        c.has_value() == clip_.has_value() &&
        (!c || (c->x == clip_->x && c->y == clip_->y && c->w == clip_->w && c->h == clip_->h));
    if (!same) batcher_->SetClip(c);
    clip_ = c;
}

// Draws one graphic into a pixel rectangle, skipping empty ones. Scale is the number of pixels per
// widget unit and sets font sizes and corner radii.
void UiDrawer::DrawGraphic(const engine::ui::Graphic& g, const UiRect& rect,
                           std::optional<UiRect> clip, float alpha, float scale) {
    if (rect.w <= 0.0f || rect.h <= 0.0f) return;
    if (const auto* text = dynamic_cast<const engine::ui::Text*>(&g)) {
        SetClip(clip);
        if (!text->GetText().empty()) DrawText(*text, rect, scale, alpha);
        ++stats_.graphics;
        return;
    }
    const auto* image = dynamic_cast<const engine::ui::Image*>(&g);
    Color tint = ToRender(g.GetColor());
    // The alpha passed in replaces the colour's own.
    tint.a = alpha;
    if (!g.Material().empty()) {  // the grey-out looks
        // Any material name triggers this: the tint becomes its weighted brightness times 0.8, so
        // white turns to 0.8 grey and pure red to 0.24.
        const float l = 0.3f * tint.r + 0.59f * tint.g + 0.11f * tint.b;
        tint = {l * 0.8f, l * 0.8f, l * 0.8f, tint.a};
    }
    // A filled image shows the part its fill amount covers (radial fills as vertical).
    std::optional<UiRect> drawClip = clip;
    // The fill narrows the clip and leaves the rectangle whole, so the shape is cut off, not
    // squeezed. A horizontal fill of 0.25 from origin 1, in a rectangle at x = 100 and 200 wide,
    // shows 50 pixels from x = 250. Vertical fills grow up from the bottom unless the origin is 1.
    if (image && image->Type() == engine::ui::ImageType::Filled) {
        const float f = image->FillAmount();
        if (f <= 0.0f) return;
        UiRect part = rect;
        if (image->GetFillMethod() == engine::ui::FillMethod::Horizontal) {
            part.w = rect.w * f;
            if (image->FillOrigin() == 1) part.x = rect.x + rect.w - part.w;
        } else {
            part.h = rect.h * f;
            if (image->FillOrigin() != 1) part.y = rect.y + rect.h - part.h;
        }
        drawClip = drawClip ? Intersect(*drawClip, part) : part;
    }
    SetClip(drawClip);
    if (!image || image->Sprite().empty()) {
        batcher_->DrawRect(rect, tint);
    } else {
        DrawLook(sprites_.Look(image->Atlas(), image->Sprite()), rect, tint, scale);
    }
    ++stats_.graphics;
}

void UiDrawer::DrawLook(const SpriteLook& look, const UiRect& rect, Color tint, float scale) {
    const Color c = Mul(look.color, tint);
    if (look.shape == SpriteLook::Shape::None) {
        // only the icon below
    } else if (look.shape == SpriteLook::Shape::Plain) {
        batcher_->DrawRect(rect, c);
    } else if (look.shape == SpriteLook::Shape::Circle) {
        const float side = std::min(rect.w, rect.h);
        const UiRect sq{rect.x + (rect.w - side) * 0.5f, rect.y + (rect.h - side) * 0.5f, side,
                        side};
        batcher_->DrawImage(*circle_, sq, c);
    } else {
        // Nine slices keep the corners round at any size.
        const float corner = std::min({28.0f * scale, rect.w * 0.5f, rect.h * 0.5f});
        const float xs[4] = {rect.x, rect.x + corner, rect.x + rect.w - corner, rect.x + rect.w};
        const float ys[4] = {rect.y, rect.y + corner, rect.y + rect.h - corner, rect.y + rect.h};
        const float t = static_cast<float>(kCornerTexels) / kSpriteSide;
        const float us[4] = {0.0f, t, 1.0f - t, 1.0f};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                const UiRect q{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
                if (q.w <= 0.0f || q.h <= 0.0f) continue;
                batcher_->DrawImage(*rounded_, q, c,
                                    {us[i], us[j], us[i + 1] - us[i], us[j + 1] - us[j]});
            }
    }
    // Comes last so that the icon lies over the shape; it takes the tint but not the shape's
    // colour.
    if (look.icon) DrawIcon(look, rect, tint);
}

// Draws the canvas in its visiting order, turning rectangles from y up to y down. The counts start
// afresh here, so world widgets drawn before this call are not in them, while those drawn after it
// are added.
void UiDrawer::Draw(const engine::ui::Canvas& canvas, const render::FrameTarget& target) {
    stats_ = {};
    const float screenH = static_cast<float>(target.height);
    const float scale = canvas.ScaleFactor();
    auto toTarget = [&](const engine::ui::Rect& r) {
        // On a target 1080 high, a rectangle at y = 100 with height 50 gets its top at 1080 - 150
        // = 930.
        return UiRect{r.x, screenH - (r.y + r.height), r.width, r.height};
    };
    batcher_->Begin(target);
    clip_.reset();
    canvas.VisitDrawOrder([&](engine::ui::Graphic& g) {
        const engine::SceneObject& o = g.Object();
        const engine::ui::Widget* w = engine::ui::Widget::Of(o);
        if (!w) return;
        const float alpha = g.EffectiveAlpha();
        // A graphic too faint to see is still visited if it has a picture, which is drawn below
        // with the canvas groups' alpha and not the graphic's.
        if (alpha <= 0.002f && !(pictures_ && pictures_(o))) return;
        // Masks above it clip it; its own mask's graphic shows only when asked.
        std::optional<UiRect> clip;
        // Starts at the parent because a mask doesn't clip its own graphic. Nested masks
        // intersect, each as a plain rectangle.
        for (const engine::SceneObject* p = o.Parent(); p; p = p->Parent()) {
            const auto* mask = p->GetComponent<engine::ui::Mask>();
            const auto* pw = engine::ui::Widget::Of(*p);
            if (!mask || !mask->Enabled() || !pw) continue;
            const UiRect r = toTarget(pw->ScreenRect());
            clip = clip ? Intersect(*clip, r) : r;
        }
        if (const auto* own = o.GetComponent<engine::ui::Mask>())
            if (own->Enabled() && !own->ShowMaskGraphic()) return;
        if (const gl::Texture2D* picture = pictures_ ? pictures_(o) : nullptr) {
            SetClip(clip);
            batcher_->DrawImage(*picture, toTarget(w->ScreenRect()),
                                {1, 1, 1, engine::ui::CanvasGroup::AlphaAt(o)});
            ++stats_.pictures;
            return;
        }
        DrawGraphic(g, toTarget(w->ScreenRect()), clip, alpha, scale);
        if (skeletons_->Draw(o, toTarget(w->ScreenRect()), engine::ui::CanvasGroup::AlphaAt(o)) > 0)
            ++stats_.skeletons;
    });
    // Cleared before End, so that clip_ is empty again for the next batch.
    SetClip(std::nullopt);
    batcher_->End();
}

// Draws each particle as a circle centred on its position, without clipping. Positions and sizes
// are in canvas units, so both are scaled, and y is flipped.
void UiDrawer::DrawParticles(const std::vector<const render::ParticleSystem*>& systems,
                             const engine::ui::Canvas& canvas, const render::FrameTarget& target) {
    if (systems.empty()) return;
    const float scale = canvas.ScaleFactor();
    const float screenH = static_cast<float>(target.height);
    batcher_->Begin(target);
    for (const render::ParticleSystem* ps : systems) {
        for (const render::Particle& p : ps->Particles()) {
            const float side = ps->SizeOf(p) * scale;
            const float x = p.position.x * scale, y = screenH - p.position.y * scale;
            batcher_->DrawImage(*circle_, {x - side * 0.5f, y - side * 0.5f, side, side},
                                ps->ColorOf(p));
        }
    }
    batcher_->End();
}

void UiDrawer::DrawWorldWidgets(const engine::Scene& scene, const render::OrthoCamera& camera,
                                const render::FrameTarget& target) {
    struct Root {
        const engine::ui::Widget* widget;
        float depth;
        engine::Vec3 screen;
    };
    std::vector<Root> roots;
    // The tops of the world's widget trees, found again only when components came, went or
    // were switched, or objects moved to other parents.
    if (scene.LiveVersion() != worldRootsVersion_) {
        worldRootsVersion_ = scene.LiveVersion();
        worldRoots_.clear();
        for (const engine::ui::Widget* w : scene.FindComponents<engine::ui::Widget>()) {
            const engine::SceneObject& o = w->Object();
            // A top is a widget whose parent object has no widget; an object without a parent is
            // passed over.
            if (!o.Parent() || engine::ui::Widget::Of(*o.Parent())) continue;
            // Anything inside a canvas belongs to the screen, even below a plain object.
            bool onCanvas = false;
            for (const engine::SceneObject* p = &o; p && !onCanvas; p = p->Parent())
                onCanvas = p->GetComponent<engine::ui::Canvas>() != nullptr;
            if (!onCanvas) worldRoots_.push_back(w);
        }
    }
    for (const engine::ui::Widget* w : worldRoots_) {
        const engine::SceneObject& o = w->Object();
        // Checked every frame, since the stored list says nothing of visibility.
        if (!w->IsVisible()) continue;
        const engine::Vec3 at =
            camera.WorldToScreen(o.GetTransform().Position(), target.width, target.height);
        // Outside 0 to 1 the point lies beyond the camera's depth range.
        if (at.z < 0.0f || at.z > 1.0f) continue;
        roots.push_back({w, at.z, at});
    }
    worldWidgets_ = static_cast<int>(roots.size());
    if (roots.empty()) return;
    // Far ones first, so nearer bubbles cover them.
    std::sort(roots.begin(), roots.end(),
              [](const Root& a, const Root& b) { return a.depth > b.depth; });
    const float pxPerWorld = static_cast<float>(target.height) / (2.0f * camera.size);
    batcher_->Begin(target);
    clip_.reset();
    for (const Root& root : roots) {
        const engine::ui::Widget& w = *root.widget;
        const engine::ui::Vec2 s = w.LocalScale();
        // The scale along x is a divisor below, and a tree flattened on either axis has nothing to
        // show.
        if (std::fabs(s.x) < 1e-9f || std::fabs(s.y) < 1e-9f) continue;
        // Where the root's own origin falls in its tree's coordinates; subtracting it below puts
        // that point on the projected screen position.
        const engine::ui::Vec2 origin = w.LocalToCanvas().Apply({0.0f, 0.0f});
        // The tree's rectangles come scaled by its own scale; its world scale makes them world
        // units: `k` turns the former into pixels, `unit` is one widget unit in pixels.
        const float unit = pxPerWorld * std::fabs(w.Object().GetTransform().LossyScale().x);
        // With 27 pixels per world unit and a scale of 0.01 both locally and in the world, unit is
        // 0.27 and k is 27: a widget 200 wide has a rectangle 2 wide and covers 54 pixels either
        // way.
        const float k = unit / std::fabs(s.x);
        std::vector<const engine::SceneObject*> stack{&w.Object()};
        while (!stack.empty()) {
            const engine::SceneObject* o = stack.back();
            stack.pop_back();
            // Skipping an object here skips its whole subtree, because its children are pushed
            // only at the end of the step. That holds for inactive or hidden objects and for those
            // without a widget.
            if (!o->ActiveInHierarchy() || o->IsDestroyed()) continue;
            const engine::ui::Widget* ow = engine::ui::Widget::Of(*o);
            if (!ow || !ow->IsVisible()) continue;
            const engine::ui::Rect r = ow->CanvasRect();
            const UiRect rect{root.screen.x + (r.x - origin.x) * k,
                              root.screen.y - (r.y + r.height - origin.y) * k, r.width * k,
                              r.height * k};
            for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
                const auto* g = dynamic_cast<const engine::ui::Graphic*>(o->ComponentAt(i));
                if (!g || !g->Enabled() || g->IsDestroyed()) continue;
                const float alpha = g->EffectiveAlpha();
                if (alpha > 0.002f) DrawGraphic(*g, rect, std::nullopt, alpha, unit);
            }
            // Children in sibling order: pushed last-first.
            const auto& kids = o->Children();
            // Taking from the back then gives a parent first, followed by each child with all its
            // descendants, so later siblings cover earlier ones.
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
        }
    }
    SetClip(std::nullopt);
    batcher_->End();
}

}  // namespace client::app
