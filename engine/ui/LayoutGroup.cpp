/*
 * Works out where the children of a layout widget go in a row, a column or a grid, and how large
 * the widget would have to be to hold them. Both answers start from the same filtered child list
 * and the same column rule, and both are computed afresh on each call, with no cached state. Slots
 * returns rectangles in the space of the rectangle it is given and moves no widget itself;
 * PreferredSize returns a size with the padding included. Configure fills in the settings they
 * read.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetGeometry.h"
#include "engine/ui/WidgetSettings.h"

namespace engine::ui {
namespace {

// Where the block sits inside the inner rectangle: 0 left / top, 0.5 middle, 1 right / bottom.
float AlongX(TextAnchor a) {
    // Relies on TextAnchor listing its values row by row, three to a row: MiddleRight is 5, so 5 %
    // 3 = 2 gives 1 here, and 5 / 3 = 1 gives 0.5 in DownY. Reordering the enum would break both.
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
float DownY(TextAnchor a) {
    // NOLINTNEXTLINE(bugprone-integer-division): the anchor's row (0, 1, 2) is meant whole
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

}  // namespace

// Keeps sibling order, which decides who gets which slot. Only the child's own active flag is
// tested, not those of its ancestors. The pointers are borrowed from the children.
std::vector<const Widget*> LayoutGroup::Placed() const {
    std::vector<const Widget*> out;
    for (const SceneObject* child : Object().Children()) {
        if (child->IsDestroyed() || !child->ActiveSelf()) continue;
        const Widget* w = Widget::Of(*child);
        if (w && !w->IgnoreLayout()) out.push_back(w);
    }
    return out;
}

int LayoutGroup::ColumnsFor(float innerWidth, std::size_t count) const {
    if (columns_ > 0) return columns_;
    const float step = cellSize_.x + spacing_.x;
    // n cells have only n - 1 gaps, so one spacing is added to the width before dividing: width
    // 320, cell 100 and spacing 10 give 330 / 110 = 3 columns.
    int fit = step > 0.0f ? static_cast<int>(std::floor((innerWidth + spacing_.x) / step)) : 1;
    // At least one column even when the width is too small or negative, since callers divide by
    // the result.
    fit = std::max(fit, 1);
    return count > 0 ? std::min<int>(fit, static_cast<int>(count)) : fit;
}

Vec2 LayoutGroup::PreferredSize() const {
    const std::vector<const Widget*> placed = Placed();
    const float padX = padding_.left + padding_.right;
    const float padY = padding_.top + padding_.bottom;
    const auto n = static_cast<float>(placed.size());
    // Leaving early avoids a gap count of -1 and, in a grid that fits its width, a division by
    // zero columns.
    if (placed.empty()) return {padX, padY};
    if (direction_ == LayoutDirection::Grid) {
        const Widget* self = Widget::Of(Object());
        const float width = self ? self->SizeDelta().x - padX : 0.0f;
        // When the width is itself being fitted it cannot decide the columns, so all children
        // count as one row.
        const int cols = fitWidth_ && columns_ == 0 ? static_cast<int>(placed.size())
                                                    : ColumnsFor(width, placed.size());
        // A fixed column count may exceed the number of children; only occupied columns add width.
        const int used = std::min<int>(cols, static_cast<int>(placed.size()));
        // Division rounded up: 7 children in 3 columns take (7 + 2) / 3 = 3 rows.
        const int rows = (static_cast<int>(placed.size()) + cols - 1) / cols;
        return {padX + used * cellSize_.x + (used - 1) * spacing_.x,
                padY + rows * cellSize_.y + (rows - 1) * spacing_.y};
    }
    Vec2 sum{}, most{};
    for (const Widget* w : placed) {
        const Vec2 s = geometry::LayoutSize(*w);
        sum += s;
        most = {std::max(most.x, s.x), std::max(most.y, s.y)};
    }
    if (direction_ == LayoutDirection::Vertical)
        return {padX + most.x, padY + sum.y + spacing_.y * (n - 1.0f)};
    return {padX + sum.x + spacing_.x * (n - 1.0f), padY + most.y};
}

std::vector<std::pair<const Widget*, Rect>> LayoutGroup::Slots(const Rect& rect) const {
    std::vector<std::pair<const Widget*, Rect>> out;
    const std::vector<const Widget*> placed = Placed();
    if (placed.empty()) return out;
    const float x0 = rect.x + padding_.left;
    // y grows upwards, so layout starts at the upper edge and works down by subtracting.
    const float top = rect.y + rect.height - padding_.top;
    const float innerW = rect.width - padding_.left - padding_.right;
    const float innerH = rect.height - padding_.top - padding_.bottom;
    const float ax = AlongX(alignment_), ay = DownY(alignment_);
    out.reserve(placed.size());

    if (direction_ == LayoutDirection::Grid) {
        const int cols = ColumnsFor(innerW, placed.size());
        const int used = std::min<int>(cols, static_cast<int>(placed.size()));
        const int rows = (static_cast<int>(placed.size()) + cols - 1) / cols;
        const float blockW = used * cellSize_.x + (used - 1) * spacing_.x;
        const float blockH = rows * cellSize_.y + (rows - 1) * spacing_.y;
        // A block wider than the inner width makes the difference negative, so a centred one
        // overhangs equally on both sides.
        const float left = x0 + (innerW - blockW) * ax;
        const float blockTop = top - (innerH - blockH) * ay;
        for (std::size_t k = 0; k < placed.size(); ++k) {
            const int c = static_cast<int>(k) % cols, r = static_cast<int>(k) / cols;
            // A Rect starts at its bottom edge, hence r + 1 cell heights but only r gaps: with
            // blockTop 500, height 100 and spacing 10, row 1 starts at 500 - 200 - 10 = 290. A
            // part-filled last row stays at the block's left.
            out.push_back(
                {placed[k],
                 {left + c * (cellSize_.x + spacing_.x),
                  blockTop - (r + 1) * cellSize_.y - r * spacing_.y, cellSize_.x, cellSize_.y}});
        }
        return out;
    }

    std::vector<Vec2> sizes;
    sizes.reserve(placed.size());
    Vec2 sum{};
    for (const Widget* w : placed) {
        Vec2 s = geometry::LayoutSize(*w);
        // Filling the cross axis leaves no slack there, so the alignment offset on that axis
        // becomes zero below.
        if (expandCross_) {
            if (direction_ == LayoutDirection::Vertical)
                s.x = innerW;
            else
                s.y = innerH;
        }
        sizes.push_back(s);
        sum += s;
    }
    const auto gaps = static_cast<float>(placed.size() - 1);
    if (direction_ == LayoutDirection::Vertical) {
        const float blockH = sum.y + spacing_.y * gaps;
        // The cursor is the top edge of the next child, so each rectangle begins one child height
        // beneath it.
        float cursor = top - (innerH - blockH) * ay;
        for (std::size_t k = 0; k < placed.size(); ++k) {
            const Vec2 s = sizes[k];
            out.push_back({placed[k], {x0 + (innerW - s.x) * ax, cursor - s.y, s.x, s.y}});
            cursor -= s.y + spacing_.y;
        }
    } else {
        const float blockW = sum.x + spacing_.x * gaps;
        float cursor = x0 + (innerW - blockW) * ax;
        for (std::size_t k = 0; k < placed.size(); ++k) {
            const Vec2 s = sizes[k];
            out.push_back({placed[k], {cursor, top - s.y - (innerH - s.y) * ay, s.x, s.y}});
            cursor += s.x + spacing_.x;
        }
    }
    return out;
}

void LayoutGroup::Configure(const TemplateSettings& s) {
    direction_ =
        settings::GetEnum(s, "direction", settings::kLayoutDirections, LayoutDirection::Vertical);
    const std::vector<float> pad = s.GetFloatList("padding");
    // A list of any other length leaves the padding as it was.
    if (pad.size() == 4) padding_ = {pad[0], pad[1], pad[2], pad[3]};
    spacing_ = settings::GetVec2(s, "spacing", spacing_);
    alignment_ = settings::GetEnum(s, "childAlignment", settings::kTextAnchors, alignment_);
    cellSize_ = settings::GetVec2(s, "cellSize", cellSize_);
    SetColumns(s.GetInt("columns", columns_));
    expandCross_ = s.GetBool("expandCrossAxis", expandCross_);
    fitWidth_ = s.GetBool("fitWidth", fitWidth_);
    fitHeight_ = s.GetBool("fitHeight", fitHeight_);
}

}  // namespace engine::ui
