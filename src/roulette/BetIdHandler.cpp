/*
 * Writes one bet type's maximum into a text, once, at start. A positive maxBet from the
 * RouletteManager's row wins, then a positive fallback; with neither, the text stays as the scene
 * has it.
 */
#include "host/MoneyText.h"
#include "roulette/BetIdHandler.h"

#include <cmath>

#include "engine/Registry.h"
#include "engine/ui/Text.h"
#include "roulette/RouletteFormat.h"
#include "roulette/RouletteManager.h"

void BetIdHandler::start() {
    auto *rm = RouletteManager::Instance();
    if (!rm || !maxBetText) return;
    std::string code = rm->loadData.args.gameCurrencyDetails.code.value_or("");
    const BetLimitInfo *row = rm->betLimitRow(betId);
    std::int64_t amount = 0;
    // The fallback is a float and is rounded to a whole minor unit, so 499.6 becomes 500.
    if (row && row->maxBet > 0) amount = row->maxBet;
    else if (fallbackBetLimit > 0) amount = static_cast<std::int64_t>(std::llround(fallbackBetLimit));
    else return;
    maxBetText->text = MoneyText::Shortest(amount) + extensionCode + " " + code;
}

ENGINE_REGISTER_COMPONENT(BetIdHandler, "BetIdHandler") {
    t.field("maxBetText", &BetIdHandler::maxBetText);
    t.field("betId", &BetIdHandler::betId);
    t.field("fallbackBetLimit", &BetIdHandler::fallbackBetLimit);
    t.field("extensionCode", &BetIdHandler::extensionCode);
}
