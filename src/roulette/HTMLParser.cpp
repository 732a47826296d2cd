/*
 * Turns rules HTML into text blocks and tables under a container. ParseAllChildNode and HandleTags
 * call each other down the tree and return rich text. Outside a table, p, h2 and the outermost ul
 * start a block, fill it and return nothing; within a table they return their text, which
 * BuildTable puts into the cell. The open block, the open table with its width, and the list depth
 * are members shared by the whole walk, so nested steps save or restore what they change.
 */
#include "roulette/HTMLParser.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/Registry.h"
#include "engine/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "roulette/TableLayout.h"

namespace {
using engine::HtmlNode;

std::string trimChars(std::string_view s, std::string_view chars) {
    auto b = s.find_first_not_of(chars);
    if (b == std::string_view::npos) return {};
    auto e = s.find_last_not_of(chars);
    return std::string(s.substr(b, e - b + 1));
}
std::string trimEndNewlines(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n')) s.pop_back();
    return s;
}
bool blank(std::string_view s) { return s.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos; }

// Splits a style attribute at its semicolons: "width:20%; text-align:center" gives "width:20%" and
// "text-align:center". A closing semicolon adds an empty part, which matches no property name.
std::vector<std::string> styleParts(const HtmlNode &node) {
    std::vector<std::string> parts;
    std::string style = node.attribute("style", "");
    std::size_t start = 0;
    while (start <= style.size()) {
        std::size_t end = style.find(';', start);
        if (end == std::string::npos) end = style.size();
        parts.push_back(trimChars(std::string_view(style).substr(start, end - start), " \t\r\n"));
        start = end + 1;
    }
    return parts;
}

// Accepts the text only if all of it is one finite number, so "12px" fails. On failure out keeps
// its value.
bool parseNumber(const std::string &text, float &out) {
    std::string t = trimChars(text, " \t\r\n");
    if (t.empty()) return false;
    char *end = nullptr;
    float v = std::strtof(t.c_str(), &end);
    if (end != t.c_str() + t.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

std::string generalNumber(float v) {
    char buf[32];
    // %g drops needless zeros, so 45.0 is written as "45" and 31.5 as "31.5".
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}
} // namespace

void HTMLParser::SetUpHtmlDisplay(const std::string &htmlData, float width) {
    htmlContent = htmlData;
    // The padding is taken off once here; tables later share out what remains.
    containerWidth = width - totalPadding;
    LoadHTMLOnDoc();
}

void HTMLParser::LoadHTMLOnDoc() {
    // Both are reset so that a second document does not start inside a table or part-way down.
    isTable = false;
    depth_ = 0;
    auto doc = engine::HtmlDocument::parse(htmlContent);
    (void)ParseAllChildNode(doc->root());
}

std::string HTMLParser::ParseAllChildNode(const HtmlNode &node) {
    // Bounds the recursion through HandleTags as well; content nested deeper than the limit is
    // left out.
    if (depth_ >= kMaxDepth) return {};
    ++depth_;
    std::string out;
    for (const HtmlNode &child : node.children()) {
        switch (child.type()) {
        case HtmlNode::Type::Text:
            if (isTable) {
                // In a cell each text loses its outer spaces. Outside, only line breaks are
                // trimmed, so a space next to an inline tag survives, and text of nothing but
                // white space is dropped.
                out += trimChars(child.innerText(), " \r\n");
            } else {
                std::string t = trimChars(child.innerText(), "\r\n");
                if (!blank(t)) out += t;
            }
            break;
        case HtmlNode::Type::Element: out += HandleTags(child); break;
        default: break;
        }
    }
    --depth_;
    return out;
}

std::string HTMLParser::HandleTags(const HtmlNode &node) {
    const std::string name = node.name();
    if (name == "table") {
        // The cells take the text, so the caller has nothing to add.
        BuildTable(node);
        return {};
    }
    if (name == "p") {
        if (isTable) {
            std::string align = GetAttributeAlignment(node);
            // A paragraph's own alignment overrides the cell's. BuildTable reads the value after
            // the cell is parsed, so the last aligned paragraph decides for the whole cell.
            if (!blank(align)) currentTextAlignment = GetAlignmentValue(align);
            std::string t = trimEndNewlines(ParseAllChildNode(node));
            // The line break parts this paragraph from the next; BuildTable trims the one left at
            // the cell's end.
            return blank(t) ? t : t + "\n";
        }
        GenerateNewText();
        // Parsing the children may move currentText on, so the block begun here is held
        // separately.
        engine::Ref<engine::ui::Text> block = currentText;
        std::string t = trimEndNewlines(ParseAllChildNode(node));
        if (block) block->text = t;
        return {};
    }
    if (name == "h2") {
        if (isTable) {
            int size = currentTable ? currentTable->GetCurrentFontSize() : 0;
            return "<b><size=" + std::to_string(size) + ">" + trimEndNewlines(ParseAllChildNode(node)) + "</size></b>";
        }
        GenerateNewText();
        engine::Ref<engine::ui::Text> block = currentText;
        std::string t = trimEndNewlines(ParseAllChildNode(node));
        // The heading is scaled from the block's own font size: size 30 with a multiplier of 1.5
        // gives "<size=45>".
        if (block)
            block->text = "<b><size=" + generalNumber(static_cast<float>(block->fontSize) * headingSizeMul) + ">" + t +
                          "</size></b>";
        return {};
    }
    if (name == "strong") return "<b>" + ParseAllChildNode(node) + "</b>";
    // Emphasis marks a placeholder: its text is swapped for the matching replacement, or stays as
    // it is, with no italic tag either way.
    if (name == "em") return GetReplacedText(ParseAllChildNode(node));
    if (name == "ul") {
        // An inner list, or one in a cell, returns its lines to the caller; only the outermost
        // list outside a table gets a block.
        if (isTable || bulletListCount > 0) {
            ++bulletListCount;
            std::string t = trimEndNewlines(ParseAllChildNode(node));
            --bulletListCount;
            return t;
        }
        // Raised before the children are parsed, because each li takes its indent from the count.
        ++bulletListCount;
        GenerateNewText();
        engine::Ref<engine::ui::Text> block = currentText;
        std::string t = trimEndNewlines(ParseAllChildNode(node));
        if (block) block->text = t;
        --bulletListCount;
        return {};
    }
    if (name == "li") {
        std::string c = ParseAllChildNode(node);
        if (blank(c)) return {};
        // The depth sets the indent, so an item of a list within a list gets "<indent=2em>". The
        // break ends the item, and the list trims the last one.
        return "\u2022<indent=" + std::to_string(bulletListCount) + "em>" + c + "</indent>\n";
    }
    if (name == "br") return "\n";
    // Other tags add nothing themselves; their content passes through.
    return ParseAllChildNode(node);
}

void HTMLParser::GenerateNewText() {
    // A block that is still blank is used again, so empty blocks do not pile up.
    if (currentText && blank(currentText->text)) return;
    currentText = nullptr;
    if (!textPrefab) return;
    engine::GameObject *parent = container ? container.get() : gameObject();
    if (engine::GameObject *block = engine::instantiate(textPrefab.get(), parent, false)) {
        block->setActive(true);
        currentText = block->getComponent<engine::ui::Text>();
        // Removes the template's sample text, which would otherwise make an unused block look
        // filled.
        if (currentText) currentText->text.clear();
    }
}

void HTMLParser::GenerateTable() {
    // Cleared first, so that a failed build does not leave cells going into the previous table.
    currentTable = nullptr;
    if (!tablePrefab) return;
    engine::GameObject *parent = container ? container.get() : gameObject();
    if (engine::GameObject *table = engine::instantiate(tablePrefab.get(), parent, false)) {
        table->setActive(true);
        currentTable = table->getComponent<TableLayout>();
    }
}

void HTMLParser::BuildTable(const HtmlNode &node) {
    // A table inside a cell is a table of its own after the open one; the open one goes on with
    // its next cell.
    engine::Ref<TableLayout> outer = currentTable;
    float outerWidth = tableWidth_;
    bool outerAbsolute = tableWidthAbsolute_;
    bool outerIsTable = isTable;
    isTable = true;
    GenerateTable();
    engine::Ref<TableLayout> table = currentTable;
    Width w = ReadWidth(node);
    tableWidthAbsolute_ = w.kind == Width::Kind::Points;
    // -1 stands for no width given. A percentage is stored too, so the flag above is needed to
    // tell it from points.
    tableWidth_ = w.kind == Width::Kind::None ? -1.f : std::max(0.f, w.value);
    for (const HtmlNode &row : node.select("tbody/tr")) {
        if (table) table->NewRow();
        for (const HtmlNode &cell : row.select("th|td")) {
            currentTable = table;
            isTable = true;
            // A positive result is a percentage and a negative one a share weight; AddCell is
            // given either.
            float value = GetWidthAttributePercent(cell, tableWidth_);
            if (table) table->AddCell(value);
            std::string align = GetAttributeAlignment(cell);
            // Set for each cell, so an alignment from the cell before does not carry over.
            currentTextAlignment = GetAlignmentValue(align);
            std::string text = trimChars(ParseAllChildNode(cell), " \t\r\n");
            // currentTextAlignment is read only now, after the parse, to pick up a paragraph's
            // override.
            if (table) table->AddText(text, currentTextAlignment);
        }
        if (table) table->UpdateAllCellWidth(containerWidth);
    }
    currentTable = outer;
    tableWidth_ = outerWidth;
    tableWidthAbsolute_ = outerAbsolute;
    isTable = outerIsTable;
}

// Returns the first width in the style that can be read as inches, points or percent. Other units
// are passed over, so "width:20px; width:30%" gives 30 percent.
HTMLParser::Width HTMLParser::ReadWidth(const HtmlNode &node) {
    for (const std::string &part : styleParts(node)) {
        // Matches at the start of the part only, so "max-width:" is not taken for a width.
        if (part.rfind("width:", 0) != 0) continue;
        std::string v = trimChars(std::string_view(part).substr(6), " \t");
        Width w;
        float n = 0;
        if (v.size() >= 2 && v.compare(v.size() - 2, 2, "in") == 0 && parseNumber(v.substr(0, v.size() - 2), n)) {
            w.kind = Width::Kind::Points;
            w.value = n * InchesToPointsConversionFactor;
        } else if (v.size() >= 2 && v.compare(v.size() - 2, 2, "pt") == 0 && parseNumber(v.substr(0, v.size() - 2), n)) {
            w.kind = Width::Kind::Points;
            w.value = n;
        } else if (!v.empty() && v.back() == '%' && parseNumber(v.substr(0, v.size() - 1), n)) {
            w.kind = Width::Kind::Percent;
            w.value = n;
        } else {
            continue;
        }
        return w;
    }
    return {};
}

// Gives a percentage as a positive number and a share weight as a negative one. A width of 20%
// gives 20; no width with a colspan of 3 gives -3; 150pt gives 25 in a table of 600pt, and -150 in
// a table without a width in points.
float HTMLParser::GetWidthAttributePercent(const HtmlNode &tdNode, float totalWidth) {
    Width w = ReadWidth(tdNode);
    if (w.kind == Width::Kind::None) return -static_cast<float>(GetColSpan(tdNode));
    // Held at zero or above, since the sign of the result carries its meaning.
    float v = std::max(0.f, w.value);
    if (w.kind == Width::Kind::Percent) return v;
    // A size in points: a share of a table whose own size is known, else a share weight.
    if (tableWidthAbsolute_ && totalWidth > 0) return 100.f * v / totalWidth;
    return -v;
}

int HTMLParser::GetColSpan(const HtmlNode &tdNode) {
    if (!tdNode.hasAttribute("colspan")) return 1;
    std::string s = trimChars(tdNode.attribute("colspan", ""), " \t\r\n");
    char *end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    // The whole attribute has to be a number; "2x" or an empty value counts as one column.
    if (s.empty() || end != s.c_str() + s.size()) return 1;
    // A span of nothing or less is one column; the spans are divided by.
    if (v <= 0) return 1;
    // The cap also keeps the value within int.
    return static_cast<int>(std::min<long>(v, 1000));
}

std::string HTMLParser::GetAttributeAlignment(const HtmlNode &tdNode) {
    for (const std::string &part : styleParts(tdNode))
        if (part.rfind("text-align:", 0) == 0) return trimChars(std::string_view(part).substr(11), " ");
    return {};
}

// An empty or unlisted value, "justify" for one, falls back to the left. The match is exact, so
// the case of the letters counts.
engine::ui::TextAnchor HTMLParser::GetAlignmentValue(const std::string &align) {
    if (align == "center") return engine::ui::TextAnchor::UpperCenter;
    if (align == "right") return engine::ui::TextAnchor::UpperRight;
    return engine::ui::TextAnchor::UpperLeft;
}

std::string HTMLParser::GetReplacedText(const std::string &oldValue) const {
    // Spaces are trimmed for the lookup only; a text without a match is returned with its spaces.
    auto it = ReplacementText.find(trimChars(oldValue, " "));
    return it == ReplacementText.end() ? oldValue : it->second;
}

// ReplacementText and the state of the walk are not registered, as they are filled at run time.
ENGINE_REGISTER_COMPONENT(HTMLParser, "HTMLParser") {
    t.field("textPrefab", &HTMLParser::textPrefab);
    t.field("tablePrefab", &HTMLParser::tablePrefab);
    t.field("container", &HTMLParser::container);
    t.field("gameLogo", &HTMLParser::gameLogo);
    t.field("scrollRect", &HTMLParser::scrollRect);
    t.field("closeBtn", &HTMLParser::closeBtn);
    t.field("totalPadding", &HTMLParser::totalPadding);
    t.field("headingSizeMul", &HTMLParser::headingSizeMul);
}
