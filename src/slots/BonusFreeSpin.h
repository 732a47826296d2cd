#pragma once
// Bonus free-spin offers: the panel of offer cards shown at the title's start, and the ticker of
// spins left and amount won while an offer is played.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "slots/SlotRecords.h"

namespace engine::ui {
class Button;
class Canvas;
class Image;
class Text;
} // namespace engine::ui

namespace Casino::Slots {

class BFSTickerHandler : public engine::Component {
public:
    engine::Ref<engine::ui::Image> CircleHole;
    engine::Ref<engine::ui::Text> RemainingText, NumberOfFreeSpin, BFSTotalWinAmount;
};

class BonusFreeSpinHander : public engine::Component {
public:
    engine::Ref<engine::ui::Text> featureText, totalFreeSpinText, remainingFreeSpinText, bonusSpinNameText, dateTimeText;
    engine::Ref<engine::ui::Image> remainingFreeSpinValue;
    engine::Ref<engine::ui::Button> UseNow;
    std::int32_t _iBonusId = 0;
    std::string _bfsID = "ID:";
    std::string _bfsExpiresOn = "Expires on:";

    void SetBonusInfo(std::int32_t bonusId, const bonusSpins &bfs, std::function<void()> useNowAction);

    // Spins left over spins given; 0 when none were given.
    static float Gauge(std::int32_t available, std::int32_t total);
    // Milliseconds since 1970 UTC as device-local "ddd MMM dd yyyy HH:mm:ss"; "" out of range.
    static std::string ExpiryText(std::int64_t milliseconds);
    // The currency symbol and the amount in major units.
    static std::string AmountText(Money amount);

private:
    void OnUseNow();
    std::function<void()> useNowAction_;
};

class BonusFreeSpinManager : public engine::Component {
public:
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<engine::GameObject> parent, scrollView;
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::ui::Button> SkipAndContinue, Close;
    std::shared_ptr<engine::Prefab> bonusFSPrefab;
    engine::Ref<BonusFreeSpinHander> _bonusFSHandler;
    std::vector<Casino::Slots::bonusSpins> bonusSpins;
    std::string _titleText = "Congratulations! You have {bonusesAvailable} Free Spins Offers.";

    static std::string StringUpdator(std::string text, int bonusesAvailable);
    engine::Routine SetSizeWithDelay();
    void OnDestroyAction();

protected:
    void start() override;
};

} // namespace Casino::Slots
