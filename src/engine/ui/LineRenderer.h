#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/GameObject.h"

namespace engine::ui {

// A polyline through points (world or local), its width and colour blending from start to end.
class LineRenderer : public Component {
public:
    std::vector<Vector3> positions;
    float startWidth = 1, endWidth = 1;
    Color startColor = Color::white(), endColor = Color::white();
    bool useWorldSpace = true;
    bool loop = false;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void setPositionCount(int n);
    // Out-of-range indices are logged and ignored (a zero vector is read back).
    void setPosition(int index, Vector3 p);
    Vector3 getPosition(int index) const;
    void setPositions(std::vector<Vector3> p) { positions = std::move(p); }
    // The width at a fraction of the line's length (0 start, 1 end).
    float widthAt(float t) const { return mathf::lerp(startWidth, endWidth, mathf::clamp01(t)); }
};

} // namespace engine::ui
