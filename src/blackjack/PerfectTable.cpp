/*
 * Places a hand's cards, total badge, glow and result flags on the PerfectBlackJack table.
 * CardPlace and RowSlides are pure geometry for the card rows, and SplitShift gives the offset of
 * each half of a split pair. The Hand methods apply these numbers: MoveSplitObjects shifts both
 * halves, RelayAfterSplit recounts the cards and passes the last card's place to UpdateHandUI,
 * which sizes and moves the decorations around them. ShowGameResultForPerfectBlackJack writes the
 * result texts, raises a flag and starts the routine that lowers it again.
 */
#include "blackjack/PerfectTable.h"

#include <algorithm>

#include "blackjack/AnimationManager.h"
#include "blackjack/BJUIManager.h"
#include "blackjack/BlackJackManager.h"
#include "blackjack/Card.h"
#include "blackjack/Hand.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace perfecttable {

bool Active() {
    auto *bm = BlackJackManager::Instance();
    return bm && bm->CurrentGame == BJConstants::CurrentGame::PerfectBlackJack;
}

// Cards 0, 1 and 2 land at x 0, 15 and 30, because the earlier cards slide left to make room. From
// card 3 on the columns are fixed at -30, 0 and 30, and each row lies 50 lower: card 3 is at (-30,
// -50), card 5 at (30, -50), card 6 at (-30, -100). A negative index counts as card 0.
engine::Vector2 CardPlace(std::int32_t k) {
    if (k < 0) k = 0;
    if (k < 3) return {15.0f * static_cast<float>(k), 0};
    return {30.0f * static_cast<float>(k % 3 - 1), -50.0f * static_cast<float>(k / 3)};
}

std::vector<float> RowSlides(std::int32_t k) {
    std::vector<float> xs;
    if (k < 1 || k > 2) return xs;
    float x = CardPlace(k).x;
    // Steps back 30 per card from the new card's place. For k = 1 card 0 goes to -15; for k = 2
    // cards 0 and 1 go to -30 and 0, the same columns the later rows use.
    for (std::int32_t i = 0; i < k; ++i) xs.push_back(x - 30.0f * static_cast<float>(k - i));
    return xs;
}

engine::Vector2 SplitShift(bool parentOfPair, bool cloneOfPair, bool landscape) {
    // The parent test comes first, so a hand flagged as both takes the parent's side.
    if (parentOfPair) return landscape ? engine::Vector2{-95, 0} : engine::Vector2{0, -95};
    if (cloneOfPair) return landscape ? engine::Vector2{95, 0} : engine::Vector2{0, 95};
    return {0, 0};
}

} // namespace perfecttable

namespace {

bool landscape() {
    auto *ui = BJUIManager::Instance();
    return ui && ui->IsLandscape;
}

// The glow is placed in the hand's space; when it lies in the card layout, whose place a split
// has shifted, that shift is taken off.
engine::Vector2 glowLocal(const Hand &h, engine::GameObject *glow, engine::Vector2 inHand, engine::Vector2 shift) {
    if (glow->parent() == h.cardLayout.get()) return {inHand.x - shift.x, inHand.y - shift.y};
    return inHand;
}

} // namespace

void Hand::FindResultFlagLabels() {
    auto *flag = winFlag.get();
    if (!flag) return;
    if (auto *t = flag->find("WinType/Text")) winTypeText = t->getComponent<engine::ui::Text>();
    if (auto *t = flag->find("WinAmount/Text")) winAmountText = t->getComponent<engine::ui::Text>();
}

