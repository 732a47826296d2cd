#pragma once
#include "engine/tween/Tween.h"

namespace engine::ui {
class CanvasGroup;
class Graphic;
class Image;
class ScrollRect;
class Text;
} // namespace engine::ui

// Tweens of UI widgets; each has the widget component as its target.
namespace engine::tween {

TweenPtr fade(ui::Graphic &g, float alpha, float duration);
TweenPtr fade(ui::CanvasGroup &g, float alpha, float duration);
TweenPtr color(ui::Graphic &g, Color c, float duration);
TweenPtr fillAmount(ui::Image &image, float amount, float duration);
TweenPtr normalizedPos(ui::ScrollRect &s, Vector2 pos, float duration);
TweenPtr horizontalNormalizedPos(ui::ScrollRect &s, float pos, float duration);
TweenPtr verticalNormalizedPos(ui::ScrollRect &s, float pos, float duration);
// Counts the text up (or down) through the integers from `from` to `to`.
TweenPtr counter(ui::Text &text, long long from, long long to, float duration);

} // namespace engine::tween
