#include <algorithm>
#include <cstring>

#include "casino/module.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"

extern "C" int cm_object_rect(cm_module *m, const char *path, double *x, double *y, double *w, double *h) {
    if (!m || !path || !x || !y || !w || !h || !engine::Engine::current()) return 1;
    // A path longer than any hierarchy is no path.
    if (std::strlen(path) > 4096) return 1;
    // The rectangle is the one the next pointer event sees: layouts and scalers applied first.
    for (engine::ui::Canvas *c : engine::findObjectsOfType<engine::ui::Canvas>())
        if (c->isRootCanvas()) c->refresh();
    engine::GameObject *go = engine::GameObject::findByName(path);
    if (!go || !go->activeInHierarchy()) return 1;
    engine::Vector3 corners[4];
    go->transform().worldCorners(corners);
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (auto &c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    // The UI counts y up from the bottom; the host counts it down from the top.
    *x = minX;
    *y = engine::Screen::height() - static_cast<double>(maxY);
    *w = static_cast<double>(maxX) - minX;
    *h = static_cast<double>(maxY) - minY;
    return 0;
}
