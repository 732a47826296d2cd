/*
 * Runs a series of wheel spins whose results come from a server reply. TriggerFeature sets the
 * round and the total, and NextRoundReady arms the spin button. RotateWheel sends the request and
 * starts StartWheelSpin, which turns the disc until OnPickResponseReceieved has delivered the
 * sector and the amounts. That routine then stops the disc, shows the win and either readies the
 * next round or calls FeatureOver, after which CloseFeature hands the total to the screen. The
 * flags turning_, awaitingReply_ and isPickResponseAvailable tie these steps together.
 */
#include "slots/WheelFeature.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/GameManager.h"
#include "host/SliderStates.h"
#include "services/Debug.h"
#include "slots/CurrencyCounter.h"
#include "slots/Information.h"
#include "slots/ScreenHelpers.h"
#include "slots/MathExtensions.h"
#include "slots/SlotGameUI.h"
#include "slots/SlotGlobals.h"
#include "slots/SlotHUDController.h"
#include "slots/SlotSoundHandler.h"

namespace Casino::Slots {

using Casino::Utilities::MathExtensions;

using screen::sendState;
using screen::setActive;
using screen::setText;

namespace {
void setSpinButton(bool on) {
    auto *ui = SlotGameUI::Instance();
    if (auto *b = ui ? ui->spinButton.get() : nullptr) b->interactable = on;
}
void setInfoText(bool on) {
    auto *ui = SlotGameUI::Instance();
    if (auto *hud = ui ? ui->HudController.get() : nullptr) setActive(hud->infoTextParent, on);
}
void setUniformScale(engine::GameObject &o, float s) { o.transform().setLocalScale({s, s, s}); }
} // namespace

// Gives null for an index out of range as well as for an empty reference, so callers can pass
// featureIndex without a range check.
engine::GameObject *WheelFeature::symbol(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= wheelSymbol.size()) return nullptr;
    return wheelSymbol[static_cast<std::size_t>(index)].get();
}

// Swings without end, from 0.375 to 0.45 in one second and back in the next when the symbol starts
// at rest. It stops only when the transform's tweens are killed.
void WheelFeature::pulse(engine::GameObject &s) {
    auto tw = engine::tween::scale(s.transform(), kPulseScale, 1.f);
    tw->setEase(engine::Ease::Linear);
    tw->setLoops(-1, engine::LoopType::Yoyo);
}

void WheelFeature::PlayWheelSymbolAnimation(int index, engine::Vector3 position) {
    auto *s = symbol(index);
    if (!s) {
        Debug::LogWarningOnProd("Slots: no wheel symbol " + std::to_string(index) + " (" +
                                std::to_string(wheelSymbol.size()) + " symbols)");
        return;
    }
    // A pulse that is still running would keep overwriting the scale set below, so it is killed
    // first.
    engine::tweens().kill(s->transform());
    s->transform().setPosition(position);
    setUniformScale(*s, kRestScale);
    // Undoes the turn that StartWheelSpin leaves on the child to show a result.
    if (s->childCount() > 0) s->child(0)->transform().setLocalEulerAngles({0, 0, 0});
    s->setActive(true);
    pulse(*s);
    if (!DoResetAnimation) return;
    // The symbols before it start again, so that all shown symbols pulse in step.
    for (int j = 0; j < index; ++j)
        if (auto *before = symbol(j)) {
            engine::tweens().kill(before->transform());
            setUniformScale(*before, kRestScale);
            pulse(*before);
        }
}

void WheelFeature::HideAnimationSymbol() {
    for (auto &r : wheelSymbol)
        if (auto *s = r.get()) {
            engine::tweens().kill(s->transform());
            s->setActive(false);
        }
}

