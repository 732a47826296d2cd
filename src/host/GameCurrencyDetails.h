#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The currency of a game, from the load message.
struct GameCurrencyDetails {
    std::optional<std::string> code;
    std::int32_t defaultFractionDigits = 0;
    std::optional<std::string> name;
    std::optional<std::string> symbol;

    template <class S, class F> static void fields(S &s, F &&f) {
        f("code", s.code);
        f("defaultFractionDigits", s.defaultFractionDigits);
        f("name", s.name);
        f("symbol", s.symbol);
    }

    // number / 10^defaultFractionDigits with grouped digits and two decimals ("1,234.56"), behind the
    // symbol when appendSymbol is set ("$-0.05"). Halves round away from zero. The other money texts
    // are in host/MoneyText.h.
    std::string GetCurrency(std::int64_t number, bool appendSymbol) const;
};
