/*
 * Holds the settings of a grid layout whose column and row counts are derived from the child
 * count, the constraint and, when flexible, the current rect. Both rebuild() and preferredSize()
 * rely on the private grid() for those counts, so placement and reported size follow the same
 * rules.
 */
#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

// Children in cells of one size, filled row by row (or column by column) from a corner.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing{};
    // The corner where the first child goes; other corners than UpperLeft mirror the cell indices
    // and leave the block's position unchanged.
    Corner startCorner = Corner::UpperLeft;
    // Horizontal fills a row before starting the next, Vertical a column.
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    // Read as columns or rows according to constraint, ignored when Flexible, and treated as 1
    // when lower.
    int constraintCount = 2;

    void rebuild() override;
    float preferredSize(int axis) const override;

protected:
    // Appends every setting declared in this class as eight floats in a fixed order, with enums as
    // their integer values.
    void appendSettings(std::vector<float> &out) const override {
        out.insert(out.end(), {cellSize.x, cellSize.y, spacing.x, spacing.y, float(static_cast<int>(startCorner)),
                               float(static_cast<int>(startAxis)), float(static_cast<int>(constraint)), float(constraintCount)});
    }

private:
    // Columns and rows for n children in the current rect.
    void grid(int n, int &cols, int &rows) const;
};

} // namespace engine::ui

ENGINE_ENUM_NAMES(engine::ui::GridLayoutGroup::Corner, {"UpperLeft", engine::ui::GridLayoutGroup::Corner::UpperLeft},
                  {"UpperRight", engine::ui::GridLayoutGroup::Corner::UpperRight},
                  {"LowerLeft", engine::ui::GridLayoutGroup::Corner::LowerLeft},
                  {"LowerRight", engine::ui::GridLayoutGroup::Corner::LowerRight});
ENGINE_ENUM_NAMES(engine::ui::GridLayoutGroup::Axis, {"Horizontal", engine::ui::GridLayoutGroup::Axis::Horizontal},
                  {"Vertical", engine::ui::GridLayoutGroup::Axis::Vertical});
ENGINE_ENUM_NAMES(engine::ui::GridLayoutGroup::Constraint,
                  {"Flexible", engine::ui::GridLayoutGroup::Constraint::Flexible},
                  {"FixedColumnCount", engine::ui::GridLayoutGroup::Constraint::FixedColumnCount},
                  {"FixedRowCount", engine::ui::GridLayoutGroup::Constraint::FixedRowCount});
