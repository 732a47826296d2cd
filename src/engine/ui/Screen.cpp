/*
 * Keeps the screen size in a service of the current engine. With no engine running, reads give the
 * default size and setSize does nothing.
 */
#include "engine/ui/Screen.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {
namespace {
struct ScreenState : Service {
    int width = 1080, height = 1920;
};
ScreenState *state() {
    Engine *e = Engine::current();
    return e ? &e->service<ScreenState>() : nullptr;
}
} // namespace

int Screen::width() {
    auto *s = state();
    return s ? s->width : 1080;
}
int Screen::height() {
    auto *s = state();
    return s ? s->height : 1920;
}
void Screen::setSize(int width, int height) {
    if (auto *s = state()) {
        // Each side is at least 1, so setSize(0, -5) stores 1 x 1.
        s->width = std::max(1, width);
        s->height = std::max(1, height);
    }
}

} // namespace engine
