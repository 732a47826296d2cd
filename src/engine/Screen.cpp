/*
 * Models the device screen in one static ScreenState that the Screen methods read and change.
 * Turning goes through turnTo, which keeps width and height in step with the orientation.
 * Switching auto-rotation on, changing a permission or reporting a new device orientation each
 * calls follow, which does nothing unless auto-rotation is on.
 */
#include "engine/Screen.h"

#include <utility>

namespace engine {

namespace {
struct ScreenState {
    int width = 1080, height = 1920;
    // Holds a concrete orientation, not AutoRotation; that request sets autoRotation instead.
    ScreenOrientation current = ScreenOrientation::Portrait;
    bool autoRotation = false;
    bool toPortrait = true, toPortraitUpsideDown = true, toLandscapeLeft = true, toLandscapeRight = true;
    bool fullScreen = true;
    DeviceOrientation device = DeviceOrientation::Portrait;
};
ScreenState &st() {
    static ScreenState s;
    return s;
}

bool isLandscape(ScreenOrientation o) {
    return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}

// Swaps the sides only when the shape disagrees with the new orientation: 1080 x 1920 turned to
// LandscapeLeft becomes 1920 x 1080, and going on to LandscapeRight changes nothing more. A square
// screen is left alone.
void turnTo(ScreenOrientation o) {
    auto &s = st();
    s.current = o;
    bool wide = s.width > s.height;
    if (wide != isLandscape(o) && s.width != s.height) std::swap(s.width, s.height);
}

bool permitted(ScreenOrientation o) {
    auto &s = st();
    switch (o) {
    case ScreenOrientation::Portrait: return s.toPortrait;
    case ScreenOrientation::PortraitUpsideDown: return s.toPortraitUpsideDown;
    case ScreenOrientation::LandscapeLeft: return s.toLandscapeLeft;
    case ScreenOrientation::LandscapeRight: return s.toLandscapeRight;
    case ScreenOrientation::AutoRotation: return false;
    }
    return false;
}

// Under auto-rotation the screen follows the device into a permitted orientation.
void follow() {
    auto &s = st();
    if (!s.autoRotation) return;
    ScreenOrientation target;
    switch (s.device) {
    case DeviceOrientation::Portrait: target = ScreenOrientation::Portrait; break;
    case DeviceOrientation::PortraitUpsideDown: target = ScreenOrientation::PortraitUpsideDown; break;
    case DeviceOrientation::LandscapeLeft: target = ScreenOrientation::LandscapeLeft; break;
    case DeviceOrientation::LandscapeRight: target = ScreenOrientation::LandscapeRight; break;
    // Lying flat or unknown gives no direction to turn to, so the screen stays as it was.
    default: return;
    }
    // Without permission the screen keeps its present orientation, even if that one has just been
    // forbidden.
    if (permitted(target)) turnTo(target);
}
} // namespace

int Screen::width() { return st().width; }
int Screen::height() { return st().height; }
// Leaves the orientation alone; the next turnTo compares this shape with the one it needs.
void Screen::setSize(int width, int height) {
    st().width = width;
    st().height = height;
}

ScreenOrientation Screen::orientation() { return st().current; }
void Screen::setOrientation(ScreenOrientation orientation) {
    if (orientation == ScreenOrientation::AutoRotation) {
        st().autoRotation = true;
        // Turns at once when the device is already held another way, without waiting for the next
        // report.
        follow();
        return;
    }
    st().autoRotation = false;
    turnTo(orientation);
}
bool Screen::autoRotation() { return st().autoRotation; }

bool Screen::autorotateToPortrait() { return st().toPortrait; }
bool Screen::autorotateToPortraitUpsideDown() { return st().toPortraitUpsideDown; }
bool Screen::autorotateToLandscapeLeft() { return st().toLandscapeLeft; }
bool Screen::autorotateToLandscapeRight() { return st().toLandscapeRight; }
void Screen::setAutorotateToPortrait(bool on) {
    st().toPortrait = on;
    // A permission granted while the device is already in that position takes effect immediately.
    follow();
}
void Screen::setAutorotateToPortraitUpsideDown(bool on) {
    st().toPortraitUpsideDown = on;
    follow();
}
void Screen::setAutorotateToLandscapeLeft(bool on) {
    st().toLandscapeLeft = on;
    follow();
}
void Screen::setAutorotateToLandscapeRight(bool on) {
    st().toLandscapeRight = on;
    follow();
}

bool Screen::fullScreen() { return st().fullScreen; }
void Screen::setFullScreen(bool on) { st().fullScreen = on; }

DeviceOrientation Screen::deviceOrientation() { return st().device; }
void Screen::setDeviceOrientation(DeviceOrientation orientation) {
    // Stored with auto-rotation off too, so switching it on later starts from the latest position.
    st().device = orientation;
    follow();
}

void Screen::reset() { st() = ScreenState{}; }

} // namespace engine
