/*
 * Shared half of the layout groups: picks the children to lay out, works out the sizes they ask
 * for and writes their anchors, while the derived class's rebuild decides the positions.
 * rebuildIfChanged flattens the inputs of the layout into a list of floats and compares it with
 * the list saved after the last rebuild. Size requests travel down nested groups, since
 * contentPreferred asks a child group for its preferredSize.
 */
#include "engine/ui/LayoutGroup.h"
#include "engine/Registry.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"

namespace engine::ui {

std::vector<GameObject *> LayoutGroup::layoutChildren() const {
    std::vector<GameObject *> out;
    if (!gameObject()) return out;
    for (auto &c : gameObject()->children()) {
        if (!c->activeSelf() || c->isDestroying()) continue;
        auto *le = c->getComponent<LayoutElement>();
        // A disabled LayoutElement does not count, so its ignoreLayout flag has no effect.
        if (le && le->enabled() && le->ignoreLayout) continue;
        out.push_back(c.get());
    }
    return out;
}

void LayoutGroup::Padding::describe(RecordBuilder<Padding> &b) {
    // Kept to sizes whose sums can't overflow.
    constexpr Clamp c{-1e6, 1e6};
    b.field("left", &Padding::left, c).field("right", &Padding::right, c).field("top", &Padding::top, c);
    b.field("bottom", &Padding::bottom, c);
}

void LayoutGroup::awake() { Canvas::useFrameUpdates(); }

// Appends to both lists without clearing them, so the caller must pass them in empty.
void LayoutGroup::readInputs(std::vector<float> &inputs, std::vector<const GameObject *> &children) {
    Vector2 size = transform().size();
    inputs.insert(inputs.end(), {size.x, size.y, float(padding.left), float(padding.right), float(padding.top),
                                 float(padding.bottom), float(static_cast<int>(childAlignment))});
    appendSettings(inputs);
    for (GameObject *c : layoutChildren()) {
        children.push_back(c);
        Vector2 cs = c->transform().size();
        Vector2 pv = c->transform().pivot();
        inputs.insert(inputs.end(), {cs.x, cs.y, pv.x, pv.y, contentPreferred(c, 0), contentPreferred(c, 1)});
        // The six values are added only while the element is enabled, so switching it on or off
        // changes the list's length and counts as a change.
        if (auto *le = c->getComponent<LayoutElement>(); le && le->enabled())
            inputs.insert(inputs.end(), {le->minWidth, le->minHeight, le->preferredWidth, le->preferredHeight,
                                         le->flexibleWidth, le->flexibleHeight});
    }
}

void LayoutGroup::rebuildIfChanged() {
    if (!isActiveAndEnabled()) return;
    std::vector<float> inputs;
    std::vector<const GameObject *> children;
    readInputs(inputs, children);
    // The pointers are compared too, so swapping two children of equal size still causes a
    // rebuild.
    if (inputs == lastInputs_ && children == lastChildren_) return;
    rebuild();
    // Read again after placing: the sizes the group gave its children are not a change.
    lastInputs_.clear();
    lastChildren_.clear();
    readInputs(lastInputs_, lastChildren_);
}

float LayoutGroup::contentPreferred(GameObject *go, int axis) {
    if (auto *g = go->getComponent<LayoutGroup>(); g && g->enabled()) return g->preferredSize(axis);
    float best = 0;
    // Graphics on one object share its rect, so the largest one decides rather than their sum.
    for (auto *gr : go->getComponents<Graphic>())
        if (gr->enabled()) best = std::max(best, axis == 0 ? gr->preferredSize().x : gr->preferredSize().y);
    return best;
}

LayoutGroup::Sizes LayoutGroup::childSizes(GameObject *child, int axis, bool controlSize) {
    Sizes s;
    if (!controlSize) {
        Vector2 size = child->transform().size();
        // A size the group does not control is both minimum and preferred, so it cannot be shrunk;
        // only flexible is still taken from the element.
        s.min = s.preferred = axis == 0 ? size.x : size.y;
    } else {
        s.preferred = contentPreferred(child, axis);
    }
    auto *le = child->getComponent<LayoutElement>();
    if (le && le->enabled()) {
        float mn = axis == 0 ? le->minWidth : le->minHeight;
        float pr = axis == 0 ? le->preferredWidth : le->preferredHeight;
        float fl = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
        if (controlSize) {
            if (mn >= 0) s.min = mn;
            if (pr >= 0) s.preferred = pr;
        }
        if (fl >= 0) s.flexible = fl;
    }
    // The minimum wins: min 50 with preferred 20 gives preferred 50.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

void LayoutGroup::place(GameObject *child, int axis, float pos, float size) {
    Transform &t = child->transform();
    Vector2 mn = t.anchorMin(), mx = t.anchorMax(), sd = t.sizeDelta(), ap = t.anchoredPosition();
    Vector2 pv = t.pivot();
    if (axis == 0) {
        // With both anchors on the left edge sizeDelta is the full width, and the position is that
        // of the pivot: pos 10, size 100, pivot 0.5 gives 60.
        mn.x = mx.x = 0;
        sd.x = size;
        ap.x = pos + size * pv.x;
    } else {
        // Y grows upwards from the top edge, so offsets down are negative: pos 10, size 40, pivot
        // 0.5 gives -30.
        mn.y = mx.y = 1;
        sd.y = size;
        ap.y = -pos - size * (1 - pv.y);
    }
    t.setAnchors(mn, mx);
    t.setSizeDelta(sd);
    t.setAnchoredPosition(ap);
}

} // namespace engine::ui
