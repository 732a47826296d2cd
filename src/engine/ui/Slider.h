#pragma once
#include "engine/BoundEvent.h"
#include "engine/RegistryFwd.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// A value between min and max set by dragging along the slider's rect (or from code); the fill
// and the handle follow it. onValueChanged reports every change.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<GameObject> fillRect;
    Ref<GameObject> handleRect;
    Direction direction = Direction::LeftToRight;
    BoundEvent<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setMinValue(float v);
    void setMaxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool w);
    float normalizedValue() const;
    void setNormalizedValue(float n);

    void onPointerDown(PointerEventData &e) override;
    void onDrag(PointerEventData &e) override;
    void onInitializePotentialDrag(PointerEventData &) override {}
    void awake() override { updateVisuals(); }

public:
    static void describe(TypeBuilder<Slider> &t);   // registration (reads private state)

private:
    float clampValue(float v) const;
    void set(float v, bool notify);
    void setFromPointer(Vector2 screenPoint);
    void updateVisuals();
    GameObject *track() const;
    float min_ = 0, max_ = 1, value_ = 0;
    Vector2 grabOffset_{};   // where on the handle the press landed, in the track's space
    bool whole_ = false;
};

} // namespace engine::ui

ENGINE_ENUM_NAMES(engine::ui::Slider::Direction, {"LeftToRight", engine::ui::Slider::Direction::LeftToRight},
                  {"RightToLeft", engine::ui::Slider::Direction::RightToLeft},
                  {"BottomToTop", engine::ui::Slider::Direction::BottomToTop},
                  {"TopToBottom", engine::ui::Slider::Direction::TopToBottom});
