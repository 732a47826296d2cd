/*
 * Passes the host's pixel buffer to the current engine's frame service; a non-zero result is
 * logged with its reason and returned.
 */
#include "casino/module.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/SoftwareFrame.h"

extern "C" int cm_render(cm_module *m, unsigned char *pixels, int width, int height, int stride) {
    engine::Engine *e = engine::Engine::current();
    if (!m || !e) return 1;
    std::string why;
    int rc = e->service<engine::render::SoftwareFrame>().render(pixels, width, height, stride, &why);
    if (rc != 0) engine::Log::warning("cm_render: " + why);
    return rc;
}
