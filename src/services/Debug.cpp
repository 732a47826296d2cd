/*
 * Turns messages into bounded lines for the engine log. The write functions and the production
 * calls pass their text through clipped first. formatComposite fills numbered placeholders from
 * arguments already turned into text, and numberText supplies the text of numbers.
 */
#include "services/Debug.h"

#include <cstdio>

#include "engine/Log.h"

std::string Debug::lb;

// The size note is added after the cut, so a clipped line ends up slightly longer than
// kMaxLineBytes.
std::string Debug::clipped(std::string_view text) {
    if (text.size() <= kMaxLineBytes) return std::string(text);
    // cut is the first byte dropped. If a three-byte character starts at 4095, byte 4096 is a
    // continuation byte, so cut steps back to 4095 and the whole character goes.
    std::size_t cut = kMaxLineBytes;
    // Not inside a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

void Debug::LogOnProd(std::string_view message) { engine::Log::info(clipped(message)); }

void Debug::LogException(const std::exception &e) { engine::Log::error(clipped(e.what())); }

void Debug::writeInfo(std::string_view text) { engine::Log::info(clipped(text)); }
void Debug::writeWarning(std::string_view text) { engine::Log::warning(clipped(text)); }
void Debug::writeError(std::string_view text) { engine::Log::error(clipped(text)); }

std::string Debug::numberText(long long v) { return std::to_string(v); }
std::string Debug::numberText(unsigned long long v) { return std::to_string(v); }
std::string Debug::numberText(double v) {
    char buf[64];
    // Fifteen significant digits print 0.1 as "0.1"; seventeen would show its rounding error.
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

// Works in one pass and does not rescan inserted arguments, so braces inside them stay as they
// are.
std::string Debug::formatComposite(std::string_view format, const std::vector<std::string> &args) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Checked before placeholders, so "{{0}}" gives "{0}" and not the first argument.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            std::size_t close = format.find('}', i);
            if (close != std::string_view::npos) {
                std::string_view inner = format.substr(i + 1, close - i - 1);
                // A width or format part is dropped: "{0:N2}" inserts argument 0 unchanged.
                std::size_t end = inner.find_first_of(",:");
                std::string_view index = inner.substr(0, end);
                std::size_t n = 0;
                // At most five digits, which keeps n far from overflow.
                bool digits = !index.empty() && index.size() < 6;
                for (char d : index) {
                    if (d < '0' || d > '9') {
                        digits = false;
                        break;
                    }
                    n = n * 10 + static_cast<std::size_t>(d - '0');
                }
                // Otherwise the brace is copied as plain text, so "{5}" with two arguments stays
                // "{5}".
                if (digits && n < args.size()) {
                    out += args[n];
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}
