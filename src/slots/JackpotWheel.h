#pragma once
// The progressive jackpot panel: the five tiers with their pools, a wheel spun once per won jackpot
// that stops on a wedge of the tier the server named, the tier highlight and the celebration.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Registry.h"
#include "engine/Routine.h"
#include "engine/assets/Sprite.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui
class UISkelvoAnimator;
namespace Casino::Utilities {
class AnimatorHandler;
}

namespace Casino::Slots {

struct JPWinnerInfo;

enum class JackpotType : std::int32_t { Colossal = 0, Mega = 1, Super = 2, Quick = 3, Blitz = 4 };

// One tier of the panel.
struct JackpotSkyhoard {
    std::string SoundFileName;
    std::shared_ptr<engine::Sprite> JackpotImage;
    engine::Ref<engine::ui::Text> JackpotProUGUIText;
    float Duration = 0;
    static void describe(engine::RecordBuilder<JackpotSkyhoard> &b);
};

// One wedge of the wheel; the first wedge of a tier names it and has an index below 5.
class WheelWedge : public engine::Component {
public:
    std::string Params;
    std::int32_t Id = 0;
    JackpotType CurrentJackpotType = JackpotType::Colossal;
};

class WheelHandler : public engine::Component {
public:
    static constexpr float DEGREE = 360;
    static constexpr int NUM_OF_JACKPOTS = 5;

    engine::Ref<engine::GameObject> wheelCircle, indicator;
    std::int32_t spinDuration = 8;
    float diffWedgeAngle = 0;
    float angleRestricted = 0;
    engine::Vector3 hitIndicatorRotation{};
    engine::Vector2 maxMinValue{};
    float indicatorSpeed = 0.05f;
    std::vector<engine::Ref<WheelWedge>> wheelWedges;
    std::function<void()> onSpinStartEvent;
    std::function<void(WheelWedge *)> onSpinEndEvent;

    float _WedgeAngle = 0;
    float _NumberOfRotation = 0.5f;
    float _IndicatorAngle = 90;
    float _IndicatorAngleOffSet = 5;
    std::int32_t _soundIndex = -1;
    std::int32_t _soundEvent = 0;

    bool IsSpinning() const { return _isSpinning; }
    void OnSpinStart(std::function<void()> callback) { onSpinStartEvent = std::move(callback); }
    void OnSpinEnd(std::function<void(WheelWedge *)> callback) { onSpinEndEvent = std::move(callback); }
    void ResetVariables();
    void Spin();
    int GetWinningWedgeId();
    void IndicatorAnimation(float duration);
    // The stop angle for wedge a: the wheel ends at minus this.
    float TargetAngle(int a) const;
    // Kicks that have run since the panel opened.
    int KickCount() const { return kicks_; }

protected:
    void start() override;
    void onDestroy() override;

private:
    void Kick();
    float WheelAngle() const;
    bool _isSpinning = false;
    engine::TweenPtr wheelTweener;
    std::shared_ptr<engine::Sequence> mySequence;
    bool kickWaiting_ = false;
    int kicks_ = 0;
    float lastTickAngle_ = 0, currentAngle_ = 0;
};

class JackpotUIHandler : public engine::Component {
public:
    static JackpotUIHandler *Instance();

    engine::Ref<engine::ui::Button> spinButton;
    engine::Ref<WheelHandler> wheel;
    engine::Ref<UISkelvoAnimator> skelvoAnimator;
    std::vector<engine::Ref<Casino::Utilities::AnimatorHandler>> tileAnimators;
    std::shared_ptr<engine::Prefab> celebrationPanel;
    std::vector<JackpotSkyhoard> Skyhoard;
    std::vector<float> winBoxPosition;
    engine::Ref<engine::ui::Text> spinAvaliable;
    std::string IntroJackpot, spinButtonJP, JP_WheelRotation, JP_Celebration_Colossal, starAnimJp, slowDown;
    std::vector<std::string> wheelSoundFileName;
    std::string wheelEndSoundFileName;

    std::int32_t JackpotId = 0;
    std::int64_t WinAmount = 0;
    std::int32_t _wheelSpinCounter = -1;
    engine::Ref<WheelWedge> winningWedge;
    engine::Ref<engine::GameObject> _Celebration;

    void InitVariables();
    void UpdateInfoText();
    void SetWinnerInfo(const std::string &jackpotName, const std::string &winAmount);
    void OnSpinStart();
    engine::Routine QueueSpinComplete(engine::Ref<WheelWedge> wedge);
    void InstantiateCelebrationPanel();
    std::int32_t GetWheelSpinCounter() const { return _wheelSpinCounter; }

    // The winners of the last spin reply (none without a game model).
    static const std::vector<JPWinnerInfo> &Winners();
    // The tier's name as the server sends it, by tier index.
    static const char *TierName(int tier);

protected:
    void awake() override;
    void start() override;

private:
    int winnerCount() const;
};

class JackpotCelebrationHandler : public engine::Component {
public:
    engine::Ref<engine::ui::Image> WinnerJackpot;
    engine::Ref<engine::GameObject> coinParticle;
    engine::Ref<engine::ui::Text> winningText;

protected:
    void onEnable() override;
};

} // namespace Casino::Slots
