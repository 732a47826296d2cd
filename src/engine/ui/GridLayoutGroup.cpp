/*
 * Places children in equal cells and reports the size such a grid would like. Both paths get their
 * column and row counts from grid(), except the flexible preferred width, which is worked out from
 * the child count alone. rebuild() then aligns the block of used cells inside the padding and
 * turns each child's index into a cell.
 */
#include "engine/ui/GridLayoutGroup.h"
#include "engine/Registry.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace engine::ui {

namespace {
constexpr Clamp kLayoutClamp{-1e6, 1e6};
constexpr double kMaxGridLines = 100000;

// Whole cells of a pitch that fit in a length, at least one; saturates instead of overflowing.
int fitting(float length, float pitch) {
    // The small addition keeps a length that rounding left just short from losing a cell, and the
    // floor on pitch prevents division by zero or a negative pitch.
    float f = std::floor((length + 0.001f) / std::max(1e-3f, pitch));
    // Written as a negation so that NaN also ends up as 1.
    if (!(f >= 1)) return 1;
    return f >= static_cast<float>(kMaxGridLines) ? static_cast<int>(kMaxGridLines) : static_cast<int>(f);
}
// Lines of `per` cells that hold n cells.
int linesFor(int n, int per) { return n / per + (n % per != 0 ? 1 : 0); }
} // namespace

void GridLayoutGroup::grid(int n, int &cols, int &rows) const {
    int count = std::max(1, constraintCount);
    n = std::max(1, n);
    if (constraint == Constraint::FixedColumnCount) {
        cols = count;
        rows = linesFor(n, cols);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
        cols = linesFor(n, rows);
    } else {
        Vector2 size = gameObject() ? transform().size() : Vector2{};
        // One spacing is added because n cells have only n - 1 gaps. With width 320, cells of 100
        // and spacing 10, 330 / 110 gives 3 columns, where 320 / 110 would give 2.
        float w = size.x - paddingTotal(0) + spacing.x, h = size.y - paddingTotal(1) + spacing.y;
        int fitCols = fitting(w, cellSize.x + spacing.x);
        int fitRows = fitting(h, cellSize.y + spacing.y);
        if (startAxis == Axis::Horizontal) {
            cols = std::min(fitCols, n);
            rows = linesFor(n, cols);
        } else {
            rows = std::min(fitRows, n);
            cols = linesFor(n, rows);
        }
    }
}

float GridLayoutGroup::preferredSize(int axis) const {
    int n = static_cast<int>(layoutChildren().size());
    int cols = 1, rows = 1;
    if (constraint == Constraint::Flexible && axis == 0) {
        // Aims at a square, so 7 children ask for 3 columns. Going through grid() would make the
        // preferred width depend on the current width.
        cols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(std::max(1, n)))));
    } else {
        grid(n, cols, rows);
    }
    int k = axis == 0 ? cols : rows;
    float cell = axis == 0 ? cellSize.x : cellSize.y, sp = axis == 0 ? spacing.x : spacing.y;
    return paddingTotal(axis) + static_cast<float>(k) * cell + static_cast<float>(std::max(0, k - 1)) * sp;
}

void GridLayoutGroup::rebuild() {
    if (!isActiveAndEnabled()) return;
    auto children = layoutChildren();
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    int cols, rows;
    grid(n, cols, rows);
    // A line that is not full counts only its filled cells: 2 children under a fixed 4 columns are
    // aligned as a block 2 wide.
    int usedCols = startAxis == Axis::Horizontal ? std::min(cols, n) : cols;
    int usedRows = startAxis == Axis::Horizontal ? rows : std::min(rows, n);
    Vector2 size = transform().size();
    Vector2 need{static_cast<float>(usedCols) * cellSize.x + static_cast<float>(usedCols - 1) * spacing.x,
                 static_cast<float>(usedRows) * cellSize.y + static_cast<float>(usedRows - 1) * spacing.y};
    Vector2 align = anchorFractions(childAlignment);
    float x0 = paddingStart(0) + (size.x - paddingTotal(0) - need.x) * align.x;
    float y0 = paddingStart(1) + (size.y - paddingTotal(1) - need.y) * align.y;
    bool right = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool lower = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        // With 3 columns filled by rows, child 3 lands at x 0, y 1; a right-hand start corner
        // mirrors that to x 2.
        int x = startAxis == Axis::Horizontal ? i % cols : i / rows;
        int y = startAxis == Axis::Horizontal ? i / cols : i % rows;
        if (right) x = usedCols - 1 - x;
        if (lower) y = usedRows - 1 - y;
        place(children[static_cast<std::size_t>(i)], 0, x0 + static_cast<float>(x) * (cellSize.x + spacing.x), cellSize.x);
        place(children[static_cast<std::size_t>(i)], 1, y0 + static_cast<float>(y) * (cellSize.y + spacing.y), cellSize.y);
    }
}

ENGINE_REGISTER_COMPONENT(GridLayoutGroup, "GridLayoutGroup") {
    t.field("padding", &GridLayoutGroup::padding);
    t.field("childAlignment", &GridLayoutGroup::childAlignment);
    t.field("cellSize", &GridLayoutGroup::cellSize, kLayoutClamp);
    t.field("spacing", &GridLayoutGroup::spacing, kLayoutClamp);
    t.field("startCorner", &GridLayoutGroup::startCorner);
    t.field("startAxis", &GridLayoutGroup::startAxis);
    t.field("constraint", &GridLayoutGroup::constraint);
    // Code can also set this public field directly, so grid() applies its own minimum of 1.
    t.field("constraintCount", &GridLayoutGroup::constraintCount, Clamp{1, kMaxGridLines});
}

} // namespace engine::ui
