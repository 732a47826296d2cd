#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/GameObject.h"
#include "engine/RegistryFwd.h"

namespace engine::ui {

// Clips its children to its rect, shrunk by insets on each side.
class RectMask2D : public Component {
public:
    struct Padding {
        float left = 0, bottom = 0, right = 0, top = 0;
        static void describe(RecordBuilder<Padding> &b);
    };
    Padding padding;

    void setPadding(float left, float bottom, float right, float top) { padding = {left, bottom, right, top}; }
    // The clip rect in the object's local space.
    Rect clipRect() const;
    bool containsScreenPoint(Vector2 p) const;
};

} // namespace engine::ui
