#include "slots/CelebrationHandler.h"

#include <cmath>

#include "engine/Registry.h"
#include "engine/Transform.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "services/SoundManager.h"
#include "slots/Information.h"
#include "slots/MathExtensions.h"
#include "slots/SlotGameUI.h"
#include "slots/SlotGlobals.h"
#include "slots/SlotSoundHandler.h"
#include "assets/AssetMapper.h"

namespace Casino::Slots {

using Casino::Utilities::MathExtensions;

namespace {
bool superWin() {
    auto *g = SlotGlobals::Instance();
    return g && g->IsSuperBigWinAvailable;
}
void setActive(const engine::Ref<engine::GameObject> &o, bool on) {
    if (auto *g = o.get()) g->setActive(on);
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
    if (!bShowSuperWin) IncrementValue();
}

void CelebrationHandler::IncrementValue() {
    auto *g = SlotGlobals::Instance();
    Money from = g ? g->GetTotalBetAmount() : 0;
    Money to = totalWinAmount;
    engine::Ref<CelebrationHandler> self(this);
    auto write = [self, from, to](float progress) {
        auto *h = self.get();
        auto *t = h ? h->WinAmount.get() : nullptr;
        if (!t) return;
        double v = static_cast<double>(from) + (static_cast<double>(to) - static_cast<double>(from)) * progress;
        t->text = MathExtensions::ToCurrency(static_cast<Money>(std::trunc(v)));
    };
    auto progress = std::make_shared<float>(0.f);
    auto count = engine::tween::to([progress] { return *progress; },
                                   [progress, write](float v) {
                                       *progress = v;
                                       write(v);
                                   },
                                   1.f, fSoundDuration);
    count->setTarget(this);
    count->onComplete([self] {
        auto *h = self.get();
        if (!h) return;
        h->tempCoinsVal = h->totalWinAmount;
        h->CheckTweenFinished();
    });
}

void CelebrationHandler::CheckStepCompleted() { bStepComplete = true; }

void CelebrationHandler::CheckTweenFinished() {
    if (!bStepComplete) return;
    bStepComplete = false;
    ending_ = true;
    startRoutine(finish());
}

engine::Routine CelebrationHandler::finish() {
    co_await engine::waitSeconds(1.f);
    if (auto *win = WinPanel.get()) engine::tweens().kill(win->transform());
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
