/*
 * Writes the current bet limits into a text whenever the component is enabled. onEnable takes the
 * limits from BJUIManager, with the load message as fallback, and Fill formats the cents and puts
 * them into a remembered template.
 */
#include "blackjack/BJCurrencyUpdator.h"

#include "blackjack/BJUIManager.h"
#include "blackjack/BlackJackManager.h"
#include "engine/Registry.h"
#include "engine/ui/Text.h"

namespace {

std::string twoDecimals(std::int64_t cents) {
    bool neg = cents < 0;
    // Negated as unsigned because negating the smallest int64 would overflow. -5 becomes 5 here
    // and ends as "-0.05".
    std::uint64_t m = neg ? std::uint64_t(0) - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    std::string frac = std::to_string(m % 100);
    if (frac.size() < 2) frac = "0" + frac;
    return (neg ? "-" : "") + std::to_string(m / 100) + "." + frac;
}

void replaceAll(std::string &s, const std::string &from, const std::string &to) {
    // Moves on past the inserted text, so a replacement that contained the placeholder would not
    // be replaced again without end.
    for (std::size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) s.replace(at, from.size(), to);
}

} // namespace

std::string BJCurrencyUpdator::Fill(std::string text, const std::string &symbol, std::int64_t min, std::int64_t max,
                                    std::int64_t minSide, std::int64_t maxSide) {
    replaceAll(text, "{currency}", symbol);
    replaceAll(text, "{min}", twoDecimals(min));
    replaceAll(text, "{max}", twoDecimals(max));
    replaceAll(text, "{minSide}", twoDecimals(minSide));
    replaceAll(text, "{maxSide}", twoDecimals(maxSide));
    return text;
}

void BJCurrencyUpdator::onEnable() {
    auto *ui = BJUIManager::Instance();
    if (!ui) return;
    const auto &args = ui->gameData;
    // Zero means not set yet, so the load message's limit is used instead.
    minBet = ui->minBetAmount ? ui->minBetAmount : args.minBetAmount;
    maxBet = ui->maxBetAmount ? ui->maxBetAmount : args.maxBetAmount;
    minSideBet = args.minSideBetAmount;
    maxSideBet = ui->maxSideBetAmount ? ui->maxSideBetAmount : args.maxSideBetAmount;
    auto *t = mTextMesh.get();
    if (!t) return;
    // Remembered once, before setText overwrites the placeholders; a later enable can then fill in
    // new limits.
    if (template_.empty()) template_ = t->getText();
    t->setText(Fill(template_, ui->currencySymbol, minBet, maxBet, minSideBet, maxSideBet));
}

ENGINE_REGISTER_COMPONENT(BJCurrencyUpdator, "BJCurrencyUpdator") { t.field("mTextMesh", &BJCurrencyUpdator::mTextMesh); }
