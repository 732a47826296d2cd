#pragma once

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };
enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

// The device screen: size in pixels, orientation, the four auto-rotate permissions, full-screen mode
// and the device's physical orientation. Asking for auto-rotation makes the screen follow the device
// into every permitted orientation; orientation() always reads a concrete one. Width and height swap
// when the screen turns between portrait and landscape.
class Screen {
public:
    static int width();
    static int height();
    static void setSize(int width, int height);

    static ScreenOrientation orientation();
    static void setOrientation(ScreenOrientation orientation);
    // True after AutoRotation was asked for (until a fixed orientation is).
    static bool autoRotation();

    static bool autorotateToPortrait();
    static bool autorotateToPortraitUpsideDown();
    static bool autorotateToLandscapeLeft();
    static bool autorotateToLandscapeRight();
    static void setAutorotateToPortrait(bool on);
    static void setAutorotateToPortraitUpsideDown(bool on);
    static void setAutorotateToLandscapeLeft(bool on);
    static void setAutorotateToLandscapeRight(bool on);

    static bool fullScreen();
    static void setFullScreen(bool on);

    static DeviceOrientation deviceOrientation();
    static void setDeviceOrientation(DeviceOrientation orientation);

    // Back to a portrait 1080 x 1920 full-screen device held upright, every rotation permitted.
    static void reset();
};

} // namespace engine
