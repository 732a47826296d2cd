/*
 * Runs the jackpot panel: a button press spins the wheel to a wedge of the next winner's tier,
 * then highlights that tier and shows its celebration. The panel installs callbacks on the wheel
 * at a click; the start callback advances the winner counter, and the wheel then reads that
 * counter to pick its stop. When the turn ends, a routine stores tier and amount in the panel, and
 * the celebration reads them from there as it is enabled. The button comes back while winners
 * remain; after the last one the panel is destroyed.
 */
#include "slots/JackpotWheel.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/SceneLoader.h"
#include "engine/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screen/UISkelvoAnimator.h"
#include "services/Debug.h"
#include "services/SoundManager.h"
#include "slots/AnimatorHandler.h"
#include "slots/Information.h"
#include "slots/MathExtensions.h"
#include "slots/SlotConstants.h"
#include "slots/SlotGameUI.h"

namespace Casino::Slots {

using Casino::Utilities::MathExtensions;

namespace {
// Cached panel shared by the wheel and the celebration through Instance(), so neither needs a
// reference wired to it.
engine::Ref<JackpotUIHandler> g_panel;

void play(const std::string &name, float volume = 1.f) {
    if (!name.empty()) SoundManager::PlaySound(name, volume);
}
void setText(const engine::Ref<engine::ui::Text> &t, const std::string &s) {
    if (auto *text = t.get()) text->text = s;
}
// The size test comes first because std::equal gets no end for b and would read past a shorter
// string. The characters go in as unsigned char since std::tolower is undefined for negative
// values other than EOF.
bool equalsIgnoringCase(const std::string &a, const std::string &b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}
// The tier name of a winner: the first text of its message.
const std::string *tierOf(const JPWinnerInfo &w) {
    return w.message.parameters.empty() ? nullptr : &w.message.parameters.front();
}
} // namespace

void JackpotSkyhoard::describe(engine::RecordBuilder<JackpotSkyhoard> &b) {
    b.field("SoundFileName", &JackpotSkyhoard::SoundFileName)
        .field("JackpotImage", &JackpotSkyhoard::JackpotImage)
        .field("JackpotProUGUIText", &JackpotSkyhoard::JackpotProUGUIText)
        .field("Duration", &JackpotSkyhoard::Duration);
}

// ---- The wheel ------------------------------------------------------------------------------------

void WheelHandler::start() {
    int count = static_cast<int>(wheelWedges.size());
    _WedgeAngle = count > 0 ? static_cast<float>(static_cast<int>(DEGREE) / count) : 0.f;
    _IndicatorAngle = _IndicatorAngle + diffWedgeAngle - _IndicatorAngleOffSet;
    mySequence = engine::tween::sequence();
}

// Kills both animations so that neither goes on driving the wheel or the pointer after this
// component is gone.
void WheelHandler::onDestroy() {
    if (wheelTweener) wheelTweener->kill();
    if (mySequence) mySequence->kill();
}

void WheelHandler::ResetVariables() {
    _isSpinning = true;
    _soundIndex = -1;
    _soundEvent = 0;
    // Replaces the registered value at the start of a spin; IndicatorAnimation raises it to 0.1
    // for the slow last phase.
    indicatorSpeed = 0.05f;
}

// Brings the shown rotation into one positive turn, so -90 becomes 270. fmod keeps the sign of its
// input, hence the correction for negative results. Without a circle the angle is 0.
float WheelHandler::WheelAngle() const {
    auto *w = wheelCircle.get();
    if (!w) return 0;
    float z = std::fmod(w->transform().localEulerAngles().z, DEGREE);
    return z < 0 ? z + DEGREE : z;
}

// Adds the full turns to the wedge's own angle. With the pointer at 109, wedges of 24 degrees and
// 8 seconds, the turns are 0.5 * 360 * 8 = 1440, so wedge 0 gives 1549 and wedge 14 gives 109 -
// 336 + 1440 = 1213. An even spinDuration keeps the extra a whole number of turns while
// _NumberOfRotation is 0.5.
float WheelHandler::TargetAngle(int a) const {
    // The remainder keeps the dividend's sign, so the stop can lie on either side of the pointer.
    return std::fmod(_IndicatorAngle - _WedgeAngle * static_cast<float>(a), DEGREE) +
           _NumberOfRotation * DEGREE * static_cast<float>(spinDuration);
}

// Returns a position in wheelWedges, not just a tier. It reads the panel's counter, so the start
// callback must have advanced it already; before the first spin the counter is -1 and the result
// falls back to 0.
int WheelHandler::GetWinningWedgeId() {
    const auto &winners = JackpotUIHandler::Winners();
    auto *panel = JackpotUIHandler::Instance();
    int counter = panel ? panel->_wheelSpinCounter : -1;
    if (counter < 0 || static_cast<std::size_t>(counter) >= winners.size() || !tierOf(winners[std::size_t(counter)])) {
        Debug::LogFormatOnProd("Exception: {0}", "no readable jackpot winner " + std::to_string(counter));
        return 0;
    }
    const std::string &name = *tierOf(winners[static_cast<std::size_t>(counter)]);
    // Picks which repeat of the five tiers to stop on, so the same tier need not land on the same
    // wedge.
    int r = engine::Random::get().range(0, 3);
    for (const auto &ref : wheelWedges) {
        auto *wedge = ref.get();
        if (!wedge || !equalsIgnoringCase(wedge->Params, name)) continue;
        // Relies on the wheel repeating its tiers in the same order every five wedges: Id 1 with r
        // = 2 gives 1 + 5 * 2 = 11. An Id of 5 or more already names one exact wedge and is
        // returned as it is.
        if (wedge->Id < NUM_OF_JACKPOTS) return wedge->Id + NUM_OF_JACKPOTS * r;
        return wedge->Id;
    }
    // With no wedge of that name the stop falls on the first place of a random group of five, and
    // the spin still finishes.
    return NUM_OF_JACKPOTS * r;
}

// Does nothing while a spin runs or when the wheel cannot turn. The checks come before
// ResetVariables because that sets _isSpinning, which is cleared again when the turn completes.
void WheelHandler::Spin() {
    if (_isSpinning) return;
    auto *circle = wheelCircle.get();
    if (!circle || wheelWedges.empty()) {
        Debug::LogWarningOnProd("Jackpot: the wheel has no circle or no wedges; the spin is skipped");
        return;
    }
    ResetVariables();
    // Must come before GetWinningWedgeId: the panel's callback raises _wheelSpinCounter, and the
    // wedge is chosen for the winner at that index.
    if (onSpinStartEvent) onSpinStartEvent();
    int a = GetWinningWedgeId();
    // The computed index can exceed a wheel with fewer wedges than the five-tier groups assume, so
    // it falls back to wedge 0.
    if (a < 0 || static_cast<std::size_t>(a) >= wheelWedges.size()) a = 0;
    engine::Ref<WheelWedge> winning = wheelWedges[static_cast<std::size_t>(a)];
    float target = TargetAngle(a);
    // Turning starts from the shown angle, so every spin travels its full turns.
    auto &tr = circle->transform();
    auto e = tr.localEulerAngles();
    tr.setLocalEulerAngles({e.x, e.y, WheelAngle()});
    lastTickAngle_ = currentAngle_ = WheelAngle();
    // The target is negative, so the shown angle falls during the spin, and it lies beyond one
    // turn, which is why the mode has to allow more than 360 degrees.
    wheelTweener = engine::tween::localRotate(tr, {e.x, e.y, -target}, static_cast<float>(spinDuration),
                                              engine::tween::RotateMode::FastBeyond360);
    wheelTweener->setEase(engine::Ease::OutQuad);
    engine::Ref<WheelHandler> self(this);
    wheelTweener->onUpdate([self] {
        auto *w = self.get();
        if (!w || !w->wheelTweener) return;
        float remaining = static_cast<float>(w->spinDuration) - w->wheelTweener->elapsed();
        // Counts one tick for each diffWedgeAngle turned since the last one. When the angle passes
        // 0 it jumps to near 360: a last tick at 2 and a current 350 differ by 348, which is no
        // real step. angleRestricted filters out such jumps, yet lastTickAngle_ still moves on so
        // that counting resumes from the new angle.
        if (std::fabs(w->lastTickAngle_ - w->currentAngle_) >= w->diffWedgeAngle) {
            if (std::fabs(w->lastTickAngle_ - w->currentAngle_) < w->angleRestricted) w->IndicatorAnimation(remaining);
            w->lastTickAngle_ = w->currentAngle_;
        }
        // Stored after the comparison, so the test above works on the angle of the previous
        // update.
        w->currentAngle_ = w->WheelAngle();
    });
    wheelTweener->onComplete([self, winning] {
        auto *w = self.get();
        if (!w) return;
        w->_isSpinning = false;
        // The callbacks serve one spin. They are taken out and cleared before the call, so that a
        // callback which installs new ones or starts another spin does not have them wiped
        // afterwards.
        auto end = std::move(w->onSpinEndEvent);
        w->onSpinEndEvent = nullptr;
        w->onSpinStartEvent = nullptr;
        if (end) end(winning.get());
    });
}

// Runs on wheel ticks with the seconds left, and moves through the sound stages 0, 1 and 2 in
// order, at most one per tick. maxMinValue.x is the earlier threshold and y the later one, so x
// should be the larger. With x = 3 and y = 1, the first tick below 3 seconds ends the rotation
// sounds and the first later tick below 1 plays the end sound.
void WheelHandler::IndicatorAnimation(float remaining) {
    auto *panel = JackpotUIHandler::Instance();
    if (_soundEvent == 0 && remaining < maxMinValue.x) {
        indicatorSpeed = 0.1f;
        if (panel) {
            SoundManager::StopSound(panel->JP_WheelRotation);
            SoundManager::StopSound(panel->slowDown);
        }
        _soundEvent = 1;
    } else if (_soundEvent == 1 && remaining < maxMinValue.y) {
        if (panel) play(panel->wheelEndSoundFileName);
        _soundEvent = 2;
    }
    Kick();
    // Between the two thresholds each tick plays the next sound of the list and wraps round. The
    // index starts at -1, so three sounds play as 0, 1, 2, 0.
    if (panel && !panel->wheelSoundFileName.empty() && remaining > maxMinValue.y && remaining < maxMinValue.x) {
        int last = static_cast<int>(panel->wheelSoundFileName.size()) - 1;
        _soundIndex = _soundIndex >= last ? 0 : _soundIndex + 1;
        play(panel->wheelSoundFileName[static_cast<std::size_t>(_soundIndex)]);
    }
}

// Swings the pointer out and lets it back in twice the time: 0.05 + 0.1 seconds at normal speed,
// 0.1 + 0.2 in the slow phase.
void WheelHandler::Kick() {
    auto *pointer = indicator.get();
    if (!pointer) return;
    // A kick that comes while one runs follows it; one waiting is enough to keep up with the wheel.
    if (mySequence && mySequence->isActive() && mySequence->isPlaying()) {
        kickWaiting_ = true;
        return;
    }
    // Counts kicks that start; ticks merged into a waiting kick add nothing.
    ++kicks_;
    auto &tr = pointer->transform();
    mySequence = engine::tween::sequence();
    mySequence->append(engine::tween::localRotate(tr, hitIndicatorRotation, indicatorSpeed));
    mySequence->append(engine::tween::localRotate(tr, {0, 0, 0}, 2 * indicatorSpeed));
    engine::Ref<WheelHandler> self(this);
    mySequence->onComplete([self] {
        auto *w = self.get();
        if (!w || !w->kickWaiting_) return;
        w->kickWaiting_ = false;
        // The finished sequence is dropped first, so the nested Kick cannot take it for a running
        // one and merely queue itself again.
        w->mySequence.reset();
        w->Kick();
    });
}

// ---- The panel ------------------------------------------------------------------------------------

JackpotUIHandler *JackpotUIHandler::Instance() {
    if (!g_panel) g_panel = engine::findObjectOfType<JackpotUIHandler>();
    return g_panel.get();
}

// Returns a reference in every case, to a static empty list when there is no data. Take it afresh
// rather than keep it across a wait, since it points into the shared game information.
const std::vector<JPWinnerInfo> &JackpotUIHandler::Winners() {
    static const std::vector<JPWinnerInfo> none;
    auto *info = Information::Instance();
    return info && info->JackpotWinnerInfo ? info->JackpotWinnerInfo->JPWinnerInfo : none;
}

// The order must match JackpotType, because the index is used as the tier number for Skyhoard too.
// An index outside 0 to 4 gives an empty name.
const char *JackpotUIHandler::TierName(int tier) {
    static const char *names[] = {SlotConstants::COLOSSAL, SlotConstants::MEGA, SlotConstants::SUPER,
                                  SlotConstants::QUICK, SlotConstants::BLITZ};
    return tier >= 0 && tier < WheelHandler::NUM_OF_JACKPOTS ? names[tier] : "";
}

int JackpotUIHandler::winnerCount() const { return static_cast<int>(Winners().size()); }

void JackpotUIHandler::awake() { g_panel = this; }

void JackpotUIHandler::start() {
    InitVariables();
    auto *button = spinButton.get();
    if (!button) return;
    engine::Ref<JackpotUIHandler> self(this);
    // Clears earlier listeners so that one press leads to one handler.
    button->onClick.removeAllListeners();
    button->onClick.addListener([self] {
        auto *panel = self.get();
        auto *w = panel ? panel->wheel.get() : nullptr;
        // Checked before the callbacks are installed, so a press during a turn cannot replace
        // those of the running spin.
        if (!w || w->IsSpinning()) return;
        w->OnSpinStart([self] {
            if (auto *p = self.get()) p->OnSpinStart();
        });
        w->OnSpinEnd([self](WheelWedge *wedge) {
            auto *p = self.get();
            if (!p) return;
            p->winningWedge = wedge;
            p->startRoutine(p->QueueSpinComplete(p->winningWedge));
        });
        w->Spin();
    });
}

void JackpotUIHandler::InitVariables() {
    play(IntroJackpot);
    // OnSpinStart increments before the counter is used, so -1 makes the first spin read winner 0.
    _wheelSpinCounter = -1;
    setText(spinAvaliable, "0/" + std::to_string(winnerCount()));
    UpdateInfoText();
}

// Writes the pool amounts first and then the won amounts over them in the same labels, so the
// order matters. If two winners share a tier, the later one's amount stays. Names are compared
// exactly here, unlike the wedge lookup, which ignores case.
void JackpotUIHandler::UpdateInfoText() {
    auto *info = Information::Instance();
    if (!info || !info->JackpotWinnerInfo) return;
    const auto &pools = info->JackpotInfo().jpPoolInfos;
    for (int i = 0; i < WheelHandler::NUM_OF_JACKPOTS && static_cast<std::size_t>(i) < Skyhoard.size(); ++i) {
        auto it = std::find_if(pools.begin(), pools.end(), [i](const JpPoolInfo &p) { return p.jackpotName == TierName(i); });
        if (it != pools.end()) setText(Skyhoard[static_cast<std::size_t>(i)].JackpotProUGUIText, MathExtensions::ToCurrency(it->poolAmount));
    }
    for (const auto &w : info->JackpotWinnerInfo->JPWinnerInfo) {
        const std::string *tier = tierOf(w);
        if (!tier) {
            Debug::LogWarningOnProd("JPWinnerInfo : Giving an exception a winner without a tier name");
            // Ends the whole update, so winners after the unreadable one keep their pool amount.
            return;
        }
        SetWinnerInfo(*tier, MathExtensions::ToCurrency(w.winAmount.amount));
    }
}

void JackpotUIHandler::SetWinnerInfo(const std::string &jackpotName, const std::string &winAmount) {
    for (int i = 0; i < WheelHandler::NUM_OF_JACKPOTS && static_cast<std::size_t>(i) < Skyhoard.size(); ++i)
        if (jackpotName == TierName(i)) setText(Skyhoard[static_cast<std::size_t>(i)].JackpotProUGUIText, winAmount);
}

void JackpotUIHandler::OnSpinStart() {
    ++_wheelSpinCounter;
    play(spinButtonJP);
    play(JP_WheelRotation);
    play(slowDown, 0.25f);
    // The counter is an index, so the text adds one: the first of two winners shows "1/2".
    setText(spinAvaliable, std::to_string(_wheelSpinCounter + 1) + "/" + std::to_string(winnerCount()));
    if (auto *b = spinButton.get()) b->interactable = false;
}

// Takes the wedge by value so that the routine's frame keeps its own reference across the waits. A
// missing wedge counts as tier 0, and a missing winner as an amount of 0.
engine::Routine JackpotUIHandler::QueueSpinComplete(engine::Ref<WheelWedge> wedge) {
    auto *w = wedge.get();
    // Set, like WinAmount, before the celebration is created, because JackpotCelebrationHandler
    // reads both in onEnable.
    JackpotId = w ? std::clamp(static_cast<int>(w->CurrentJackpotType), 0, WheelHandler::NUM_OF_JACKPOTS - 1) : 0;
    const auto &winners = Winners();
    WinAmount = _wheelSpinCounter >= 0 && static_cast<std::size_t>(_wheelSpinCounter) < winners.size()
                    ? winners[static_cast<std::size_t>(_wheelSpinCounter)].winAmount.amount
                    : 0;
    for (auto &a : tileAnimators)
        if (auto *anim = a.get()) anim->StartAnimation();
    auto tier = static_cast<std::size_t>(JackpotId);
    if (tier < Skyhoard.size()) play(Skyhoard[tier].SoundFileName);
    if (auto *box = skelvoAnimator.get()) {
        if (tier < winBoxPosition.size()) box->SetPosition(winBoxPosition[tier]);
        box->StartSkelvoAnimator();
    }
    co_await engine::waitSeconds(3);
    // The references are resolved again after the wait, since the objects may have gone in the
    // meantime.
    for (auto &a : tileAnimators)
        if (auto *anim = a.get()) anim->StopAnimation();
    if (auto *box = skelvoAnimator.get()) box->StopSkelvoAnimator();
    InstantiateCelebrationPanel();
    // A negative Duration is treated as no wait, and so is a tier without a Skyhoard entry.
    co_await engine::waitSeconds(tier < Skyhoard.size() ? std::max(0.f, Skyhoard[tier].Duration) : 0.f);
    if (auto *c = _Celebration.get()) engine::destroy(c);
    _Celebration.reset();
    // With two winners, counter 0 is below 1 and the button returns; counter 1 is not, and the
    // panel closes. An empty winner list also closes it after one spin.
    if (_wheelSpinCounter < winnerCount() - 1) {
        if (auto *b = spinButton.get()) b->interactable = true;
    } else if (auto *ui = SlotGameUI::Instance()) {
        ui->DestroyJackpotPanel();
    }
}

// Without a prefab the routine still waits out the tier's duration. The panel's own object is the
// parent when there is no main canvas.
void JackpotUIHandler::InstantiateCelebrationPanel() {
    if (!celebrationPanel) return;
    auto *ui = SlotGameUI::Instance();
    _Celebration = engine::instantiate(*celebrationPanel, ui ? ui->mainCanvas.get() : gameObject());
}

// ---- The celebration ------------------------------------------------------------------------------

void JackpotCelebrationHandler::onEnable() {
    auto *panel = JackpotUIHandler::Instance();
    if (!panel) return;
    int tier = panel->JackpotId;
    if (tier == static_cast<int>(JackpotType::Colossal)) {
        play(panel->JP_Celebration_Colossal);
        if (auto *coins = coinParticle.get()) coins->setActive(true);
    }
    play(panel->starAnimJp);
    if (auto *image = WinnerJackpot.get())
        if (tier >= 0 && static_cast<std::size_t>(tier) < panel->Skyhoard.size())
            image->sprite = panel->Skyhoard[static_cast<std::size_t>(tier)].JackpotImage;
    setText(winningText, MathExtensions::ToCurrency(panel->WinAmount));
}

} // namespace Casino::Slots

