/*
 * Builds tweens of widget properties: each factory hands to() a getter, a setter, an end value and
 * a duration, then targeted() attaches the widget as the tween's target. The closures run after
 * the factory has returned, so they capture a plain pointer by value. That pointer doesn't keep
 * the widget alive, so a tween must not run on once its widget is gone.
 */
#include "engine/tween/UiTweens.h"

#include <cmath>
#include <string>

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine::tween {
namespace {
TweenPtr targeted(TweenPtr t, const Object *target) {
    t->setTarget(target);
    return t;
}
} // namespace

TweenPtr fade(ui::Graphic &g, float alpha, float duration) {
    ui::Graphic *p = &g;
    return targeted(to([p] { return p->color.a; }, [p](float a) { p->color.a = a; }, alpha, duration), p);
}
TweenPtr fade(ui::CanvasGroup &g, float alpha, float duration) {
    ui::CanvasGroup *p = &g;
    return targeted(to([p] { return p->alpha; }, [p](float a) { p->alpha = a; }, alpha, duration), p);
}
// Writes all four channels, alpha included, at each step. fade() on the same graphic also writes
// alpha, so when the two overlap the later setter wins.
TweenPtr color(ui::Graphic &g, Color c, float duration) {
    ui::Graphic *p = &g;
    return targeted(to([p] { return p->color; }, [p](Color v) { p->color = v; }, c, duration), p);
}
TweenPtr fillAmount(ui::Image &image, float amount, float duration) {
    ui::Image *p = &image;
    return targeted(to([p] { return p->fillAmount; }, [p](float v) { p->setFillAmount(v); }, amount, duration), p);
}
TweenPtr normalizedPos(ui::ScrollRect &s, Vector2 pos, float duration) {
    ui::ScrollRect *p = &s;
    return targeted(to([p] { return p->normalizedPosition(); }, [p](Vector2 v) { p->setNormalizedPosition(v); }, pos, duration), p);
}
TweenPtr horizontalNormalizedPos(ui::ScrollRect &s, float pos, float duration) {
    ui::ScrollRect *p = &s;
    return targeted(to([p] { return p->horizontalNormalizedPosition(); },
                       [p](float v) { p->setHorizontalNormalizedPosition(v); }, pos, duration),
                    p);
}
TweenPtr verticalNormalizedPos(ui::ScrollRect &s, float pos, float duration) {
    ui::ScrollRect *p = &s;
    return targeted(to([p] { return p->verticalNormalizedPosition(); }, [p](float v) { p->setVerticalNormalizedPosition(v); },
                       pos, duration),
                    p);
}
TweenPtr counter(ui::Text &text, long long from, long long to, float duration) {
    ui::Text *p = &text;
    // A text holds no number to read back, so the running value lives here. Both closures share
    // ownership of it, which keeps it alive after this function returns.
    auto value = std::make_shared<double>(static_cast<double>(from));
    // Shows the start number at once, without waiting for the tween's first update.
    p->setText(std::to_string(from));
    return targeted(tween::to([value] { return static_cast<float>(*value); },
                              [p, value](float v) {
                                  *value = v;
                                  // Rounds to the nearest integer, halves away from zero: 3.4
                                  // shows "3", 3.5 shows "4".
                                  p->setText(std::to_string(std::llround(v)));
                              },
                              static_cast<float>(to), duration),
                    p);
}

} // namespace engine::tween
