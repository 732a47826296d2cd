/*
 * Turns tagged text into runs of one style each, using a single left-to-right scan and a stack of
 * styles. Plain characters gather in pending; a tag that is accepted first flushes them as a run
 * in the style on top of the stack, then pushes a changed copy or pops back to the outer style. A
 * rejected tag leaves its '<' as text and the scan goes on from the next character.
 */
#include "engine/ui/RichTextParser.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace engine::ui {
namespace {

struct Style {
    bool bold, italic;
    Color color;
    float size;
    char kind;   // the tag that opened it: 'b', 'i', 'c', 's', 'n' (indent) (0 for the base style)
};

// Returns 0 to 15, or -1 for anything that is not a hex digit. The cast is needed because tolower
// is undefined for negative char values.
int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (auto &c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Removes one pair of matching quotes; a lone or mismatched quote stays.
std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

// May write out even when it returns false; parse then discards the style copy that holds it.
bool parseSize(std::string_view v, float base, float &out) {
    v = unquote(v);
    if (v.empty()) return false;
    bool percent = v.back() == '%';
    if (percent) v.remove_suffix(1);
    bool rel = v.front() == '+' || v.front() == '-';
    // A '-' is kept in the number, so adding the base below subtracts.
    std::string num(v.front() == '+' ? v.substr(1) : v);
    char *end = nullptr;
    float n = std::strtof(num.c_str(), &end);
    // strtof stops at the first character it cannot use, so the end check refuses input such as
    // "12px".
    if (num.empty() || end != num.c_str() + num.size()) return false;
    // With base 20, "150%" gives 30, "+4" gives 24, "-4" gives 16 and "30" gives 30.
    if (percent) out = base * n / 100.f;
    else if (rel) out = base + n;
    else out = n;
    // A relative size can fall below zero: "-30" on base 20 gives -10 and is refused.
    return out >= 0;
}

} // namespace

bool RichTextParser::parseColor(std::string_view s, Color &out) {
    s = unquote(s);
    if (s.empty()) return false;
    if (s.front() == '#') {
        s.remove_prefix(1);
        int v[8];
        for (std::size_t i = 0; i < s.size(); ++i) {
            // The index is tested first, so a ninth digit is refused before it could be written
            // past the array.
            if (i >= 8 || (v[i] = hex(s[i])) < 0) return false;
        }
        auto byte = [&](int i) { return static_cast<float>(v[i] * 16 + v[i + 1]) / 255.f; };
        if (s.size() == 3 || s.size() == 4) {
            float ch[4] = {1, 1, 1, 1};
            // A single digit stands for itself doubled: 8 becomes 8 * 17 = 136, the same as 88 in
            // hex.
            for (std::size_t i = 0; i < s.size(); ++i) ch[i] = static_cast<float>(v[i] * 17) / 255.f;
            out = {ch[0], ch[1], ch[2], ch[3]};
            return true;
        }
        if (s.size() == 6 || s.size() == 8) {
            // Each channel takes two digits, so byte(2) of "#FF8000" reads 8 and 0, giving 128 /
            // 255. Six digits mean full alpha.
            out = {byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : 1.f};
            return true;
        }
        return false;
    }
    static const struct {
        const char *name;
        Color c;
    } kNames[] = {{"black", {0, 0, 0, 1}},       {"white", {1, 1, 1, 1}},     {"red", {1, 0, 0, 1}},
                  {"green", {0, 0.5f, 0, 1}},    {"blue", {0, 0, 1, 1}},      {"yellow", {1, 1, 0, 1}},
                  {"orange", {1, 0.647f, 0, 1}}, {"purple", {0.5f, 0, 0.5f, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
                  {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"cyan", {0, 1, 1, 1}},   {"magenta", {1, 0, 1, 1}},
                  {"lime", {0, 1, 0, 1}},        {"brown", {0.647f, 0.165f, 0.165f, 1}}};
    std::string n = lower(s);
    for (auto &e : kNames)
        if (n == e.name) {
            out = e.c;
            return true;
        }
    return false;
}

std::vector<TextRun> RichTextParser::parse(std::string_view text, Color color, float size, bool bold, bool italic) {
    // The base style has kind 0, which no closing tag matches, so it is never popped and the stack
    // is never empty.
    std::vector<Style> stack{{bold, italic, color, size, 0}};
    std::vector<TextRun> runs;
    std::string pending;
    auto flush = [&] {
        if (pending.empty()) return;
        const Style &s = stack.back();
        // Text that continues in the same style joins the last run: "a<b></b>c" gives one run,
        // "ac".
        if (!runs.empty() && runs.back().bold == s.bold && runs.back().italic == s.italic &&
            runs.back().color == s.color && runs.back().size == s.size)
            runs.back().text += pending;
        else runs.push_back({pending, s.bold, s.italic, s.color, s.size});
        pending.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            pending += text[i++];
            continue;
        }
        std::size_t close = text.find('>', i + 1);
        // With no '>' left, nothing further on can be a tag, so the rest is taken as text at once.
        if (close == std::string_view::npos) {
            pending += text.substr(i);
            break;
        }
        std::string_view tag = text.substr(i + 1, close - i - 1);
        bool handled = false;
        if (!tag.empty() && tag.front() == '/') {
            std::string name = lower(tag.substr(1));
            char kind = name == "b"        ? 'b'
                        : name == "i"      ? 'i'
                        : name == "color"  ? 'c'
                        : name == "size"   ? 's'
                        : name == "indent" ? 'n'
                                           : 0;
            // Only the innermost open tag can be closed. In "<b><i>x</b>" the closing tag does not
            // match the italic on top and stays as text.
            if (kind && stack.size() > 1 && stack.back().kind == kind) {
                flush();
                stack.pop_back();
                handled = true;
            }
        } else {
            std::string_view name = tag, value;
            if (auto eq = tag.find('='); eq != std::string_view::npos) {
                name = tag.substr(0, eq);
                value = tag.substr(eq + 1);
            }
            std::string n = lower(name);
            // Starts from the current style, so nested tags add up.
            Style next = stack.back();
            if (n == "b" && value.empty()) {
                next.bold = true;
                next.kind = 'b';
                handled = true;
            } else if (n == "i" && value.empty()) {
                next.italic = true;
                next.kind = 'i';
                handled = true;
            } else if (n == "color" && parseColor(value, next.color)) {
                next.kind = 'c';
                handled = true;
            } else if (n == "size" && parseSize(value, stack.back().size, next.size)) {
                next.kind = 's';
                handled = true;
            } else if (n == "indent" && !value.empty()) {
                // An indented run (a list item) keeps its style; the tags themselves are not text.
                next.kind = 'n';
                handled = true;
            }
            if (handled) {
                // The gathered text belongs to the outer style, and flush reads the top of the
                // stack, so it must run before the push.
                flush();
                stack.push_back(next);
            }
        }
        // Only the '<' is consumed on rejection, so a real tag further on is still found: in "1 <
        // 2 <b>x" the first '<' is text and the <b> works.
        if (handled) i = close + 1;
        else pending += text[i++];
    }
    flush();
    return runs;
}

std::string RichTextParser::strip(std::string_view text) {
    std::string out;
    for (auto &r : parse(text, Color::white(), 1)) out += r.text;
    return out;
}

} // namespace engine::ui
