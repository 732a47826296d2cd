#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/assets/Sprite.h"
#include "engine/tween/Tween.h"
#include "sliderroulette/Information.h"

namespace Casino::SliderGames::Roulette {

class RouletteNumbersView;

// The betting table: bets per cell, the chips shown, the undo history, the covered numbers, clearing,
// the rebet and double maps, and the chip animations of a round's outcome. Amounts are minor units.
class RouletteTableController : public engine::Component {
public:
    using Cell = engine::Ref<RouletteNumbersView>;
    using ChipObjects = std::vector<engine::Ref<engine::GameObject>>;

    static engine::Event<std::int32_t, bool> onBetPlaced;
    static constexpr float kChipFlight = 0.1f;
    static constexpr float kSecondChipRaise = 8;

    // Table model.
    BetMap betServerData;
    std::map<std::string, std::vector<std::int32_t>> _betRefernceDict;
    std::map<std::int32_t, ChipObjects> chipObjectsDict;
    std::vector<Cell> stackOfPlacedChips;
    std::vector<Cell> betOnNumObjects;
    std::vector<std::vector<std::int32_t>> selectedNumbersList;
    std::vector<std::int32_t> selectedNumbers;
    std::vector<std::int32_t> totalNumbersCovered;
    std::vector<std::int32_t> _currencyList;
    std::vector<std::shared_ptr<engine::Sprite>> currencySprites;
    std::int32_t chipIndex = -1;
    engine::Ref<engine::GameObject> _selectedChipCache;
    std::int32_t _value = 0;
    bool canIncreamentBet = true;
    engine::Vector3 betChipScale{0.4f, 0.4f, 0.4f};
    float tweenDuration = 0.3f;
    std::vector<Cell> combinationNumberView;

    // Outcome animations.
    std::int32_t number = -1;
    engine::Vector3 looseTargetPos{};
    std::vector<Cell> winobjects;
    ChipObjects _objects;
    ChipObjects _chipObjectsUnderWinObj;
    ChipObjects chipsUnderLooseObjects;
    int _index = 0, _count = 0;
    bool _winLooseAnimFlag = false;

    // Placement.
    void OnBetPlaced(RouletteNumbersView *cell);
    void BetPlacedOn(RouletteNumbersView *cell);
    void SetAndUpdateChipData(RouletteNumbersView *cell);
    void SetBetChipView(engine::GameObject *chip, RouletteNumbersView *cell);
    void OnNumberButtonAction(RouletteNumbersView *cell);
    // Merges runs of equal chips into a denomination, in place; returns coins.
    static std::vector<std::int32_t> &getCoinList(std::vector<std::int32_t> &coins,
                                                  const std::vector<std::int32_t> &denominations);
    bool CheckMaximumBetLimit(std::int64_t betValue);
    void TotalBetDisplay(std::int64_t value, bool fromUndo);
    bool ShouldPlayerCanPlaceBet() const;
    std::int64_t CellAmount(const std::string &cellName) const;

    // Undo and clearing.
    void OnUndoAction();
    void RemoveCoin(RouletteNumbersView *cell);
    void UpdateChipObjectDictOnUndo(RouletteNumbersView *cell);
    void OnClearAction(bool animate);
    void OnClearAllAction(bool animate);
    void DestroyChipObjects(engine::GameObject *chip, bool animate);
    // Lands every chip still flying onto its cell.
    void CompleteChipFlights();

    // Rebet and double.
    std::int64_t CheckTotalBetValue(bool single) const;
    bool ShouldHaveSufficientBalance(bool single) const;
    BetMap updateTotalBetValue(bool single);
    void UpdateServerDictWithBet(bool single);
    // The table and type limits for spinning the map again; a refusal opens the limit alert.
    bool RespinWithinLimits(bool single);

    // Outcome.
    void DividingWinAndLooseObjectsForAnimation(std::int32_t resultNumber);
    void PlayLooseAnimation(RouletteNumbersView *cell, int index, int last, const std::function<void()> &callback);
    void SetWinObjectsForAnimation(const std::vector<Cell> &cells, int index);
    void PlayWinAnimation(RouletteNumbersView *cell, int index, int last, const std::function<void()> &callback);
    void EnableCoinGlowAnimation();
    void DisableCoinGlowAnimation();
    void WinAnimDownOnClickNewGame();
    void KillChipObjectsTweeing();
    void ShowAllChipObjects();

    RouletteNumbersView *FindCell(const std::string &name) const;
    bool IsEmpty() const { return betServerData.empty(); }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void ResetModel();
    engine::GameObject *ResultMark() const;
    engine::Vector3 ChosenChipPosition() const;
    void FlyHome(std::size_t index, std::shared_ptr<ChipObjects> chips);

    std::uint64_t stopToken_ = 0;
    bool subscribed_ = false;
    // Chips on their way to a cell, with the tween that carries them.
    std::vector<engine::TweenPtr> flights_;
};

} // namespace Casino::SliderGames::Roulette
