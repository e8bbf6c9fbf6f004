/*
 * Measures what the canvas draws and reports texts and graphics that do not fit. Collect walks the
 * canvas in draw order and turns what can be seen into Drawn records, whose boxes are in screen
 * pixels with y up; the checks compare those boxes, and Problem turns a failing record into a
 * report. OverflowingTexts runs the overflow test alone, while CheckLayout runs it first and then
 * the others graphic by graphic. The records point to the canvas's objects without owning them, so
 * they are used only within one call.
 */
#include "client/app/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "client/app/ClientApp.h"
#include "client/app/DrawnStats.h"
#include "client/app/UiDrawer.h"
#include "client/render/FontAtlas.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetPath.h"

namespace client::app {

namespace {

// A box in screen pixels, y up.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float W() const { return x1 - x0; }
    float H() const { return y1 - y0; }
};

Box BoxOf(const engine::ui::Rect& r) {
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

// Boxes that only touch along an edge give nullopt, so a returned box has positive width and
// height.
std::optional<Box> Intersect(const Box& a, const Box& b) {
    Box c{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    if (c.W() <= 0.0f || c.H() <= 0.0f) return std::nullopt;
    return c;
}

// tol loosens each side on its own: at 2, inner may stick out by 2 px both left and right and
// still pass.
bool Inside(const Box& inner, const Box& outer, float tol) {
    return inner.x0 >= outer.x0 - tol && inner.y0 >= outer.y0 - tol && inner.x1 <= outer.x1 + tol &&
           inner.y1 <= outer.y1 + tol;
}

// One graphic as measured. text is null for anything but a text, and pixelSize then stays 0. order
// can have gaps, because graphics dropped after numbering use up a number, so it serves for
// comparing only.
struct Drawn {
    const engine::SceneObject* object = nullptr;
    const engine::SceneObject* panel = nullptr;
    const engine::ui::Text* text = nullptr;
    Box box;        // the widget's rectangle
    Box shown;      // what it puts on screen: a text's ink, an image's rectangle
    Box visible;    // that, less what masks above it clip
    int order = 0;  // draw order
    int pixelSize = 0;
};

// The panel a widget belongs to: its ancestor just under a level of the canvas.
const engine::SceneObject* PanelOf(const engine::ui::Canvas& canvas, const engine::SceneObject& o) {
    // A panel's grandparent is the root: root, level, panel. A graphic sitting on a level itself
    // has no panel and gets nullptr.
    const engine::SceneObject* root = &canvas.Root();
    for (const engine::SceneObject* p = &o; p && p != root; p = p->Parent())
        if (p->Parent() && p->Parent()->Parent() == root) return p;
    return nullptr;
}

// Looks both ways, so the order of the arguments does not matter. An object is in its own chain;
// siblings are not in each other's.
bool InChain(const engine::SceneObject& a, const engine::SceneObject& b) {
    for (const engine::SceneObject* p = &a; p; p = p->Parent())
        if (p == &b) return true;
    for (const engine::SceneObject* p = &b; p; p = p->Parent())
        if (p == &a) return true;
    return false;
}

bool UnderAny(const engine::SceneObject& o, const std::vector<std::string>& names) {
    for (const engine::SceneObject* p = &o; p; p = p->Parent())
        if (std::find(names.begin(), names.end(), p->Name()) != names.end()) return true;
    return false;
}

// in is the box that sticks out, out the one it should fit. Amounts round up and ignore the
// tolerance: a right edge at 112.4 against 100 gives "13 px right", and 0.3 px on the left would
// be listed too, as "1 px left".
std::string Dir(const Box& in, const Box& out) {
    float left = out.x0 - in.x0, right = in.x1 - out.x1;
    float bottom = out.y0 - in.y0, top = in.y1 - out.y1;
    std::string s;
    auto add = [&](float v, const char* side) {
        if (v <= 0.0f) return;
        if (!s.empty()) s += ", ";
        s += fmt::format("{:.0f} px {}", std::ceil(v), side);
    };
    add(left, "left"), add(right, "right"), add(top, "up"), add(bottom, "down");
    return s;
}

std::vector<Drawn> Collect(const engine::ui::Canvas& canvas, render::FontAtlas& font) {
    std::vector<Drawn> out;
    const float screenH = canvas.ScreenSize().y;
    const float scale = canvas.ScaleFactor();
    int order = 0;
    canvas.VisitDrawOrder([&](engine::ui::Graphic& g) {
        const engine::SceneObject& o = g.Object();
        const engine::ui::Widget* w = engine::ui::Widget::Of(o);
        if (!w || g.EffectiveAlpha() < 0.05f) return;
        const auto* text = dynamic_cast<const engine::ui::Text*>(&g);
        if (text && text->GetText().empty()) return;
        if (!text && g.GetColor().a < 0.05f) return;
        Drawn d;
        d.object = &o;
        d.panel = PanelOf(canvas, o);
        d.text = text;
        d.order = order++;
        d.box = BoxOf(w->ScreenRect());
        if (d.box.W() <= 0.0f || d.box.H() <= 0.0f) return;
        // Masks above it clip what shows.
        std::optional<Box> clip;
        // The walk starts at the parent, so a mask does not clip a graphic on its own object.
        for (const engine::SceneObject* p = o.Parent(); p; p = p->Parent()) {
            const auto* mask = p->GetComponent<engine::ui::Mask>();
            const auto* pw = engine::ui::Widget::Of(*p);
            if (!mask || !mask->Enabled() || !pw) continue;
            const Box r = BoxOf(pw->ScreenRect());
            // Nested masks narrow the clip step by step. Masks with no common area leave an empty
            // box, which intersects nothing, so the graphic is dropped below.
            clip = clip ? Intersect(*clip, r).value_or(Box{}) : r;
        }
        d.shown = d.box;
        if (text) {
            // The placement is done with y down: on a 960 px high screen a box top at y 900
            // becomes 60. The ink is flipped back afterwards, its lower edge, ink.y + ink.h,
            // becoming y0.
            const render::UiRect r{d.box.x0, screenH - d.box.y1, d.box.W(), d.box.H()};
            const TextPlacement p = PlaceText(font, *text, r, scale);
            if (!p.hasInk) return;
            d.pixelSize = p.pixelSize;
            d.shown = {p.ink.x, screenH - (p.ink.y + p.ink.h), p.ink.x + p.ink.w,
                       screenH - p.ink.y};
        }
        d.visible = d.shown;
        if (clip) {
            const auto c = Intersect(d.shown, *clip);
            if (!c) return;  // scrolled out of its list, or parked outside its clip
            d.visible = *c;
            // A text keeps its whole ink in shown, so even half scrolled out of a list it is
            // measured in full against its own box.
            if (!text) d.shown = *c;
        }
        out.push_back(d);
    });
    return out;
}

LayoutProblem Problem(LayoutProblem::Kind kind, const Drawn& d, std::string detail) {
    LayoutProblem p;
    p.kind = kind;
    p.panel = d.panel ? d.panel->Name() : "";
    if (d.panel) p.widget = engine::ui::WidgetPath::PathOf(*d.panel, *d.object).value_or("");
    // Covers a graphic without a panel as well as a missing or empty path, so a report still names
    // its object.
    if (p.widget.empty()) p.widget = d.object->Name();
    if (d.text) p.text = d.text->GetText();
    p.detail = std::move(detail);
    return p;
}

std::vector<LayoutProblem> Overflows(const std::vector<Drawn>& drawn, float tol) {
    std::vector<LayoutProblem> out;
    for (const Drawn& d : drawn)
        if (d.text && !Inside(d.shown, d.box, tol))
            out.push_back(Problem(LayoutProblem::Kind::Overflow, d,
                                  "text overflows its box by " + Dir(d.shown, d.box)));
    return out;
}

// The drawn-stats file's `overflowingTexts`: the frame's texts that leave their box.
const bool kOverflowField = (AddDrawnStatsHook([](ClientApp& app, DrawnStats& stats) {
                                 // The hook is registered during static initialisation: the comma
                                 // expression calls AddDrawnStatsHook for its effect and leaves
                                 // true in the constant.
                                 stats.extra["overflowingTexts"] = app.OverflowingTexts();
                             }),
                             true);

}  // namespace

const char* KindName(LayoutProblem::Kind kind) {
    switch (kind) {
        case LayoutProblem::Kind::Overflow:
            return "overflow";
        case LayoutProblem::Kind::Overlap:
            return "overlap";
        case LayoutProblem::Kind::TooSmall:
            return "too small";
        case LayoutProblem::Kind::OffCanvas:
            return "off canvas";
        case LayoutProblem::Kind::OutsideSafeArea:
            return "outside the safe area";
    }
    return "?";
}

std::string LayoutProblem::ToString() const {
    std::string s = panel + "/" + widget;
    if (!text.empty()) s += " \"" + text + "\"";
    return s + ": " + detail;
}

std::vector<LayoutProblem> OverflowingTexts(const engine::ui::Canvas& canvas,
                                            render::FontAtlas& font) {
    return Overflows(Collect(canvas, font), LayoutCheckOptions{}.tolerance);
}

std::vector<LayoutProblem> CheckLayout(const engine::ui::Canvas& canvas, render::FontAtlas& font,
                                       const LayoutCheckOptions& options) {
    const std::vector<Drawn> drawn = Collect(canvas, font);
    const float tol = options.tolerance;
    std::vector<LayoutProblem> out = Overflows(drawn, tol);
    const Box screen{0.0f, 0.0f, canvas.ScreenSize().x, canvas.ScreenSize().y};
    const engine::ui::Rect sr = canvas.SafeRect();
    const float k = canvas.ScaleFactor();
    // SafeRect is scaled up to the pixels of the records: at a factor of 1.5, a safe edge at 40
    // lies at 60 px.
    const Box safe{sr.x * k, sr.y * k, (sr.x + sr.width) * k, (sr.y + sr.height) * k};
    for (const Drawn& d : drawn) {
        // Sizes are whole pixels, so half a pixel of slack lets a fractional minimum round: 20 px
        // passes against 20.4 but not against 20.6.
        if (d.text && options.minTextPixels > 0.0f && d.pixelSize + 0.5f < options.minTextPixels)
            out.push_back(Problem(LayoutProblem::Kind::TooSmall, d,
                                  fmt::format("text set at {} px, below {:.0f} px", d.pixelSize,
                                              options.minTextPixels)));
        if (Intersect(d.visible, screen) && !Inside(d.visible, screen, tol))
            out.push_back(Problem(LayoutProblem::Kind::OffCanvas, d,
                                  "cut by the screen's edge by " + Dir(d.visible, screen)));
        // A graphic crossing the screen's edge can be reported both here and as off canvas.
        if (d.panel && Intersect(d.visible, screen) &&
            std::find(options.safePanels.begin(), options.safePanels.end(), d.panel->Name()) !=
                options.safePanels.end() &&
            !Inside(d.visible, safe, tol))
            out.push_back(Problem(LayoutProblem::Kind::OutsideSafeArea, d,
                                  "outside the safe area by " + Dir(d.visible, safe)));
        // Overlaps are judged from the text's side, so two images crossing are not reported.
        if (!d.text) continue;
        for (const Drawn& e : drawn) {
            // Graphics without a panel share nullptr here and are compared with each other.
            if (&e == &d || e.panel != d.panel || InChain(*d.object, *e.object)) continue;
            if (UnderAny(*e.object, options.walkers) || UnderAny(*d.object, options.walkers))
                continue;
            // Parts clipped by masks cannot meet. The overlap must exceed tol in both directions:
            // 40 by 1.5 px is ignored at a tolerance of 2. An image drawn after the text is no
            // backdrop and counts even when it covers the text whole.
            const auto both = Intersect(d.visible, e.visible);
            if (!both || both->W() <= tol || both->H() <= tol) continue;
            // A graphic drawn before the text that holds all of it is the text's backdrop.
            if (!e.text && e.order < d.order && Inside(d.visible, e.visible, 0.0f)) continue;
            // Two texts meeting are reported once, by the earlier one.
            if (e.text && e.order < d.order) continue;
            const std::string other =
                e.panel
                    ? engine::ui::WidgetPath::PathOf(*e.panel, *e.object).value_or(e.object->Name())
                    : e.object->Name();
            out.push_back(Problem(
                LayoutProblem::Kind::Overlap, d,
                fmt::format("text overlaps {}{} ({:.0f}×{:.0f} px)", other,
                            e.text ? " \"" + e.text->GetText() + "\"" : "", both->W(), both->H())));
        }
    }
    return out;
}

}  // namespace client::app
