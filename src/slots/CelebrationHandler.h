#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "slots/SlotRecords.h"

namespace engine {
class ParticleSystem;
namespace ui {
class Text;
}
} // namespace engine

namespace Casino::Slots {

// The big-win celebration on its template: coins, the win panel's scale-in and pulse, and the win
// counted up over the length of its cue. It ends by handing the round queue on and going away.
class CelebrationHandler : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> coinParticle;
    engine::Ref<engine::GameObject> PanelObject, WinPanel;
    engine::Ref<engine::GameObject> bigWin, superBigWin;
    engine::Ref<engine::ui::Text> WinAmount;
    std::string SuperBigWinAudio = "YR_CelebrationSuperBigWin";
    std::string BigWinAudio = "YR_CelebrationBigWin";
    Money tempCoinsVal = 0;
    Money totalWinAmount = 0;
    std::string CelebrationSoundFileName;
    float fSoundDuration = 0;
    bool bStepComplete = false;

    virtual void OnInitialise();
    virtual void PlayCelebrationAnimation(bool bLoop, bool bShowSuperWin);
    virtual void IncrementValue();
    virtual void CheckStepCompleted();
    virtual void CheckTweenFinished();
    virtual void ShowSuperBigWin();
    void SetRateOverTime(float value);
    float Duration() const;
    // The end has been scheduled.
    bool IsEnding() const { return ending_; }

protected:
    void start() override { OnInitialise(); }
    // A second after the count-up and a pulse have both ended: the queue moves on, the panel goes.
    engine::Routine finish();

private:
    bool ending_ = false;
};

} // namespace Casino::Slots
