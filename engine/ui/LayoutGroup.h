#pragma once
// Places the active children of its widget in a row, a column or a grid, in sibling order, at
// their own sizes (the size member; their anchors and positions are not used), with padding,
// spacing and an alignment of the whole block inside the widget. Children marked IgnoreLayout
// keep their anchors. With fitWidth / fitHeight the widget's own size on that axis becomes what
// its children need, as a scroll list's content does.
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Widget;

enum class LayoutDirection { Horizontal, Vertical, Grid };

struct Padding {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
};

class LayoutGroup : public Component {
  public:
    LayoutGroup() = default;

    LayoutDirection Direction() const { return direction_; }
    void SetDirection(LayoutDirection d) { direction_ = d; }
    Padding GetPadding() const { return padding_; }
    void SetPadding(Padding p) { padding_ = p; }
    // Between neighbours: x for columns, y for rows (a row or column uses its own axis).
    Vec2 Spacing() const { return spacing_; }
    void SetSpacing(Vec2 s) { spacing_ = s; }
    TextAnchor ChildAlignment() const { return alignment_; }
    void SetChildAlignment(TextAnchor a) { alignment_ = a; }
    // Grid cells; every child of a grid takes the cell size.
    Vec2 CellSize() const { return cellSize_; }
    void SetCellSize(Vec2 s) { cellSize_ = s; }
    // Grid columns; 0 fits as many as the width holds (at least one).
    int Columns() const { return columns_; }
    void SetColumns(int n) { columns_ = n < 0 ? 0 : n; }
    // Rows stretch their children to the inner height, columns to the inner width.
    bool ExpandCrossAxis() const { return expandCross_; }
    void SetExpandCrossAxis(bool on) { expandCross_ = on; }
    bool FitWidth() const { return fitWidth_; }
    bool FitHeight() const { return fitHeight_; }
    void SetFit(bool width, bool height) { fitWidth_ = width, fitHeight_ = height; }

    // The size its children need, padding included.
    Vec2 PreferredSize() const;
    // Where each placed child goes, in the group widget's own space, for a group rectangle
    // `rect` (its LocalRect).
    std::vector<std::pair<const Widget*, Rect>> Slots(const Rect& rect) const;

    // Template members: direction, padding [left, right, top, bottom], spacing (one number or
    // [x, y]), childAlignment, cellSize, columns, expandCrossAxis, fitWidth, fitHeight.
    void Configure(const TemplateSettings& s) override;

  private:
    std::vector<const Widget*> Placed() const;
    int ColumnsFor(float innerWidth, std::size_t count) const;

    LayoutDirection direction_ = LayoutDirection::Vertical;
    Padding padding_;
    Vec2 spacing_{0.0f, 0.0f};
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    Vec2 cellSize_{100.0f, 100.0f};
    int columns_ = 0;
    bool expandCross_ = false;
    bool fitWidth_ = false;
    bool fitHeight_ = false;
};

}  // namespace engine::ui
