#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {
class Button;
class Image;
class LineRenderer;
class Text;
} // namespace engine::ui

namespace Casino::Slots {

class SlotHUDBetUI;

// One pill of the bottom panel's bet or auto-spin popup. A click only marks it as the popup's choice.
class PillButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> selectImage;
    engine::Ref<engine::ui::Text> MyText;
    engine::Color SelectedTextColor = engine::Color::white();
    engine::Color DeselectedTextColor{0.6f, 0.6f, 0.6f, 1};
    std::int32_t id = 0;
    bool isBetButton = true;
    engine::Ref<SlotHUDBetUI> slotBetUIPanel;

    void OnButtonSelect();
    void OnButtonDeselect();
    void SetText(const std::string &label);
    void OnClick();

protected:
    void awake() override;
};

// Press feedback: the image shrinks towards scaleValue while pressed and springs back on release.
class OnTapButtonAnimation : public engine::Component,
                             public engine::ui::IPointerDownHandler,
                             public engine::ui::IPointerUpHandler,
                             public engine::ui::IPointerExitHandler {
public:
    engine::Ref<engine::GameObject> scalingImage;
    engine::Ref<engine::ui::Button> scalingButton;
    engine::Vector3 scaleValue{0.9f, 0.9f, 1};
    engine::Vector3 currentScale{1, 1, 1};
    bool isPressed = false;

    void onPointerDown(engine::ui::PointerEventData &e) override;
    void onPointerUp(engine::ui::PointerEventData &e) override;
    void onPointerExit(engine::ui::PointerEventData &e) override;
    void update() override;

protected:
    void start() override;

private:
    void run(engine::Vector3 target, float timer, bool oneStep);
    // The running shrink or release: its target, its timer and whether it ends after one step.
    bool running_ = false, oneStep_ = false;
    engine::Vector3 target_{};
    float timer_ = 0;
};

// Moves the first and last points of one layout's payline renderers with the orientation.
class PaylinesEndPositionAdjuster : public engine::Component {
public:
    std::vector<engine::Ref<engine::ui::LineRenderer>> lineRenderers;
    std::vector<engine::Vector3> payLineEndPositionInPortrait, payLineEndPositionInLandscape;

    void OnPortraitMode() { apply(payLineEndPositionInPortrait, 0.1f); }
    void OnLandscapeMode() { apply(payLineEndPositionInLandscape, 0.2f); }

protected:
    void awake() override;
    void onDestroy() override;

private:
    void apply(const std::vector<engine::Vector3> &points, float width);
    std::uint64_t portraitToken_ = 0, landscapeToken_ = 0;
    bool subscribed_ = false;
};

} // namespace Casino::Slots
