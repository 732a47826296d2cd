/*
 * Runs the red-or-black gamble screen from slide-in to close. A guess goes into SlotGlobals and
 * out as a request; its reply is copied into `reply`, the drawn card flies into the strip, and
 * after that the amounts are counted and the round goes on or ends. The strip is a ring of reused
 * images, placed by index, collectedCardMovementNum and xFactor together. ButtonActions reaches
 * the screen through two callbacks and two events bound while it is enabled. Tween and timer
 * callbacks hold a Ref and look the screen up again, as it can be gone when they fire.
 */
#include "slots/CardGambleUIHandler.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/SceneLoader.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screen/DeviceResolution.h"
#include "screen/TransformChanger.h"
#include "screen/UIScaleAnimator.h"
#include "services/Debug.h"
#include "services/SoundManager.h"
#include "slots/ButtonActions.h"
#include "slots/Information.h"
#include "slots/MathExtensions.h"
#include "slots/SlotGameUI.h"
#include "slots/SlotGlobals.h"
#include "slots/ScreenHelpers.h"
#include "slots/SlotHUDController.h"
#include "slots/SlotSoundHandler.h"

namespace Casino::Slots {

using screen::setActive;

using Casino::Utilities::MathExtensions;

namespace {
// Switches the button and its scale animator together, so a card that cannot be clicked is not
// animated as if it could. A missing card or component is skipped.
void cardButton(const engine::Ref<engine::GameObject> &card, bool on) {
    auto *o = card.get();
    if (!o) return;
    if (auto *b = o->getComponent<engine::ui::Button>()) b->interactable = on;
    if (auto *idle = o->getComponent<Casino::Utilities::UIScaleAnimator>()) idle->setEnabled(on);
}
} // namespace

// The two callbacks are single static slots, so the screen enabled last owns them. They check
// their Ref at each call, as a stored function can be copied and run later; the event handlers
// capture plain this and so need onDisable to unsubscribe them.
void CardGambleUIHandler::onEnable() {
    engine::Ref<CardGambleUIHandler> self(this);
    ButtonActions::OnCardGambleCollectClick = [self] {
        if (auto *s = self.get()) s->SlideOut();
    };
    ButtonActions::OnSetUIAfterPartialResponse = [self](std::function<void()> then) {
        if (auto *s = self.get()) s->UpdateAmountInUI(std::move(then));
    };
    buttonsToken_ = ButtonActions::OnButtonClicked.subscribe([this](bool on) { ButtonInteraction(on); });
    timerToken_ = ButtonActions::OnStartTimer.subscribe([this] { StartTimerAgain(); });
}

void CardGambleUIHandler::onDisable() {
    ButtonActions::OnCardGambleCollectClick = nullptr;
    ButtonActions::OnSetUIAfterPartialResponse = nullptr;
    ButtonActions::OnButtonClicked.unsubscribe(buttonsToken_);
    ButtonActions::OnStartTimer.unsubscribe(timerToken_);
}

// The order matters: hudRef is found before SetUI(false) hides the info text through it, the reply
// is copied before the strip is built from it, and yFactor is read before SlideIn travels by it.
// Without a HUD or canvas yFactor stays 0: the panel does not move, but the tween still runs and
// its end opens the round.
void CardGambleUIHandler::start() {
    auto *ui = SlotGameUI::Instance();
    if (auto *h = engine::GameObject::findByName("HUD")) {
        hud = h;
        hudRef = h->getComponent<SlotHUDController>();
        if (auto *canvas = ui ? ui->mainCanvas.get() : nullptr)
            yFactor = static_cast<int>(canvas->transform().rect().height);
    }
    SetGambleResponseDataLocally();
    SetUI(false);
    SlideIn();
    ScaleMachineInPortraitMode();
}

void CardGambleUIHandler::SetUI(bool closing) {
    auto *ui = SlotGameUI::Instance();
    if (!closing) {
        if (auto *h = hudRef.get()) setActive(h->infoTextParent, false);
        if (ui) setActive(ui->CardGambleButtons, true);
        UpdateLastSelectedCards();
        if (ui) ui->SetReelsVisible(false);
        return;
    }
    // Closing happens once; a second call must not destroy the screen or pay out to the HUD again.
    if (closed_) return;
    closed_ = true;
    if (auto *h = hudRef.get()) setActive(h->infoTextParent, true);
    if (ui) setActive(ui->CardGambleButtons, false);
    SetGambleResponseDataLocally();
    // Each guess adds one before sending, so the next gamble starts at round 1 again.
    if (auto *g = SlotGlobals::Instance()) g->gambleRound = 0;
    if (auto *actions = ButtonActions::Instance()) actions->cardGamblePrefab.reset();
    engine::destroy(gameObject());
    if (!ui) return;
    // The reels come back on every close, also when the jackpot wheel takes over.
    ui->SetReelsVisible(true);
    // The jackpot takes the round over: on this path neither the HUD amounts nor
    // OnCardGambleDestroyed follow.
    if (reply.hasWinners()) {
        ui->InstantiateJackPot();
        return;
    }
    // A gameOver section supplies both balance and win. With neither that nor a gamble section,
    // the HUD falls back to the spin's win; a gamble section alone leaves the HUD's win as it
    // stands.
    if (reply.gameOver) {
        ui->UpdateAmount(reply.gameOver->tableBalance);
        if (auto *h = ui->HudController.get()) h->SetWinAmountData(reply.gameOver->totalWin);
    } else if (!reply.gambleResponse) {
        if (auto *h = ui->HudController.get()) h->SetWinAmountData(SpinWinAmount());
    }
    ui->OnCardGambleDestroyed();
}

// Lays out the cards drawn before the screen opened and sets the counters the next draw goes on
// from. With 3 cards, a pool of 5 and the default widths, they sit at x = 0, 100 and 200, index is
// 3, xFactor stays 0 and the strip moves to -50 * 3 = -150.
void CardGambleUIHandler::UpdateLastSelectedCards() {
    const int pool = static_cast<int>(previousCards.size());
    // One arm is a temporary, so the result is one too, and the const reference keeps it alive to
    // the end of the method. No gamble section gives an empty list.
    const auto &cards = reply.gambleResponse ? reply.gambleResponse->previousCards : std::vector<std::int32_t>{};
    const int count = static_cast<int>(cards.size());
    // Code 1 is red and 2 is black; another code, such as the waiting slot's 0, leaves the sprite
    // alone. place is the card's number in the whole gamble, not in the pool, so x keeps growing
    // while the images are reused.
    auto show = [&](int slot, std::int32_t code, int place, float alpha) {
        auto *image = previousCards[static_cast<std::size_t>(slot)].get();
        if (!image) return;
        if (code == 1) image->sprite = redCardImage;
        else if (code == 2) image->sprite = blackCardImage;
        image->setAlpha(alpha);
        image->transform().setAnchoredPosition({cardWidth * static_cast<float>(place), 0});
        image->gameObject()->setActive(true);
    };
    if (count <= pool) {
        for (int j = 0; j < count; ++j) show(j, cards[static_cast<std::size_t>(j)], j, 1.f);
        index = count;
    } else {
        // More cards than the strip holds: the ring as the draws would have left it, the last
        // pool - 1 cards in view and the next slot waiting, transparent, at the end.
        Debug::LogWarningOnProd("Slots: " + std::to_string(count) + " previous cards for a strip of " +
                                std::to_string(pool) + "; the latest are shown");
        // With 7 cards and a pool of 5, cards[3] to cards[6] fill slots 0 to 3 at places 3 to 6,
        // slot 4 waits at place 7, index is 5 and xFactor 2. The strip then stands at -50 * 7 - 50
        // * 2 = -450.
        for (int i = 0; i + 1 < pool; ++i)
            show(i, cards[static_cast<std::size_t>(count - pool + 1 + i)], count - pool + 1 + i, 1.f);
        if (pool > 0) show(pool - 1, 0, count, 0.f);
        index = pool;
        xFactor = count - pool;
    }
    collectedCardMovementNum = count;
    if (count > 0) {
        if (auto *t = previousCardTextRef.get()) t->gameObject()->setActive(true);
    }
    if (auto *strip = collectableImagesParent.get())
        strip->transform().setAnchoredPosition(
            {stepMovement * static_cast<float>(collectedCardMovementNum) + stepMovement * static_cast<float>(xFactor),
             strip->transform().anchoredPosition().y});
}

// The portrait scale is the smallest screen length over the landscape width: 540 against 1080
// gives 0.5. The early return also keeps a zero width out of the division.
void CardGambleUIHandler::ScaleMachineInPortraitMode() {
    auto *changer = transformChanger.get();
    auto *res = Casino::Utilities::DeviceResolution::Instance();
    if (!changer || !res || changer->landscapeSizeDelta.x <= 0) return;
    float s = res->SmallestLength() / changer->landscapeSizeDelta.x;
    changer->potraitScale = {s, s, 1};
}

// Lifts the panel by yFactor and tweens it back to where it was laid out: with 1080 it starts at y
// + 1080 and lands on y. isTweening stays set for the whole ride, so SlideOut is ignored until
// then.
void CardGambleUIHandler::SlideIn() {
    if (isTweening) return;
    isTweening = true;
    auto &t = gameObject()->transform();
    auto at = t.anchoredPosition();
    t.setAnchoredPosition({at.x, at.y + static_cast<float>(yFactor)});
    engine::Ref<CardGambleUIHandler> self(this);
    engine::tween::anchorPosY(t, at.y, tweenTime)->onComplete([self] {
        if (auto *s = self.get()) s->IsTweeningInProgress();
    });
}

// Called when the slide-in has landed, whatever the name suggests. The limit, the counts from 0
// and the buttons need a gamble section; without one only the info panel appears.
void CardGambleUIHandler::IsTweeningInProgress() {
    isTweening = false;
    setActive(infoPanelObj, true);
    if (!reply.gambleResponse) return;
    const auto &r = *reply.gambleResponse;
    if (auto *t = gambleLimitVal.get()) t->text = MathExtensions::ToCurrency(r.extendedAttributes.CappedValue);
    // The labels run crosswise to their names in every count of this class: gambleAmountVal shows
    // winAmount and winVal shows gambleAmount. Keep the pairing the same in all of them.
    CountAmount(*this, gambleAmountVal, 0, r.winAmount, nullptr);
    engine::Ref<CardGambleUIHandler> self(this);
    // Copied by value because r refers into reply, which may be refilled before the count ends.
    // The fields are set ahead of the buttons, since the first guess counts on from them.
    Money win = r.winAmount, stake = r.gambleAmount;
    CountAmount(*this, winVal, 0, r.gambleAmount, [self, win, stake] {
        auto *s = self.get();
        if (!s) return;
        s->winAmount = win;
        s->gambleAmount = stake;
        s->ButtonInteraction(true);
        s->CoroutineStatus(true, true);
    });
}

// ---- Flashing card, buttons and idle time-out --------------------------------------------------------

void CardGambleUIHandler::lateUpdate() {
    // flashing_ keeps it to one flip at a time. isCardSelected goes up with the reply, not with
    // the click, so the card keeps flashing while the request is under way.
    if (isCardSelected || flashing_ || isCollectCardTweening) return;
    flashing_ = true;
    startRoutine(PlayMiddleCardAnimation());
}

// The sprite changes before the wait and the resumed part only clears flashing_, so a flip still
// waiting when the reply arrives cannot paint over the drawn card. Even counts show red, odd ones
// black.
engine::Routine CardGambleUIHandler::PlayMiddleCardAnimation() {
    SoundManager::PlaySound("cardFlipSound");
    if (auto *image = middleCardImage.get()) image->sprite = middleCardIndex % 2 ? blackCardImage : redCardImage;
    ++middleCardIndex;
    co_await engine::waitSeconds(0.2f);
    flashing_ = false;
}

bool CardGambleUIHandler::halfCollectAllowed() const {
    return reply.gambleResponse && reply.gambleResponse->extendedAttributes.isHalfCollectEnabled;
}

// Switching either way sets the idle time back to 0, and the time-out is armed just while the
// buttons are on, so waiting for a reply does not count as idling.
void CardGambleUIHandler::ButtonInteraction(bool interactable) {
    if (auto *ui = SlotGameUI::Instance()) {
        // Half collect stays off where the server does not offer it.
        if (auto *b = ui->partialCollectButton.get()) b->interactable = interactable && halfCollectAllowed();
        if (auto *b = ui->collectButton.get()) b->interactable = interactable;
    }
    cardButton(redCardObj, interactable);
    cardButton(blackCardObj, interactable);
    timeFactor = 0;
    isTimeOutEnabled = interactable;
}

// An idle player's win is collected for them. The buttons go off first, so no guess is clicked
// while the collect is under way.
void CardGambleUIHandler::OnIdleTimeOut() {
    ButtonInteraction(false);
    if (auto *actions = ButtonActions::Instance()) actions->OnCollectClick();
}

// ---- A guess ---------------------------------------------------------------------------------------

void CardGambleUIHandler::RedCardSelected() { Guess(1); }
void CardGambleUIHandler::BlackCardSelected() { Guess(2); }

// A click is dropped while the last card still flies, once the screen has closed, or while a
// gamble request waits. That last test logs, so it stands behind the two quiet ones.
void CardGambleUIHandler::Guess(int card) {
    if (isCollectCardTweening || closed_ || ButtonActions::GambleRequestWaits()) return;
    if (auto *sounds = SlotSoundHandler::Instance()) SlotSoundHandler::Play(sounds->ButtonClick);
    ButtonInteraction(false);
    isTimeOutEnabled = false;
    auto *g = SlotGlobals::Instance();
    if (!g) return;
    engine::Ref<CardGambleUIHandler> self(this);
    // The callback is in place before the request goes out, so the reply finds it however soon it
    // comes.
    g->OnGambleResponseAction = [self] {
        if (auto *g = SlotGlobals::Instance()) g->OnGambleResponseAction = nullptr;
        if (auto *s = self.get()) s->OnCardSelectedResponse();
    };
    OverrideResponseData(card);
    SetApiRequestData();
}

// Leaves the guess in SlotGlobals, and so has to run before SetApiRequestData.
void CardGambleUIHandler::OverrideResponseData(int selectedCard) {
    auto *g = SlotGlobals::Instance();
    if (!g) return;
    g->selectedCard = selectedCard;
    g->gambleType = 1;
    g->collectType = 0;
    g->gambleRound += 1;
}

void CardGambleUIHandler::SetApiRequestData() {
    if (auto *info = Information::Instance()) info->SendCardGambleRequest();
}

// Without a gamble section no card is drawn: the screen slides out, and the close shows the spin's
// win unless the reply brings winners or a gameOver section.
void CardGambleUIHandler::OnCardSelectedResponse() {
    SetGambleResponseDataLocally();
    if (!reply.gambleResponse) {
        Debug::LogWarningOnProd("Slots: the card reply has no GambleResponse; the win is collected");
        SlideOut();
        return;
    }
    // Set before the result sprite goes on, or lateUpdate would start another flip over it.
    isCardSelected = true;
    resultCard = reply.gambleResponse->resultCard;
    if (auto *g = SlotGlobals::Instance()) {
        g->gambleAmount = reply.gambleResponse->gambleAmount;
        g->winAmount = reply.gambleResponse->winAmount;
    }
    WinORLossGamble();
}

// Won and lost draws both pass through here; DestroyCardGamble tells them apart later. The counter
// goes up last because the animation reads the old value as the new card's place; when the tween
// ends, collectedCardMovementNum - 1 names that same place.
void CardGambleUIHandler::WinORLossGamble() {
    if (auto *image = middleCardImage.get()) image->sprite = resultCard == 1 ? redCardImage : blackCardImage;
    PlayWinOrLossCardAnim();
    ++collectedCardMovementNum;
}

// Flies a copy of the middle card into the strip, where PlayCollectedCardsAnimation swaps it for a
// pooled image. If there is nothing to copy or no pool, that follow-up is called at once, so the
// round still goes on.
void CardGambleUIHandler::PlayWinOrLossCardAnim() {
    const int n = collectedCardMovementNum;
    const int pool = static_cast<int>(previousCards.size());
    auto *middle = middleCardImage.get();
    auto *from = cardSelectionParent.get();
    auto *strip = collectableImagesParent.get();
    isCollectCardTweening = true;
    engine::GameObject *copy = middle && from && strip ? engine::instantiate(middle->gameObject(), from) : nullptr;
    if (!copy || pool == 0) {
        if (copy) engine::destroy(copy);
        PlayCollectedCardsAnimation(nullptr);
        return;
    }
    auto &ct = copy->transform();
    // The copy is centred under the selection parent and only then handed to the strip, whose
    // coordinates the position tweens below aim at.
    ct.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    ct.setPivot({0.5f, 0.5f});
    ct.setLocalPosition({0, 0, 0});
    ct.setLocalScale({1.8f, 1.8f, 1.8f});
    copy->setParent(strip, true);
    auto seq = engine::tween::sequence();
    seq->join(engine::tween::anchorPosY(ct, 0, tweenTime));
    // The ring is full, and its last image is the faded one moved there by the draw before. It
    // becomes the target slot again: opaque, but hidden until the copy has landed.
    if (index >= pool) {
        index = pool - 1;
        if (auto *last = previousCards[static_cast<std::size_t>(pool - 1)].get()) {
            last->setAlpha(1.f);
            last->gameObject()->setActive(false);
        }
        ++xFactor;
    }
    // Filling the last slot fades the oldest card out. The extra step makes up for n not counting
    // this card yet: with a pool of 5, n = 6 and xFactor 1, the two steps give 3 and the strip
    // aims at -50 * 6 - 50 * 3 = -450. The landing takes one step back, to 2.
    if (pool == index + 1) {
        if (auto *first = previousCards[0].get()) seq->join(engine::tween::fade(*first, 0.f, tweenTime));
        ++xFactor;
    }
    seq->join(engine::tween::anchorPosX(ct, cardWidth * static_cast<float>(n), tweenTime));
    seq->join(engine::tween::scale(ct, 0.5f, tweenTime));
    seq->join(engine::tween::anchorPosX(strip->transform(),
                                        stepMovement * static_cast<float>(n) + stepMovement * static_cast<float>(xFactor),
                                        tweenTime));
    seq->setTarget(gameObject());
    engine::Ref<CardGambleUIHandler> self(this);
    engine::Ref<engine::GameObject> flying(copy);
    seq->onComplete([self, flying] {
        if (auto *s = self.get()) s->PlayCollectedCardsAnimation(flying);
    });
}

// The flight flag drops here, but isCardSelected is still set, so the drawn card stays in view
// while the amounts count.
void CardGambleUIHandler::PlayCollectedCardsAnimation(engine::Ref<engine::GameObject> flyingCard) {
    isCollectCardTweening = false;
    const int pool = static_cast<int>(previousCards.size());
    if (auto *t = previousCardTextRef.get()) t->gameObject()->setActive(true);
    if (index >= 0 && index < pool) {
        if (auto *image = previousCards[static_cast<std::size_t>(index)].get()) {
            if (auto *middle = middleCardImage.get()) image->sprite = middle->sprite;
            image->transform().setAnchoredPosition({cardWidth * static_cast<float>(collectedCardMovementNum - 1), 0});
            image->gameObject()->setActive(true);
        }
        // The faded oldest image goes to the end of the ring, one place past the new card. With a
        // pool of 5 the fifth draw turns the order 0 1 2 3 4 into 1 2 3 4 0; index then ends at 5,
        // which tells the next draw to reuse the last slot.
        if (pool == index + 1) {
            auto first = previousCards.front();
            if (auto *image = first.get()) {
                image->gameObject()->setAsLastSibling();
                image->transform().setAnchoredPosition({cardWidth * static_cast<float>(collectedCardMovementNum), 0});
            }
            previousCards.erase(previousCards.begin());
            previousCards.push_back(first);
            --xFactor;
        }
        ++index;
    }
    if (auto *copy = flyingCard.get()) engine::destroy(copy);
    DestroyCardGamble();
}

// ---- After the draw -------------------------------------------------------------------------------

void CardGambleUIHandler::DestroyCardGamble() {
    // Decides how the round goes on and destroys nothing itself. A gameOver section or winners end
    // it: the amounts count to their last values, and the slide-out waits for that count.
    if (!reply.gambleResponse) return;
    const auto &r = *reply.gambleResponse;
    engine::Ref<CardGambleUIHandler> self(this);
    if (reply.gameOver || reply.hasWinners()) {
        // A total win equal to CappedValue has reached the limit: the sparkle plays, but the
        // buttons stay off.
        if (reply.gameOver && reply.gameOver->totalWin == r.extendedAttributes.CappedValue) PlayWinSparkleAnimation(false);
        CountAmount(*this, gambleAmountVal, winAmount, r.winAmount, nullptr);
        CountAmount(*this, winVal, gambleAmount, r.gambleAmount, [self] {
            if (auto *s = self.get()) s->SlideOut();
        });
        return;
    }
    // Two things run side by side: the sparkle turns the buttons on after a second, and the end of
    // the count lets the middle card flash again and restarts the idle time.
    PlayWinSparkleAnimation(true);
    UpdateAmountInUI([self] {
        auto *s = self.get();
        if (!s) return;
        s->isCardSelected = false;
        s->timeFactor = 0;
        s->CoroutineStatus(false, true);
    });
}

void CardGambleUIHandler::PlayWinSparkleAnimation(bool thenButtonsOn) {
    for (auto *o : {&amountSparkleAnimObj, &limitSparkleAnimObj, &winSparkleAnimObj}) setActive(*o, true);
    engine::Ref<CardGambleUIHandler> self(this);
    invoke("WinSparkle", 1.f, [self, thenButtonsOn] {
        auto *s = self.get();
        if (!s) return;
        // Once the gamble is over the screen is closing: its buttons stay off.
        if (thenButtonsOn && !s->closed_ && !s->isTweening) s->ButtonInteraction(true);
        for (auto *o : {&s->amountSparkleAnimObj, &s->limitSparkleAnimObj, &s->winSparkleAnimObj}) setActive(*o, false);
    });
}

// Serves a won guess and the half-collect reply alike. The counts start from the old winAmount and
// gambleAmount, so these may be overwritten only after both CountAmount calls: for a count from
// 200 to 400 the field must still hold 200 there. Without a gamble section it returns early and
// then is not run.
void CardGambleUIHandler::UpdateAmountInUI(std::function<void()> then) {
    SetGambleResponseDataLocally();
    if (!reply.gambleResponse) return;
    const auto &r = *reply.gambleResponse;
    auto *ui = SlotGameUI::Instance();
    if (auto *t = gambleLimitVal.get()) t->text = MathExtensions::ToCurrency(r.extendedAttributes.CappedValue);
    if (ui)
        if (auto *b = ui->collectButton.get()) b->interactable = true;
    CountAmount(*this, gambleAmountVal, winAmount, r.winAmount, nullptr);
    CountAmount(*this, winVal, gambleAmount, r.gambleAmount, std::move(then));
    if (ui)
        if (auto *b = ui->partialCollectButton.get()) b->interactable = r.extendedAttributes.isHalfCollectEnabled;
    if (auto *g = SlotGlobals::Instance()) {
        g->gambleAmount = r.gambleAmount;
        g->winAmount = r.winAmount;
    }
    if (ui)
        if (auto *h = ui->HudController.get()) h->SetWinAmountData(r.winAmount);
    winAmount = r.winAmount;
    gambleAmount = r.gambleAmount;
}

// ---- Slide-out and close ------------------------------------------------------------------------------

void CardGambleUIHandler::SlideOut() {
    // Ignored during either slide and after the close, so overlapping requests to leave start one
    // slide-out.
    if (isTweening || closed_) return;
    isTweening = true;
    CoroutineStatus(true, false);
    ButtonInteraction(false);
    // A collect's reply does not come through OnCardSelectedResponse, so the copy is refreshed
    // here.
    SetGambleResponseDataLocally();
    if (auto *g = SlotGlobals::Instance(); g && reply.gambleResponse) {
        g->gambleAmount = reply.gambleResponse->gambleAmount;
        g->winAmount = reply.gambleResponse->winAmount;
    }
    setActive(infoPanelObj, false);
    auto &t = gameObject()->transform();
    engine::Ref<CardGambleUIHandler> self(this);
    engine::tween::anchorPosY(t, t.anchoredPosition().y + static_cast<float>(yFactor), tweenTime)
        ->onComplete([self] {
            if (auto *s = self.get()) s->Close();
        });
}

// The one way into SetUI(true), reached when the panel has left the view.
void CardGambleUIHandler::Close() {
    isTweening = false;
    setActive(infoPanelObj, true);
    SetUI(true);
}

} // namespace Casino::Slots

