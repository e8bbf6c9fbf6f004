#pragma once
// The layout check: what a player would see go wrong on a screen, measured with the font the
// client draws with. For every visible graphic of the canvas it finds
//   - a text whose ink leaves its own box (cut or spilling over its neighbours),
//   - a text that overlaps another graphic of its panel outside its own parent chain (a
//     graphic drawn earlier that holds the whole text is its backdrop and fine),
//   - a text set smaller than the smallest size asked for,
//   - a graphic cut by the canvas's edge (one wholly outside is parked there on purpose),
//   - for the panels named, a graphic outside the canvas's safe area.
// Each problem names the panel, the widget's path in it, the text and what is wrong.
#include <string>
#include <vector>

namespace engine::ui {
class Canvas;
}
namespace client::render {
class FontAtlas;
}

namespace client::app {

struct LayoutProblem {
    enum class Kind { Overflow, Overlap, TooSmall, OffCanvas, OutsideSafeArea };
    Kind kind = Kind::Overflow;
    std::string panel;   // the panel's root (UIMain, UIBuilding, …)
    std::string widget;  // its path inside the panel
    std::string text;    // the text shown, for texts
    std::string detail;  // what is wrong, with the amounts
    // "UIMain/Massage/texMoney "1,170": text overflows its box by 12 px to the right"
    std::string ToString() const;
};

struct LayoutCheckOptions {
    // Texts below this many screen pixels are too small (0: no check).
    float minTextPixels = 0.0f;
    // Panels whose graphics must lie inside the safe area.
    std::vector<std::string> safePanels;
    // Pixels a box may be exceeded by before it counts: the pen is rounded to a whole pixel and a
    // glyph's bitmap box reaches up to a pixel past its outline.
    float tolerance = 2.0f;
};

std::vector<LayoutProblem> CheckLayout(const engine::ui::Canvas& canvas, render::FontAtlas& font,
                                       const LayoutCheckOptions& options = {});

// Only the texts that leave their box (the drawn-stats file's `overflowingTexts`).
std::vector<LayoutProblem> OverflowingTexts(const engine::ui::Canvas& canvas,
                                            render::FontAtlas& font);

const char* KindName(LayoutProblem::Kind kind);

}  // namespace client::app
