/*
 * Keeps the balance, stake and wheel choice that the rest of the game reads, and passes arrivals
 * on to the screen controller, if there is one. The shared instance is looked up on first use and
 * let go when that same component is destroyed.
 */
#include "sliderroulette/Globals.h"

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Registry.h"
#include "sliderroulette/GameUI.h"
#include "sliderroulette/Information.h"

namespace Casino::SliderGames::Roulette {

namespace {
engine::Ref<Globals> g_instance;
}

Globals *Globals::Instance() {
    if (!g_instance) g_instance = engine::findObjectOfType<Globals>();
    return g_instance.get();
}

void Globals::onDestroy() {
    if (g_instance.get() == this) g_instance.reset();
}

void Globals::OnGameInfoAvailable() {
    const auto &info = Information::Instance()->GameInfo();
    betAmount = 0;
    totalBetAmount = 0;
    balanceAmount = info.accountBalance;
    // Set before the screen is told, as Pockets() depends on it: 37 for this game name, 13 for
    // another or a missing one.
    isRoulette36 = info.gameName.value_or("") == "zudslidereuroroulette";
    if (auto *ui = GameUI::Instance()) ui->OnGameInfoAvailable();
}

void Globals::OnBetLimitResponseInfoAvailable() {
    if (auto *ui = GameUI::Instance()) ui->OnBetLimitResponseInfoAvailable();
}

void Globals::OnSpinResponseInfoAvailable() {
    if (auto *ui = GameUI::Instance()) ui->OnSpinResponseInfoAvailable();
}

void Globals::OnErrorResponseInfoAvailable() {
    if (auto *ui = GameUI::Instance()) ui->OnErrorResponseInfoAvailable();
}

ENGINE_REGISTER_COMPONENT(Globals, "Casino.SliderGames.Roulette.Globals") {}

} // namespace Casino::SliderGames::Roulette