using Casino::Slots::CardGambleUIHandler;
// Binds each quoted name to its member; timeOutSecounds is inherited from GambleIdleScreen. The
// two methods are the entry points of a guess.
ENGINE_REGISTER_COMPONENT(CardGambleUIHandler, "Casino.Slots.CardGambleUIHandler") {
    t.field("transformChanger", &CardGambleUIHandler::transformChanger);
    t.field("infoPanelObj", &CardGambleUIHandler::infoPanelObj);
    t.field("redCardObj", &CardGambleUIHandler::redCardObj);
    t.field("blackCardObj", &CardGambleUIHandler::blackCardObj);
    t.field("cardSelectionParent", &CardGambleUIHandler::cardSelectionParent);
    t.field("collectableImagesParent", &CardGambleUIHandler::collectableImagesParent);
    t.field("amountSparkleAnimObj", &CardGambleUIHandler::amountSparkleAnimObj);
    t.field("limitSparkleAnimObj", &CardGambleUIHandler::limitSparkleAnimObj);
    t.field("winSparkleAnimObj", &CardGambleUIHandler::winSparkleAnimObj);
    t.field("previousCardTextRef", &CardGambleUIHandler::previousCardTextRef);
    t.field("gambleAmountVal", &CardGambleUIHandler::gambleAmountVal);
    t.field("gambleLimitVal", &CardGambleUIHandler::gambleLimitVal);
    t.field("winVal", &CardGambleUIHandler::winVal);
    t.field("redCardImage", &CardGambleUIHandler::redCardImage);
    t.field("blackCardImage", &CardGambleUIHandler::blackCardImage);
    t.field("middleCardImage", &CardGambleUIHandler::middleCardImage);
    t.field("previousCards", &CardGambleUIHandler::previousCards);
    t.field("timeOutSecounds", &CardGambleUIHandler::timeOutSecounds);
    t.field("tweenTime", &CardGambleUIHandler::tweenTime);
    t.field("cardWidth", &CardGambleUIHandler::cardWidth);
    t.field("stepMovement", &CardGambleUIHandler::stepMovement);
    t.method("RedCardSelected", &CardGambleUIHandler::RedCardSelected);
    t.method("BlackCardSelected", &CardGambleUIHandler::BlackCardSelected);
}
