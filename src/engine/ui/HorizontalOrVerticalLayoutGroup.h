#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

// Children in a row or a column with spacing; optionally sizing them (from their preferred and
// flexible sizes) and expanding them into spare room.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void rebuild() override;
    float preferredSize(int axis) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    void appendSettings(std::vector<float> &out) const override {
        out.insert(out.end(), {spacing, float(childControlWidth), float(childControlHeight), float(childForceExpandWidth),
                               float(childForceExpandHeight)});
    }

private:
    bool controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
    void layoutAxis(int axis, const std::vector<GameObject *> &children);
    bool vertical_;
};

} // namespace engine::ui
