/*
 * Routes taps on the buttons below this object to the table controller. At start each button gets
 * a listener that remembers its own object, and a tap passes that object's RouletteNumbersView to
 * OnBetPlaced.
 */
#include "sliderroulette/RouletteNumbersButtonHandler.h"

#include "engine/Registry.h"
#include "engine/ui/Button.h"
#include "sliderroulette/GameUI.h"
#include "sliderroulette/RouletteNumbersView.h"
#include "sliderroulette/RouletteTableController.h"

namespace Casino::SliderGames::Roulette {

void RouletteNumbersButtonHandler::start() {
    for (auto *button : gameObject()->getComponentsInChildren<engine::ui::Button>(true)) {
        engine::Ref<engine::GameObject> cell(button->gameObject());
        engine::Ref<RouletteNumbersButtonHandler> self(this);
        // The listener holds references rather than raw pointers, so a click after either object
        // is gone does nothing.
        button->onClick.addListener([self, cell] {
            if (self && cell) self->ButtonClicked(cell.get());
        });
    }
}

void RouletteNumbersButtonHandler::ButtonClicked(engine::GameObject *cell) {
    GameUI *ui = GameUI::Instance();
    if (!ui || !cell) return;
    // An open chip bar pauses the table.
    if (ui->IsBetPanelOpen()) return;
    auto *view = cell->getComponent<RouletteNumbersView>();
    // A button without a RouletteNumbersView is ignored.
    if (auto *table = ui->tableController.get(); table && view) table->OnBetPlaced(view);
}

ENGINE_REGISTER_COMPONENT(RouletteNumbersButtonHandler, "Casino.SliderGames.Roulette.RouletteNumbersButtonHandler") {}

} // namespace Casino::SliderGames::Roulette
