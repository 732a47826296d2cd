/*
 * Turns cue names into audio clips to play or measure, and gives access to the one handler that
 * holds a title's cue names. Callers read a name from the instance and pass it to the static
 * calls, which ask AssetMapper for the clip each time and do not use the instance themselves. The
 * registration at the end ties each cue name to the field that a template fills.
 */
#include "slots/SlotSoundHandler.h"

#include "assets/AssetMapper.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "services/SoundManager.h"

namespace Casino::Slots {

namespace {
engine::Ref<SlotSoundHandler> g_instance;
}

SlotSoundHandler *SlotSoundHandler::Instance() {
    // The search runs only while the reference is empty, so a handler given to setInstance is used
    // as it is, and a search that found nothing is repeated on the next call. The result can still
    // be null.
    if (!g_instance) g_instance = engine::findObjectOfType<SlotSoundHandler>();
    return g_instance.get();
}
void SlotSoundHandler::setInstance(SlotSoundHandler *h) { g_instance = h; }

void SlotSoundHandler::Play(const std::string &clipName) {
    if (clipName.empty()) return;
    auto *mapper = AssetMapper::Instance();
    if (!mapper) return;
    if (auto clip = mapper->GetAudioClip(clipName)) SoundManager::PlaySound(clip);
}

float SlotSoundHandler::Length(const std::string &clipName) {
    auto *mapper = AssetMapper::Instance();
    if (!mapper || clipName.empty()) return 0;
    auto clip = mapper->GetAudioClip(clipName);
    return clip ? clip->length() : 0.f;
}

} // namespace Casino::Slots

using Casino::Slots::SlotSoundHandler;
ENGINE_REGISTER_COMPONENT(SlotSoundHandler, "Casino.Slots.SlotSoundHandler") {
    t.field("GameIntro", &SlotSoundHandler::GameIntro);
    t.field("ButtonClick", &SlotSoundHandler::ButtonClick);
    t.field("Main_BGM_Loop", &SlotSoundHandler::Main_BGM_Loop);
    t.field("ReelSpinning", &SlotSoundHandler::ReelSpinning);
    t.field("SpinClick", &SlotSoundHandler::SpinClick);
    t.field("Line", &SlotSoundHandler::Line);
    t.field("Payline", &SlotSoundHandler::Payline);
    t.field("TotalWin", &SlotSoundHandler::TotalWin);
    t.field("IsMultipleLandingSound", &SlotSoundHandler::IsMultipleLandingSound);
    t.field("ReelLanding", &SlotSoundHandler::ReelLanding);
    t.field("WildOnReel", &SlotSoundHandler::WildOnReel);
    t.field("ScatterOnReel", &SlotSoundHandler::ScatterOnReel);
    t.field("Free_BGM_Loop", &SlotSoundHandler::Free_BGM_Loop);
    t.field("FreeSpinTrigger", &SlotSoundHandler::FreeSpinTrigger);
    t.field("StickyWild", &SlotSoundHandler::StickyWild);
    t.field("PickaFeatueButton", &SlotSoundHandler::PickaFeatueButton);
    t.field("PickaFeatueCollect", &SlotSoundHandler::PickaFeatueCollect);
}