void WheelFeature::TriggerFeature(int fIndex, Money tWinAmount) {
    // An index of -1 is logged as round 0 and raised to 0. An index past the last symbol is kept,
    // and symbol() then gives null for it.
    if (fIndex < 0) {
        Debug::LogWarningOnProd("Slots: the wheel feature cannot start at round " + std::to_string(fIndex + 1) +
                                "; it starts at the first wheel");
        fIndex = 0;
    }
    featureIndex = fIndex;
    isFeatureOver = false;
    totalWinAmount = tWinAmount;
    setText(TotalWinAmountText, MathExtensions::ToCurrency(totalWinAmount));
    if (auto *t = TotalWinAmountText.get()) t->gameObject()->setActive(true);
    setActive(BgBlack, true);
    // Pulses left by PlayWheelSymbolAnimation end here, so that only the symbol of the current
    // round pulses once NextRoundReady has started it.
    for (auto &r : wheelSymbol)
        if (auto *s = r.get()) {
            engine::tweens().kill(s->transform());
            setUniformScale(*s, kRestScale);
        }
    NextRoundReady();
}

void WheelFeature::NextRoundReady() {
    isPickResponseAvailable = false;
    turning_ = false;
    // The base for the round's win, as the reply replaces totalWinAmount with a new total. A total
    // going from 500 to 800 is shown as a win of 300.
    lastWinAmount = totalWinAmount;
    setActive(WheelSpinBtn, true);
    setInfoText(true);
    setSpinButton(true);
    if (auto *s = symbol(featureIndex)) pulse(*s);
}

void WheelFeature::RotateWheel() {
    if (turning_ || Information::GameLeft()) return;
    // Blocks a second press at once. Only NextRoundReady clears it, so after the last round the
    // wheel stays locked.
    turning_ = true;
    if (auto *sounds = SlotSoundHandler::Instance()) SlotSoundHandler::Play(sounds->SpinClick);
    setSpinButton(false);
    setActive(WheelSpinBtn, false);
    auto *s = symbol(featureIndex);
    auto *wheel = WheelTrans.get();
    if (s) engine::tweens().kill(s->transform());
    if (wheel) {
        // The wheel takes over the symbol's position and its scale in mid-pulse, so that it grows
        // out of the symbol. This has to come before the symbol is set back to its rest scale
        // below.
        if (s) {
            wheel->transform().setPosition(s->transform().position());
            wheel->transform().setLocalScale(s->transform().localScale());
        }
        // Made transparent before it is activated, so the wheel fades in and does not appear at
        // full strength first.
        if (auto *g = WheelGroup.get()) g->alpha = 0;
        wheel->setActive(true);
    }
    setActive(BgSpin, true);
    if (s) setUniformScale(*s, kRestScale);
    if (wheel) {
        if (auto *at = WheelPosition.get()) engine::tween::move(wheel->transform(), at->transform().position(), 1.f);
        engine::tween::scale(wheel->transform(), 1.f, 1.f)->setEase(engine::Ease::Linear);
        if (auto *g = WheelGroup.get()) engine::tween::fade(*g, 1.f, 1.f);
    }
    // Both flags are set before the request goes out, so that a reply arriving during the call
    // would not be overwritten.
    isPickResponseAvailable = false;
    awaitingReply_ = true;
    if (auto *info = Information::Instance()) info->SendFreeSpinOrFeatureRequest(featureIndex, FeatureRequest::Freespin);
    startRoutine(StartWheelSpin());
    setInfoText(false);
    sendState(toString(SliderStates::GameInProgress));
}

