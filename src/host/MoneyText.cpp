/*
 * Formats and rounds money amounts with integer and digit-string arithmetic. The text functions
 * turn an amount into a Decimal, round its digits where a fixed precision is wanted, then let
 * text() place the point, separators and sign. Round works on the number itself in 128-bit
 * arithmetic and returns minor units again. Both paths treat the sign apart from the magnitude, so
 * negative amounts round as mirror images of positive ones.
 */
#include "host/MoneyText.h"

#include <algorithm>
#include <limits>

namespace MoneyText {
namespace {

// Beyond these the amount is either far below a cent or past any real currency.
constexpr int kMaxFractionDigits = 400;
constexpr int kMinFractionDigits = -300;

// digits × 10^-scale, digits without a sign.
struct Decimal {
    bool negative = false;
    std::string digits;
    int scale = 0;
};

Decimal decimalOf(std::int64_t amount, int fractionDigits) {
    Decimal d;
    d.negative = amount < 0;
    // Negated as unsigned because the lowest 64-bit value has no positive signed counterpart.
    std::uint64_t magnitude = d.negative ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    d.digits = std::to_string(magnitude);
    int scale = std::clamp(fractionDigits, kMinFractionDigits, kMaxFractionDigits);
    if (scale < 0) {
        // A negative scale becomes trailing zeros: 5 with -2 fraction digits gives "500". Zero
        // stays a single "0".
        if (magnitude != 0) d.digits.append(static_cast<std::size_t>(-scale), '0');
        scale = 0;
    }
    d.scale = scale;
    return d;
}

// At least one digit before the point.
void padFront(Decimal &d) {
    // For digits "5" and scale 2 this inserts two zeros, giving "005", which later splits into "0"
    // and "05".
    if (d.digits.size() <= static_cast<std::size_t>(d.scale))
        d.digits.insert(0, static_cast<std::size_t>(d.scale) + 1 - d.digits.size(), '0');
}

void roundTo(Decimal &d, int decimals, Rounding rounding) {
    decimals = std::max(decimals, 0);
    if (d.scale <= decimals) {
        d.digits.append(static_cast<std::size_t>(decimals - d.scale), '0');
        d.scale = decimals;
        return;
    }
    padFront(d);
    // After padFront at least one digit is kept, so digits.back() below is valid. For 5 at scale 3
    // and two decimals, "0005" splits into "000" and "5"; half away from zero then gives "001",
    // shown as 0.01.
    std::size_t keep = d.digits.size() - static_cast<std::size_t>(d.scale - decimals);
    std::string rest = d.digits.substr(keep);
    d.digits.resize(keep);
    d.scale = decimals;
    bool up;
    if (rest[0] != '5') {
        up = rest[0] > '5';
    } else if (rest.find_first_not_of('0', 1) != std::string::npos) {
        up = true;
    } else {
        // Only an exact half gets here. Half to even rounds up just when the last kept digit is
        // odd.
        up = rounding == Rounding::HalfAwayFromZero || (d.digits.back() - '0') % 2 == 1;
    }
    if (!up) return;
    // Carries through trailing nines: "999" becomes "000", then gains a leading 1 to give "1000".
    std::size_t i = d.digits.size();
    while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
    if (i == 0) d.digits.insert(d.digits.begin(), '1');
    else ++d.digits[i - 1];
}

std::string groupedDigits(const std::string &digits) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    // The size of the short first group. Seven digits give lead 1, so commas go before indexes 1
    // and 4.
    std::size_t lead = digits.size() % 3;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i != 0 && (i + 3 - lead) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string text(Decimal d, bool grouped, bool trimZeros) {
    padFront(d);
    std::string whole = d.digits.substr(0, d.digits.size() - static_cast<std::size_t>(d.scale));
    std::string fraction = d.digits.substr(whole.size());
    // When all digits are zero the search finds nothing, and the min keeps the last one, leaving
    // "0".
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    if (trimZeros) {
        std::size_t last = fraction.find_last_not_of('0');
        fraction.resize(last == std::string::npos ? 0 : last + 1);
    }
    std::string out = grouped ? groupedDigits(whole) : whole;
    if (!fraction.empty()) out += "." + fraction;
    // Tested after rounding, so -4 at three fraction digits shown with two decimals reads "0.00"
    // without a sign.
    bool zero = whole == "0" && fraction.find_first_not_of('0') == std::string::npos;
    if (d.negative && !zero) out.insert(0, "-");
    return out;
}

} // namespace

std::string Fixed(std::int64_t amount, int fractionDigits, int decimals, bool grouped, Rounding rounding) {
    Decimal d = decimalOf(amount, fractionDigits);
    roundTo(d, decimals, rounding);
    return text(std::move(d), grouped, false);
}

std::string Grouped(std::int64_t cents) { return Fixed(cents, 2, 2, true); }

std::string TwoDecimals(std::int64_t cents) { return Fixed(cents, 2, 2, false); }

std::string Shortest(std::int64_t amount, int fractionDigits) {
    return text(decimalOf(amount, fractionDigits), false, true);
}

std::int64_t Round(std::int64_t amount, int fractionDigits, int decimals, Rounding rounding) {
    int drop = std::clamp(fractionDigits, kMinFractionDigits, kMaxFractionDigits) - std::max(decimals, 0);
    if (drop <= 0) return amount;
    if (drop > 19) return 0;   // |amount| < 10^19: far below half a step
    // 128 bits are needed because the step can reach 10^19, past the signed 64-bit range, and the
    // remainder is doubled below.
    __int128 step = 1;
    for (int i = 0; i < drop; ++i) step *= 10;
    __int128 a = amount;
    // Division truncates toward zero, so a round-up moves q away from zero. For -255 with step 10,
    // q is -25 and r is -5: a tie with q odd, giving -260.
    __int128 q = a / step, r = a % step;
    __int128 twice = 2 * (r < 0 ? -r : r);
    bool up = twice > step || (twice == step && (rounding == Rounding::HalfAwayFromZero || q % 2 != 0));
    if (up) q += a < 0 ? -1 : 1;
    __int128 result = q * step;
    if (result > std::numeric_limits<std::int64_t>::max()) return std::numeric_limits<std::int64_t>::max();
    if (result < std::numeric_limits<std::int64_t>::min()) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(result);
}

std::string ChipLabel(std::int64_t cents, bool centsBelowOneUnit) {
    if (centsBelowOneUnit && cents >= 0 && cents < 100) return std::to_string(cents) + "c";
    // The limit is checked before any rounding, so 99999 stays "999.99" rather than becoming "1k".
    if (cents >= 100000 || cents <= -100000) {
        // Five fraction digits turn hundredths into thousands of units: 135000 is 1.35, a tie
        // after the odd digit 3, so the label is "1.4k".
        Decimal d = decimalOf(cents, 5);
        roundTo(d, 1, Rounding::HalfToEven);
        return text(std::move(d), false, true) + "k";
    }
    return Shortest(cents, 2);
}

} // namespace MoneyText
