#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RegistryFwd.h"
#include "engine/GameObject.h"

namespace engine::ui {

// A drawing surface. A root canvas in screen space covers the screen: world units are screen
// pixels, its rect is the screen divided by the scaler's factor. A nested canvas draws with its
// parent unless it overrides the sorting.
class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;

    bool isRootCanvas() const;
    // The canvas this one draws with (itself when root or overriding the sorting).
    Canvas *sortingCanvas();
    Canvas *rootCanvas();
    float scaleFactor() const { return scaleFactor_; }
    // Fits a root screen-space canvas to the screen now.
    void refresh();

    // Fits every canvas and lays out every layout group and size fitter now.
    static void forceUpdateCanvases();
    // The same, laying out again only the layout groups whose inputs changed (once a frame).
    static void updateChangedCanvases();
    // Makes sure the engine runs that pass each frame (canvases, layout groups and fitters ask).
    static void useFrameUpdates();

    void awake() override;
    void onEnable() override;

private:
    float scaleFactor_ = 1;
};

} // namespace engine::ui

ENGINE_ENUM_NAMES(engine::ui::Canvas::RenderMode,
                  {"ScreenSpaceOverlay", engine::ui::Canvas::RenderMode::ScreenSpaceOverlay},
                  {"ScreenSpaceCamera", engine::ui::Canvas::RenderMode::ScreenSpaceCamera},
                  {"WorldSpace", engine::ui::Canvas::RenderMode::WorldSpace});
