/*
 * Lays children out in a line and measures the size that line would like, with one routine serving
 * rows and columns. rebuild() handles width and then height; layoutAxis() treats an axis as either
 * along the line, where children share the room, or across it, where each child is fitted alone.
 * Child sizes are measured afresh for each axis.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine::ui {

float HorizontalOrVerticalLayoutGroup::preferredSize(int axis) const {
    auto children = layoutChildren();
    // True when the axis runs along the line: there sizes add up, while across it the largest
    // child counts.
    bool main = (axis == 1) == vertical_;
    float total = 0;
    for (auto *c : children) {
        float p = childSizes(c, axis, controls(axis)).preferred;
        total = main ? total + p : std::max(total, p);
    }
    if (main && !children.empty()) total += spacing * static_cast<float>(children.size() - 1);
    return total + paddingTotal(axis);
}

void HorizontalOrVerticalLayoutGroup::rebuild() {
    if (!isActiveAndEnabled()) return;
    auto children = layoutChildren();
    if (children.empty()) return;
    layoutAxis(0, children);
    layoutAxis(1, children);
}

void HorizontalOrVerticalLayoutGroup::layoutAxis(int axis, const std::vector<GameObject *> &children) {
    Vector2 rectSize = transform().size();
    float inner = (axis == 0 ? rectSize.x : rectSize.y) - paddingTotal(axis);
    float align = axis == 0 ? anchorFractions(childAlignment).x : anchorFractions(childAlignment).y;
    bool control = controls(axis);
    std::vector<Sizes> sizes;
    for (auto *c : children) {
        Sizes s = childSizes(c, axis, control);
        // Forced expansion gives each child a flexible weight of at least 1, so it takes part in
        // sharing spare room.
        if (expands(axis)) s.flexible = std::max(s.flexible, 1.f);
        sizes.push_back(s);
    }
    // A child whose size is not controlled keeps its own, even when its slot is larger or smaller.
    auto actual = [&](std::size_t i, float given) {
        Vector2 cur = children[i]->transform().size();
        return control ? given : (axis == 0 ? cur.x : cur.y);
    };

    if ((axis == 1) != vertical_) {
        // Across the line: each child on its own.
        for (std::size_t i = 0; i < children.size(); ++i) {
            const Sizes &s = sizes[i];
            // The inner max keeps the upper bound from falling below the lower one, which
            // std::clamp does not allow.
            float size = s.flexible > 0 ? std::max(inner, s.min) : std::clamp(inner, s.min, std::max(s.min, s.preferred));
            float a = actual(i, size);
            place(children[i], axis, paddingStart(axis) + (inner - a) * align, a);
        }
        return;
    }

    float gaps = spacing * static_cast<float>(children.size() - 1);
    float totalMin = gaps, totalPref = gaps, totalFlex = 0;
    for (auto &s : sizes) {
        totalMin += s.min;
        totalPref += s.preferred;
        totalFlex += s.flexible;
    }
    std::vector<float> allotted(children.size());
    float used = gaps;
    if (inner < totalPref) {
        // When room is short, all children shrink from preferred towards minimum by the same
        // fraction. Two children with minimum 50 and preferred 100 in 150 get t = 0.5, so 75 each.
        float t = totalPref > totalMin ? std::clamp((inner - totalMin) / (totalPref - totalMin), 0.f, 1.f) : 0.f;
        for (std::size_t i = 0; i < sizes.size(); ++i) allotted[i] = mathf::lerp(sizes[i].min, sizes[i].preferred, t);
    } else {
        // Spare room is split by flexible weight: preferred 100 and 50 with weights of 1 in 300
        // become 175 and 125.
        float extra = inner - totalPref;
        for (std::size_t i = 0; i < sizes.size(); ++i)
            allotted[i] = sizes[i].preferred + (totalFlex > 0 ? extra * sizes[i].flexible / totalFlex : 0.f);
    }
    for (float a : allotted) used += a;
    // Children that overflow start at the padding, because negative slack is cut to 0.
    float pos = paddingStart(axis) + std::max(0.f, inner - used) * align;
    for (std::size_t i = 0; i < children.size(); ++i) {
        float a = actual(i, allotted[i]);
        // The child is aligned inside its slot, and the position advances by the slot, not by the
        // child's size.
        place(children[i], axis, pos + (allotted[i] - a) * align, a);
        pos += allotted[i] + spacing;
    }
}

} // namespace engine::ui