// A new tier has to be added here, in the enum, in TierName's list and in NUM_OF_JACKPOTS
// together, or names and indexes drift apart.
ENGINE_ENUM_NAMES(Casino::Slots::JackpotType, {"Colossal", Casino::Slots::JackpotType::Colossal},
                  {"Mega", Casino::Slots::JackpotType::Mega}, {"Super", Casino::Slots::JackpotType::Super},
                  {"Quick", Casino::Slots::JackpotType::Quick}, {"Blitz", Casino::Slots::JackpotType::Blitz});

using namespace Casino::Slots;
ENGINE_REGISTER_COMPONENT(WheelWedge, "Casino.Slots.WheelWedge") {
    t.field("Params", &WheelWedge::Params);
    t.field("Id", &WheelWedge::Id);
    t.field("CurrentJackpotType", &WheelWedge::CurrentJackpotType);
}
ENGINE_REGISTER_COMPONENT(WheelHandler, "Casino.Slots.WheelHandler") {
    t.field("wheelCircle", &WheelHandler::wheelCircle);
    t.field("indicator", &WheelHandler::indicator);
    t.field("spinDuration", &WheelHandler::spinDuration);
    t.field("diffWedgeAngle", &WheelHandler::diffWedgeAngle);
    t.field("angleRestricted", &WheelHandler::angleRestricted);
    t.field("hitIndicatorRotation", &WheelHandler::hitIndicatorRotation);
    t.field("maxMinValue", &WheelHandler::maxMinValue);
    t.field("indicatorSpeed", &WheelHandler::indicatorSpeed);
    // The order of this list matters: GetWinningWedgeId returns a position in it, so the wedges'
    // Ids must agree with their places.
    t.field("wheelWedges", &WheelHandler::wheelWedges);
}
ENGINE_REGISTER_COMPONENT(JackpotUIHandler, "Casino.Slots.JackpotUIHandler") {
    t.field("spinButton", &JackpotUIHandler::spinButton);
    t.field("wheel", &JackpotUIHandler::wheel);
    t.field("skelvoAnimator", &JackpotUIHandler::skelvoAnimator);
    t.field("tileAnimators", &JackpotUIHandler::tileAnimators);
    t.field("celebrationPanel", &JackpotUIHandler::celebrationPanel);
    // Indexed by tier, as is winBoxPosition; a shorter list simply leaves the higher tiers without
    // text, sound or position.
    t.field("Skyhoard", &JackpotUIHandler::Skyhoard);
    t.field("winBoxPosition", &JackpotUIHandler::winBoxPosition);
    t.field("spinAvaliable", &JackpotUIHandler::spinAvaliable);
    t.field("IntroJackpot", &JackpotUIHandler::IntroJackpot);
    t.field("spinButtonJP", &JackpotUIHandler::spinButtonJP);
    t.field("JP_WheelRotation", &JackpotUIHandler::JP_WheelRotation);
    t.field("JP_Celebration_Colossal", &JackpotUIHandler::JP_Celebration_Colossal);
    t.field("starAnimJp", &JackpotUIHandler::starAnimJp);
    t.field("slowDown", &JackpotUIHandler::slowDown);
    t.field("wheelSoundFileName", &JackpotUIHandler::wheelSoundFileName);
    t.field("wheelEndSoundFileName", &JackpotUIHandler::wheelEndSoundFileName);
}
ENGINE_REGISTER_COMPONENT(JackpotCelebrationHandler, "Casino.Slots.JackpotCelebrationHandler") {
    t.field("WinnerJackpot", &JackpotCelebrationHandler::WinnerJackpot);
    t.field("coinParticle", &JackpotCelebrationHandler::coinParticle);
    t.field("winningText", &JackpotCelebrationHandler::winningText);
}
