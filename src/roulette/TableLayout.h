#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {
class Text;
}

// One table of a rules page: rows of text cells whose widths follow their width values.
class TableLayout : public engine::Component {
public:
    engine::Ref<engine::GameObject> tableContainer, rowPrefab, cellPrefab;
    engine::Ref<engine::GameObject> currentRow;
    engine::Ref<engine::ui::Text> currentCell;
    // The width values of the current row's cells: a percentage above 0, else minus a share weight.
    std::vector<float> cellWidthList;
    float tableWidth = -1;

    void NewRow();
    void AddCell(float _width);
    void AddText(const std::string &str, engine::ui::TextAnchor textAlignMent);
    void UpdateAllCellWidth(float _tWidth);
    int GetCurrentFontSize() const;
    void SetTableWidth(float w) { tableWidth = w; }

private:
    std::vector<engine::Ref<engine::ui::Text>> rowCells_;
};
