#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/RegistryFwd.h"
#include "engine/GameObject.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// Base of the layout groups: places the object's active children (those not ignoring layout)
// inside its rect less the padding. Positions are from the rect's top-left corner; a placed child
// gets top-left anchors.
class LayoutGroup : public Component {
public:
    struct Padding {
        int left = 0, right = 0, top = 0, bottom = 0;
        static void describe(RecordBuilder<Padding> &b);
    };
    struct Sizes {
        float min = 0, preferred = 0, flexible = 0;
    };

    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children now.
    virtual void rebuild() = 0;
    // Places them when what the layout depends on (its rect, settings, the children and their
    // sizes) has changed since the last time; the frame's UI pass calls it, so children moved by
    // tweens stay where they are until the layout itself changes.
    void rebuildIfChanged();
    // The size the group asks for along an axis (0 width, 1 height).
    virtual float preferredSize(int axis) const = 0;

    std::vector<GameObject *> layoutChildren() const;
    // A child's sizes along an axis: its own when the group does not control them.
    static Sizes childSizes(GameObject *child, int axis, bool controlSize);
    // Preferred size by content: a layout group on it, else its graphics.
    static float contentPreferred(GameObject *go, int axis);
    void awake() override;

protected:
    // The settings of the concrete group that the layout depends on.
    virtual void appendSettings(std::vector<float> &out) const = 0;
    float paddingTotal(int axis) const { return axis == 0 ? float(padding.left + padding.right) : float(padding.top + padding.bottom); }
    float paddingStart(int axis) const { return axis == 0 ? float(padding.left) : float(padding.top); }
    // Sets a child's place (from the top-left corner) and size along an axis.
    static void place(GameObject *child, int axis, float pos, float size);

private:
    void readInputs(std::vector<float> &inputs, std::vector<const GameObject *> &children);
    std::vector<float> lastInputs_;
    std::vector<const GameObject *> lastChildren_;
};

} // namespace engine::ui
