#pragma once
#include <string>

#include "engine/Component.h"

namespace Casino::Slots {

// The cue names of a title, set in its template. Cues play the bundle's clip of that name.
class SlotSoundHandler : public engine::Component {
public:
    static SlotSoundHandler *Instance();
    static void setInstance(SlotSoundHandler *h);

    std::string GameIntro, ButtonClick, Main_BGM_Loop, ReelSpinning, SpinClick, Line, Payline, TotalWin;
    bool IsMultipleLandingSound = false;
    std::string ReelLanding, WildOnReel, ScatterOnReel, Free_BGM_Loop, FreeSpinTrigger, StickyWild;
    std::string PickaFeatueButton, PickaFeatueCollect;

    // Plays the bundle's clip of that name (nothing for an empty name or a missing clip).
    static void Play(const std::string &clipName);
    // Length of the bundle's clip of that name in seconds (0 when there is none).
    static float Length(const std::string &clipName);
};

} // namespace Casino::Slots
