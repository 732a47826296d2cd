// The pro table's looks of a hand: the total badge and the glow frame placed by the number of
// cards, and the frame's pulse while the hand is in turn.
#include "blackjack/AnimationManager.h"
#include "blackjack/BlackJackManager.h"
#include "blackjack/GameType.h"
#include "blackjack/Hand.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace {

struct ProLayout {
    float badgeXDealer, badgeXSeat;
    engine::Vector2 glowAt, glowSize;
};

// By the card layout's child count: 0, 1, 2, 3, then 4 or more.
constexpr ProLayout kProLayout[] = {
    {0, 0, {0, 0}, {0, 0}},
    {15, 25, {-29, 34}, {204, 215}},
    {40, 50, {0, 34}, {276, 224}},
    {65, 75, {15, 34}, {345, 224}},
    {65, 75, {15, 10}, {342, 305}},
};

constexpr float kPulse = 0.03f;

} // namespace

bool Hand::OnProTable() {
    auto *bm = BlackJackManager::Instance();
    return bm && bm->CurrentGameType == GameType::ZudblackJackPro;
}

void Hand::PlayCardsHighlightAnimation() {
    auto *glow = cardsGlowTransform.get();
    if (!glow || !OnProTable()) return;
    StopCardsHighLightAnimation();
    glow->setActive(true);
    // The pulse starts from the frame's rest size, so starting it again mid-pulse does not shrink it.
    auto s = glow->transform().localScale();
    glowRestScale_ = s;
    glowPulsing_ = true;
    glow->transform().setLocalScale({s.x - kPulse, s.y - kPulse, 0});
    engine::tween::scale(glow->transform(), s, 0.35f)
        ->setDelay(0.05f)
        .setEase(engine::Ease::Linear)
        .setLoops(-1, engine::LoopType::Yoyo);
}

void Hand::StopCardsHighLightAnimation() {
    auto *glow = cardsGlowTransform.get();
    if (!glow || !OnProTable()) return;
    engine::tweens().kill(glow->transform());
    if (glowPulsing_) glow->transform().setLocalScale(glowRestScale_);
    glowPulsing_ = false;
    glow->setActive(false);
}

void Hand::UpdateHandSumBgPosition() {
    if (!OnProTable()) return;
    StopCardsHighLightAnimation();
    std::size_t n = AnimationManager::LiveChildren(cardLayout.get()).size();
    const ProLayout &l = kProLayout[n < 4 ? n : 4];
    if (auto *t = sumText.get())
        t->gameObject()->parent()->transform().setAnchoredPosition(
            IsDealerHand ? engine::Vector2{l.badgeXDealer, 111} : engine::Vector2{l.badgeXSeat, 86});
    if (IsDealerHand) return;
    if (auto *glow = cardsGlowTransform.get()) {
        auto &tr = glow->transform();
        tr.setLocalPosition({l.glowAt.x, l.glowAt.y, 0});
        tr.setLocalScale({0.5f, 0.65f, 0});
        tr.setSizeDelta(l.glowSize);
    }
}
