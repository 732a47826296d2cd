#pragma once

namespace engine {

// The device screen in pixels, as the host last reported it (1080 x 1920 until then). Screen-space
// canvases fit it; it belongs to the running engine.
class Screen {
public:
    static int width();
    static int height();
    static void setSize(int width, int height);
};

} // namespace engine
