/*
 * Turns a pointer event from the host into an injection into the UI's event system, flipping the
 * vertical axis on the way.
 */
#include <cmath>
#include <string>

#include "bridge/capi/ModuleCall.h"
#include "casino/module.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/ui/EventSystem.h"

extern "C" void cm_pointer(cm_module *m, int pointerId, int phase, double x, double y) {
    capi::Call call(m, "cm_pointer");
    if (!call) return;
    // Checked before the narrowing to float. NaN and infinities fail isfinite, and 1e7 is still
    // below 2^24, up to which a float holds whole pixels exactly.
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e7 || std::fabs(y) > 1e7) {
        engine::Log::warning("cm_pointer: coordinates out of range; dropped");
        return;
    }
    // The host counts y down from the top; the UI counts it up from the bottom.
    engine::Vector2 p{static_cast<float>(x), static_cast<float>(engine::Screen::height() - y)};
    auto &events = engine::ui::EventSystem::get();
    switch (phase) {
    case CM_POINTER_DOWN: events.injectPointerDown(p, pointerId); break;
    case CM_POINTER_MOVE: events.injectPointerMove(p, pointerId); break;
    case CM_POINTER_UP: events.injectPointerUp(p, pointerId); break;
    default: engine::Log::warning("cm_pointer: unknown phase " + std::to_string(phase) + "; dropped");
    }
}
