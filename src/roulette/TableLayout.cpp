/*
 * Builds a table one row at a time. For each row call NewRow, then AddCell followed by AddText for
 * each cell, and UpdateAllCellWidth once the row is complete but before the next NewRow, which
 * forgets the previous cells.
 */
#include "roulette/TableLayout.h"

#include <cmath>

#include "engine/Registry.h"
#include "engine/SceneLoader.h"
#include "engine/ui/Text.h"

void TableLayout::NewRow() {
    cellWidthList.clear();
    rowCells_.clear();
    currentCell = nullptr;
    currentRow = nullptr;
    engine::GameObject *parent = tableContainer ? tableContainer.get() : gameObject();
    if (!rowPrefab) return;
    if (engine::GameObject *row = engine::instantiate(rowPrefab.get(), parent, false)) {
        row->setActive(true);
        currentRow = row;
    }
}

void TableLayout::AddCell(float _width) {
    cellWidthList.push_back(_width);
    currentCell = nullptr;
    if (!currentRow || !cellPrefab) {
        // An empty entry keeps rowCells_ in step with cellWidthList, which UpdateAllCellWidth
        // reads by the same index.
        rowCells_.emplace_back();
        return;
    }
    engine::GameObject *cell = engine::instantiate(cellPrefab.get(), currentRow.get(), false);
    if (cell) {
        cell->setActive(true);
        currentCell = cell->getComponent<engine::ui::Text>();
    }
    rowCells_.push_back(currentCell);
}

void TableLayout::AddText(const std::string &str, engine::ui::TextAnchor textAlignMent) {
    if (!currentCell) return;
    currentCell->text = str;
    currentCell->alignment = textAlignMent;
}

int TableLayout::GetCurrentFontSize() const { return currentCell ? currentCell->fontSize : 0; }

// Percentages are taken first, and the weights share what is left. Widths 40, -1 and -2 at _tWidth
// 600 leave rest 60 and spans 3, so the cells get 240, 120 and 240.
void TableLayout::UpdateAllCellWidth(float _tWidth) {
    float rest = 100;
    double spans = 0;
    for (float v : cellWidthList) {
        if (v > 0) rest -= v;
        else spans += std::nearbyint(-v);
    }
    for (std::size_t i = 0; i < cellWidthList.size() && i < rowCells_.size(); ++i) {
        auto &cell = rowCells_[i];
        if (!cell) continue;
        float v = cellWidthList[i];
        float w = 0;
        if (v > 0) w = v * 0.01f * _tWidth;
        else if (spans > 0) w = static_cast<float>(rest / spans * 0.01 * std::nearbyint(-v) * _tWidth);
        // Widths past the page (more than 100 % in a row) leave the others nothing, not less.
        if (!(w > 0) || !std::isfinite(w)) w = 0;
        engine::Transform &t = cell->transform();
        t.setSizeDelta({w, t.sizeDelta().y});
    }
}

ENGINE_REGISTER_COMPONENT(TableLayout, "TableLayout") {
    t.field("tableContainer", &TableLayout::tableContainer);
    t.field("rowPrefab", &TableLayout::rowPrefab);
    t.field("cellPrefab", &TableLayout::cellPrefab);
}