void Hand::UpdateHandUI(float xOffset, float yOffset) {
    // A hand that holds a split hand is the parent of the pair; one that holds a parent hand is
    // the clone.
    engine::Vector2 s = perfecttable::SplitShift(splithandInstance.get() != nullptr,
                                                 parentHandInstance.get() != nullptr, landscape());
    float a = s.x, b = s.y;
    // Counts all live children of the layout, while RelayAfterSplit counts just those with a Card
    // component.
    std::size_t n = AnimationManager::LiveChildren(cardLayout.get()).size();
    engine::Vector2 badgeAt, glowSize, glowAt{a, b + 80}, flagAt;
    float flagWidth;
    if (n > 3) {
        // From the fourth card on the width is fixed and the negative yOffset stretches the glow:
        // in the second row yOffset is -50, so the height is 210 and the flag drops to b - 5.
        glowSize = {180, 160 - yOffset};
        flagWidth = 150;
        flagAt = {a, b + yOffset + 45};
        badgeAt = IsDealerHand ? engine::Vector2{xOffset + 95 + a, -40} : engine::Vector2{a + 125, b - 40};
    } else {
        badgeAt = {xOffset + 95 + a, b - 40};
        // Within the first row the sizes follow the last card's x. At three cards xOffset is 30,
        // giving a glow of 180 and a flag of 150, which equal the fixed widths above, so nothing
        // jumps when the fourth card lands.
        glowSize = {2 * xOffset + 120, 160};
        flagWidth = 2 * xOffset + 90;
        flagAt = {a, b + 45};
    }
    if (auto *t = sumText.get())
        if (auto *badge = t->gameObject()->parent()) badge->transform().setAnchoredPosition(badgeAt);
    if (auto *g = cardGlow.get()) {
        // Axis 0 is the width and axis 1 the height.
        g->transform().setSizeWithCurrentAnchors(0, glowSize.x);
        g->transform().setSizeWithCurrentAnchors(1, glowSize.y);
        g->transform().setAnchoredPosition(glowLocal(*this, g, glowAt, s));
    }
    if (auto *f = winLooseFlag.get()) {
        f->transform().setSizeWithCurrentAnchors(0, flagWidth);
        f->transform().setAnchoredPosition(flagAt);
    }
}

void Hand::MoveSplitObjects(Hand *splitHand, bool noAnimation) {
    bool across = landscape();
    auto lay = [noAnimation](Hand *h, engine::Vector2 shift) {
        if (!h) return;
        engine::Vector3 at{shift.x, shift.y, 0};
        auto put = [noAnimation](engine::GameObject *o, engine::Vector3 p) {
            if (!o) return;
            if (noAnimation) o->transform().setLocalPosition(p);
            else engine::tween::localMove(o->transform(), p, 0.5f);
        };
        put(h->cardLayout.get(), at);
        put(h->coinLayout.get(), at);
        if (auto *g = h->cardGlow.get()) {
            // When the glow is a child of the card layout the shift cancels out and its target is
            // (0, 80), since the layout already carries it. Otherwise the glow takes the shift
            // itself.
            engine::Vector2 p = glowLocal(*h, g, {shift.x, shift.y + 80}, shift);
            put(g, {p.x, p.y, 0});
        }
    };
    lay(this, perfecttable::SplitShift(true, false, across));
    lay(splitHand, perfecttable::SplitShift(false, true, across));
}

void Hand::ShowGameResultForPerfectBlackJack(std::int32_t resultType, std::int64_t winAmount) {
    auto *ui = BJUIManager::Instance();
    // A win the server reports below zero shows as nothing won.
    std::string amount = ui ? ui->GetBetText(std::max<std::int64_t>(winAmount, 0)) : std::string();
    engine::GameObject *flag = nullptr;
    const char *type = nullptr;
    switch (resultType) {
    case 4:
        amount = " ";
        type = "TOO MANY CARDS";
        flag = redFlag.get();
        break;
    case 3:
        type = "WIN";
        flag = winFlag.get();
        break;
    case 2:
        type = "BLACKJACK";
        flag = winFlag.get();
        break;
    // Any other result returns before the labels are touched, so earlier texts stay and no flag is
    // raised.
    default: return;
    }
    if (auto *t = winAmountText.get()) t->setText(amount);
    if (auto *t = winTypeText.get()) t->setText(type);
    // The texts are already set here, even when the flag for this result is absent.
    if (!flag) return;
    flag->setActive(true);
    startRoutine(ResetGameResultFlag(engine::Ref<engine::GameObject>(flag)));
}

void Hand::RelayAfterSplit() {
    // Starting at -1 makes k the index of the last card rather than the count: two cards give k =
    // 1 and the place (15, 0). With no cards the decorations are left as they are.
    std::int32_t k = -1;
    for (auto *c : AnimationManager::LiveChildren(cardLayout.get()))
        if (c->getComponent<Card>()) ++k;
    if (k < 0) return;
    auto p = perfecttable::CardPlace(k);
    UpdateHandUI(p.x, p.y);
}

engine::Routine Hand::ResetGameResultFlag(engine::Ref<engine::GameObject> flag) {
    co_await engine::waitSeconds(1.2f);
    // The flag is fetched from the reference after the wait, because it may be gone by then.
    if (auto *f = flag.get()) f->setActive(false);
}
