/*
 * Turns button clicks into roulette bets. Start hooks every Button below this object,
 * ButtonClicked drops clicks that may not bet now, and Betplacement places the chip through the
 * RouletteUIManager and reports success to the RouletteManager. A set allSelectedNumbers switches
 * placement to the racetrack path.
 */
#include "roulette/ButtonListener.h"
#include "roulette/NeighboursSelectedNumbers.h"

#include "engine/Registry.h"
#include "engine/ui/Button.h"
#include "roulette/RouletteManager.h"
#include "roulette/RouletteSelectedNumbers.h"
#include "roulette/RouletteUIManager.h"
#include "screen/Execution.h"

void ButtonListener::start() {
    engine::Ref<ButtonListener> self(this);
    for (auto *button : gameObject()->getComponentsInChildren<engine::ui::Button>()) {
        // Both objects are held as Refs and tested when the click comes, since either may be gone
        // by then.
        engine::Ref<engine::GameObject> spot(button->gameObject());
        button->onClick.addListener([self, spot] {
            if (self && spot) self->ButtonClicked(*spot);
        });
    }
}

void ButtonListener::ButtonClicked(engine::GameObject &spot) {
    auto *rm = RouletteManager::Instance();
    auto *ui = rm ? rm->uiManager.get() : nullptr;
    if (!ui || rm->IsGameLeft()) return;
    // While drag-to-bet is on, a click places a bet only on the neighbours screen.
    if (rm->IsDragToBetOn && !ui->IsNeighborsScreen) return;
    if (auto *s = spot.getComponent<RouletteSelectedNumbers>()) Betplacement(*s);
}

void ButtonListener::Betplacement(RouletteSelectedNumbers &spot) {
    auto *rm = RouletteManager::Instance();
    auto *ui = rm ? rm->uiManager.get() : nullptr;
    if (!ui || rm->IsGameLeft()) return;
    RouletteManager::PlaySound("chipPlacement");
    if (!ui->IsNeighborsScreen) {
        engine::Ref<RouletteSelectedNumbers> ref(&spot);
        // Runs half a second later, so the spot is tested and the manager looked up afresh.
        Casino::Utilities::Execution::Instance()->Wait(0.5f, [ref] {
            auto *m = RouletteManager::Instance();
            if (ref && m) m->ResetHighlightView(*ref);
        }, false, rm);
    }
    // Old selections are cleared before the new chip goes down, unless those chips came from a
    // rebet.
    if (!ui->chipObjectsList.empty() && !rm->IsPlacedRebet) rm->OnClearSelectedNumbers(false);
    ui->ControlButtonsUpdateAfterSpin();
    bool placed = false;
    if (allSelectedNumbers) placed = ui->PlaceRacetrackBet(*this, spot);
    if (ui->IsNeighborsScreen) ui->HideBetPlacer();
    else if (!allSelectedNumbers) placed = ui->OnBetPlaced(spot, false);
    // The manager hears of a bet only when the screen accepted it.
    if (placed && !rm->IsNeighborsIndividual && ui->CanIncreamentBet) rm->BetPlacedOn(spot);
}

void ButtonListener::OnNeighborsTextAction(std::int32_t type) {
    auto *rm = RouletteManager::Instance();
    auto *ui = rm ? rm->uiManager.get() : nullptr;
    if (!ui) return;
    rm->IsNeighborsIndividual = false;
    ui->neighborsBetType = type;
}

ENGINE_REGISTER_COMPONENT(ButtonListener, "ButtonListener") {
    t.field("allSelectedNumbers", &ButtonListener::allSelectedNumbers);
    t.method("OnNeighborsTextAction", &ButtonListener::OnNeighborsTextAction);
}
