/*
 * Fades a cell's image to half opacity when the RouletteManager announces the cell's number as bet
 * on, and to transparent when it announces the reset.
 */
#include "roulette/OnBetPlaced.h"

#include "engine/Registry.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "roulette/RouletteManager.h"

void OnBetPlaced::start() {
    _rouletteManager = RouletteManager::Instance();
    if (!_rouletteManager) return;
    // The handlers test this reference before use, so an announcement that outlives the component
    // does nothing.
    engine::Ref<OnBetPlaced> self(this);
    on_ = _rouletteManager->onBetPlaced.subscribe([self](std::int32_t n) {
        if (self && n == self->buttonNumber) self->fadeTo(0.5f);
    });
    off_ = _rouletteManager->onResetBetPlaced.subscribe([self](std::int32_t n) {
        if (self && n == self->buttonNumber) self->fadeTo(0.f);
    });
}

void OnBetPlaced::fadeTo(float alpha) {
    if (highlightImage) engine::tween::fade(*highlightImage, alpha, 0.5f);
}

void OnBetPlaced::onDestroy() {
    // The tokens are needed to unsubscribe, and the manager may already be gone at teardown.
    if (auto *rm = _rouletteManager.get()) {
        rm->onBetPlaced.unsubscribe(on_);
        rm->onResetBetPlaced.unsubscribe(off_);
    }
}

ENGINE_REGISTER_COMPONENT(OnBetPlaced, "OnBetPlaced") {
    t.field("highlightImage", &OnBetPlaced::highlightImage);
    t.field("buttonNumber", &OnBetPlaced::buttonNumber);
}