engine::Routine WheelFeature::StartWheelSpin() {
    // Covers the one-second move, scale and fade that RotateWheel has started.
    co_await engine::waitSeconds(1.f);
    auto *disc = WheelNumberImg.get();
    // The disc makes at least one full turn, and the reply is looked at only at the end of a turn.
    // The stopping turn can therefore start from the rest angle without a jump.
    do {
        // From the rest angle each time: the full turn is a turn again.
        if (disc) {
            disc->transform().setLocalEulerAngles({0, 0, 0});
            engine::tween::localRotate(disc->transform(), {0, 0, -360.f}, 1.f, engine::tween::RotateMode::FastBeyond360)
                ->setEase(engine::Ease::Linear);
        }
        co_await engine::waitSeconds(1.f);
    } while (!isPickResponseAvailable);
    // There are twelve sectors of 30 degrees. For pickIndex 3, the multiplier 4, r is 12 - 3 = 9,
    // so the disc turns 360 + 270 = 630 degrees in 1.9 seconds. The time grows with the angle, so
    // that a far sector is not reached in a rush.
    int r = SectorsPast(pickIndex);
    float stop = 1.f + 0.1f * static_cast<float>(r);
    if (disc) {
        disc->transform().setLocalEulerAngles({0, 0, 0});
        engine::tween::localRotate(disc->transform(), {0, 0, -(360.f + 30.f * static_cast<float>(r))}, stop,
                                   engine::tween::RotateMode::FastBeyond360)
            ->setEase(engine::Ease::OutSine);
    }
    co_await engine::waitSeconds(stop);
    if (auto *glow = GlowImg.get()) {
        glow->gameObject()->setActive(true);
        glow->setAlpha(1.f);
        auto tw = engine::tween::fade(*glow, 0.5f, 0.3f);
        tw->setEase(engine::Ease::Linear);
        // Ten passes of 0.3 seconds fill the 3 seconds waited below.
        tw->setLoops(10, engine::LoopType::Yoyo);
    }
    co_await engine::waitSeconds(3.f);
    if (auto *glow = GlowImg.get()) glow->gameObject()->setActive(false);
    auto *s = symbol(featureIndex);
    if (auto *wheel = WheelTrans.get(); wheel && s) {
        engine::tween::move(wheel->transform(), s->transform().position(), 1.f);
        engine::tween::scale(wheel->transform(), s->transform().localScale(), 1.f)->setEase(engine::Ease::Linear);
    }
    co_await engine::waitSeconds(1.f);
    // Turns the small symbol's child to the angle at which the disc stopped, without the full
    // turn: r = 9 gives -270 degrees.
    if (s && s->childCount() > 0) s->child(0)->transform().setLocalEulerAngles({0, 0, -30.f * static_cast<float>(r)});
    setText(WinMessageText, "YOU HAVE WON");
    setText(WinAmountText, MathExtensions::ToCurrency(totalWinAmount - lastWinAmount));
    setActive(WinPopUp, true);
    co_await engine::waitSeconds(2.f);
    setActive(WinPopUp, false);
    setActive(WheelTrans, false);
    setActive(BgSpin, false);
    if (auto *t = TotalWinAmountText.get()) CountCurrency(*t, lastWinAmount, totalWinAmount, 1.f);
    co_await engine::waitSeconds(1.f);
    // If the player has left during the waits, neither another round nor the final popup starts.
    if (Information::GameLeft()) co_return;
    // Looked at only after the round's own popup, so the last round still shows its win before the
    // feature total.
    if (isFeatureOver) {
        FeatureOver();
    } else {
        ++featureIndex;
        NextRoundReady();
    }
}

void WheelFeature::SetPickResultResponseData(const OrderedJson &messageData) {
    if (!messageData.is_object()) return;
    auto it = messageData.find("data");
    if (it == messageData.end() || !it->is_object()) return;
    awaitingReply_ = false;
    pickResultData = PlainRecord::from<PickResultData>(*it);
    const auto &pick = pickResultData.PickResult;
    // The reply names the multiplier, not the sector, so its index is looked up. A multiplier of
    // 10 is at index 6, which puts the stop 12 - 6 = 6 sectors past the full turn.
    auto at = std::find(wheelMultiplier.begin(), wheelMultiplier.end(), pick.displayIdentifier);
    if (at == wheelMultiplier.end()) {
        Debug::LogWarningOnProd("Slots: the wheel has no multiplier " + std::to_string(pick.displayIdentifier) +
                                "; it stops on the first sector");
        pickIndex = 0;
    } else {
        pickIndex = static_cast<std::int32_t>(at - wheelMultiplier.begin());
    }
    totalWinAmount = pick.winAmount;
    auto *g = SlotGlobals::Instance();
    if (auto over = it->find("GameOver"); over != it->end()) {
        auto record = PlainRecord::from<Casino::Slots::GameOver>(*over);
        isFeatureOver = true;
        // Replaces the pick's amount set above, so the final popup and the amount handed to the
        // screen both use the total of the finished game.
        totalWinAmount = record.totalWin;
        if (g) g->balanceAmount = record.tableBalance;
    }
    if (auto allowed = it->find("AutoPlayAllowed"); allowed != it->end() && g) {
        auto record = PlainRecord::from<AutoSpinResponseInfoData>(*allowed);
        // The old count is compared before the new one is stored. With a maximum of 10 and a count
        // of 9, a reply carrying 10 keeps auto spin on, and the next reply turns it off; the other
        // order would end it one game earlier.
        g->IsAutoSpinning = g->autoSpinCount < g->maxAutoSpinCount && record.isAutoPlayAllowed;
        if (record.isAutoPlayAllowed) g->autoSpinCount = record.nextGameCounter;
    }
}

