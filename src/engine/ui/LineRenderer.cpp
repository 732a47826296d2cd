/*
 * Gives bounds-checked access to the points of a line and registers its fields. The count is
 * simply the vector's size, so setPositionCount has to make room before setPosition can fill a new
 * point.
 */
#include "engine/ui/LineRenderer.h"
#include "engine/Registry.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine::ui {

// A negative count empties the line. Growing keeps the existing points, and shrinking drops them
// from the end.
void LineRenderer::setPositionCount(int n) { positions.resize(static_cast<std::size_t>(std::max(0, n))); }

void LineRenderer::setPosition(int index, Vector3 p) {
    if (index < 0 || index >= positionCount()) {
        Log::warning(describe() + ": line position " + std::to_string(index) + " out of range");
        return;
    }
    positions[static_cast<std::size_t>(index)] = p;
}

Vector3 LineRenderer::getPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::warning(describe() + ": line position " + std::to_string(index) + " out of range");
        return {};
    }
    return positions[static_cast<std::size_t>(index)];
}

ENGINE_REGISTER_COMPONENT(LineRenderer, "LineRenderer") {
    t.field("positions", &LineRenderer::positions);
    t.field("startWidth", &LineRenderer::startWidth);
    t.field("endWidth", &LineRenderer::endWidth);
    t.field("startColor", &LineRenderer::startColor);
    t.field("endColor", &LineRenderer::endColor);
    t.field("useWorldSpace", &LineRenderer::useWorldSpace);
    t.field("loop", &LineRenderer::loop);
}

} // namespace engine::ui
