/*
 * Plays the big-win panel: a scale-in, a pulse, and the win counted up for as long as the cue
 * lasts. Pulse and count run side by side, and the end needs both: a finished pulse sets
 * bStepComplete, the finished count sets tempCoinsVal to the total, and the later of the two lets
 * CheckTweenFinished start finish(). A super win shows the panel twice, first as a big win and
 * then through ShowSuperBigWin, while the count runs on from the first pass.
 */
#include "slots/CelebrationHandler.h"

#include "engine/Registry.h"
#include "engine/Transform.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "services/SoundManager.h"
#include "slots/CurrencyCounter.h"
#include "slots/Information.h"
#include "slots/ScreenHelpers.h"
#include "slots/SlotGameUI.h"
#include "slots/SlotGlobals.h"
#include "slots/SlotSoundHandler.h"

namespace Casino::Slots {

using screen::setActive;

namespace {
bool superWin() {
    auto *g = SlotGlobals::Instance();
    return g && g->IsSuperBigWinAvailable;
}
} // namespace

void CelebrationHandler::OnInitialise() {
    CelebrationSoundFileName = superWin() ? SuperBigWinAudio : BigWinAudio;
    // A cue that does not start (the host's window closed) still sets the pace of the count-up.
    fSoundDuration = SlotSoundHandler::Length(CelebrationSoundFileName);
    SlotSoundHandler::Play(CelebrationSoundFileName);
    auto *info = Information::Instance();
    totalWinAmount = info ? info->SpinResponseInfo().SlotGameResult.totalSlotWinAmount : 0;
    setActive(bigWin, true);
    setActive(superBigWin, false);
    SetRateOverTime(15);
    PlayCelebrationAnimation(true, false);
}

void CelebrationHandler::PlayCelebrationAnimation(bool bLoop, bool bShowSuperWin) {
    auto *win = WinPanel.get();
    auto *panel = PanelObject.get();
    if (win) win->transform().setLocalScale({0, 0, 0});
    if (panel) panel->transform().setLocalScale({0, 0, 0});
    // For a super win the second flag picks the pass: the call (true, false) ends up with bLoop
    // false, one pulse and then ShowSuperBigWin, whose call (true, true) loops. A plain big win
    // keeps the caller's true and loops at once.
    if (superWin() || bShowSuperWin) bLoop = bShowSuperWin;
    if (win) {
        engine::Ref<CelebrationHandler> self(this);
        auto in = engine::tween::scale(win->transform(), 1.f, 1.25f);
        in->setEase(engine::Ease::OutBounce);
        in->onComplete([self, bLoop] {
            auto *c = self.get();
            auto *p = c ? c->PanelObject.get() : nullptr;
            if (!p) {
                if (c && !bLoop) c->ShowSuperBigWin();
                return;
            }
            auto punch = engine::tween::punchScale(p->transform(), {0.2f, 0.2f, 0.2f}, 2.f, 0, 1.f);
            if (bLoop) {
                punch->setLoops(-1, engine::LoopType::Yoyo);
                punch->onStepComplete([self] {
                    if (auto *h = self.get()) h->CheckStepCompleted();
                });
                // Asked on every update because the count may end before the first pulse does; its
                // own call to CheckTweenFinished has then returned early.
                punch->onUpdate([self] {
                    auto *h = self.get();
                    if (h && h->tempCoinsVal >= h->totalWinAmount) h->CheckTweenFinished();
                });
            } else {
                punch->onComplete([self] {
                    if (auto *h = self.get()) h->ShowSuperBigWin();
                });
            }
        });
    }
    // The super pass must not start the count a second time.
    if (!bShowSuperWin) IncrementValue();
}

void CelebrationHandler::IncrementValue() {
    auto *g = SlotGlobals::Instance();
    auto *text = WinAmount.get();
    engine::Ref<CelebrationHandler> self(this);
    auto done = [self] {
        auto *h = self.get();
        if (!h) return;
        // The value is not followed during the count; it jumps to the total here and so marks the
        // count as finished. A total of 0 meets the mark from the start.
        h->tempCoinsVal = h->totalWinAmount;
        h->CheckTweenFinished();
    };
    if (!text) {
        // Nothing to show it on: the count-up still takes its time.
        engine::tween::to([] { return 0.f; }, [](float) {}, 1.f, fSoundDuration)->setTarget(this).onComplete(done);
        return;
    }
    // Starts at the total bet, not at 0: with a bet of 100, a win of 2500 and a 6-second cue it
    // runs from 100 to 2500 in 6 seconds.
    CountCurrency(*text, g ? g->GetTotalBetAmount() : 0, totalWinAmount, fSoundDuration)->onComplete(done);
}

void CelebrationHandler::CheckStepCompleted() { bStepComplete = true; }

void CelebrationHandler::CheckTweenFinished() {
    // Clearing the flag lets one finished pulse start one ending at most. ending_ is set before
    // the routine, so IsEnding is already true during its wait.
    if (!bStepComplete) return;
    bStepComplete = false;
    ending_ = true;
    startRoutine(finish());
}

engine::Routine CelebrationHandler::finish() {
    co_await engine::waitSeconds(1.f);
    if (auto *win = WinPanel.get()) engine::tweens().kill(win->transform());
    // Copied first, so that StopSound needs no member once the round has been handed on.
    std::string sound = CelebrationSoundFileName;
    if (auto *ui = SlotGameUI::Instance(); ui && !Information::GameLeft()) ui->BigWinAndSuperWinAnimationFinished(true);
    SoundManager::StopSound(sound);
}

void CelebrationHandler::ShowSuperBigWin() {
    setActive(bigWin, false);
    setActive(superBigWin, true);
    SetRateOverTime(50);
    PlayCelebrationAnimation(true, true);
}

void CelebrationHandler::SetRateOverTime(float value) {
    if (auto *p = coinParticle.get()) p->setEmissionRate(value);
}

// Without a particle system the length is 0.
float CelebrationHandler::Duration() const {
    auto *p = coinParticle.get();
    return p ? p->duration : 0.f;
}

} // namespace Casino::Slots

using Casino::Slots::CelebrationHandler;
ENGINE_REGISTER_COMPONENT(CelebrationHandler, "Casino.Slots.CelebrationHandler") {
    t.field("coinParticle", &CelebrationHandler::coinParticle);
    t.field("PanelObject", &CelebrationHandler::PanelObject);
    t.field("WinPanel", &CelebrationHandler::WinPanel);
    t.field("bigWin", &CelebrationHandler::bigWin);
    t.field("superBigWin", &CelebrationHandler::superBigWin);
    t.field("WinAmount", &CelebrationHandler::WinAmount);
    t.field("SuperBigWinAudio", &CelebrationHandler::SuperBigWinAudio);
    t.field("BigWinAudio", &CelebrationHandler::BigWinAudio);
}