void WheelFeature::OnPickResponseReceieved(const OrderedJson &messageData) {
    // This flag is what lets StartWheelSpin leave its turning loop. SetPickResultResponseData
    // alone fills in the result but does not release the disc.
    isPickResponseAvailable = true;
    SetPickResultResponseData(messageData);
}

void WheelFeature::FeatureOver() {
    setText(WinMessageText, "Total Feature Win");
    setText(WinAmountText, MathExtensions::ToCurrency(totalWinAmount));
    // Shown only for the feature total. The popup of a single round hides itself after two
    // seconds, while this one stays until CloseFeature.
    setActive(OkBtn, true);
    setActive(WinPopUp, true);
    auto *ui = SlotGameUI::Instance();
    if (auto *hud = ui ? ui->HudController.get() : nullptr) hud->SetWinAmountData(totalWinAmount);
    sendState(toString(SliderStates::GameOver));
}

void WheelFeature::CloseFeature() {
    if (auto *sounds = SlotSoundHandler::Instance()) SlotSoundHandler::Play(sounds->SpinClick);
    setActive(WinPopUp, false);
    setActive(OkBtn, false);
    setActive(BgBlack, false);
    // The panels above are hidden in any case, but the win is handed over only while the player is
    // still in the game.
    if (auto *ui = SlotGameUI::Instance(); ui && !Information::GameLeft()) ui->HandleFeatureWin(totalWinAmount);
}

// Makes the current wheel ready to spin again with its round and total unchanged. The old pulse is
// killed first, since NextRoundReady adds a new one and two would work on the same scale.
void WheelFeature::SetupUnfinishedWheel() {
    if (auto *s = symbol(featureIndex)) engine::tweens().kill(s->transform());
    NextRoundReady();
}

} // namespace Casino::Slots

using Casino::Slots::WheelFeature;
ENGINE_REGISTER_COMPONENT(WheelFeature, "Casino.Slots.WheelFeature") {
    t.field("wheelSymbol", &WheelFeature::wheelSymbol);
    t.field("BgBlack", &WheelFeature::BgBlack);
    t.field("BgSpin", &WheelFeature::BgSpin);
    t.field("WheelTrans", &WheelFeature::WheelTrans);
    t.field("WheelGroup", &WheelFeature::WheelGroup);
    t.field("WheelNumberImg", &WheelFeature::WheelNumberImg);
    t.field("GlowImg", &WheelFeature::GlowImg);
    t.field("TotalWinAmountText", &WheelFeature::TotalWinAmountText);
    t.field("WheelPosition", &WheelFeature::WheelPosition);
    t.field("WheelSpinBtn", &WheelFeature::WheelSpinBtn);
    t.field("WinPopUp", &WheelFeature::WinPopUp);
    t.field("WinMessageText", &WheelFeature::WinMessageText);
    t.field("WinAmountText", &WheelFeature::WinAmountText);
    t.field("OkBtn", &WheelFeature::OkBtn);
    // These two are also registered by name, so a rename has to keep the quoted names in step with
    // whatever refers to them.
    t.method("RotateWheel", &WheelFeature::RotateWheel);
    t.method("CloseFeature", &WheelFeature::CloseFeature);
}
