#pragma once
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/text/Html.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {
class Text;
class Image;
class ScrollRect;
class Button;
} // namespace engine::ui
class TableLayout;

// Turns a rules page written in a small subset of HTML into rich-text blocks and tables, in
// order, in a scroll view's content.
class HTMLParser : public engine::Component {
public:
    static constexpr float InchesToPointsConversionFactor = 72;
    // Elements nested deeper than this add nothing: a page is never that deep, a hostile one may be.
    static constexpr int kMaxDepth = 128;

    std::string htmlContent;
    engine::Ref<engine::GameObject> textPrefab, tablePrefab, container;
    engine::Ref<engine::ui::Image> gameLogo;
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    engine::Ref<engine::ui::Button> closeBtn;
    float totalPadding = 0;
    float headingSizeMul = 1.2f;
    engine::Ref<engine::ui::Text> currentText;
    engine::Ref<TableLayout> currentTable;
    bool isTable = false;
    float containerWidth = 0;
    engine::ui::TextAnchor currentTextAlignment = engine::ui::TextAnchor::UpperLeft;
    int bulletListCount = 0;
    std::map<std::string, std::string> ReplacementText;

    void SetUpHtmlDisplay(const std::string &htmlData, float width);
    void LoadHTMLOnDoc();
    std::string ParseAllChildNode(const engine::HtmlNode &node);
    std::string HandleTags(const engine::HtmlNode &node);
    void GenerateTable();
    void GenerateNewText();
    float GetWidthAttributePercent(const engine::HtmlNode &tdNode, float totalWidth);
    static int GetColSpan(const engine::HtmlNode &tdNode);
    static std::string GetAttributeAlignment(const engine::HtmlNode &tdNode);
    static engine::ui::TextAnchor GetAlignmentValue(const std::string &align);
    std::string GetReplacedText(const std::string &oldValue) const;

private:
    // A "width:" style part: its value in points or as a percentage; none when no part parses.
    struct Width {
        enum class Kind { None, Percent, Points } kind = Kind::None;
        float value = 0;
    };
    static Width ReadWidth(const engine::HtmlNode &node);
    void BuildTable(const engine::HtmlNode &table);
    int depth_ = 0;
    // The open table's own width: a percentage or a size in points (absolute), or none (-1).
    float tableWidth_ = -1;
    bool tableWidthAbsolute_ = false;
};
