#pragma once
#include <string>
#include <string_view>

// Upper-cases UTF-8 text by the simple (one-to-one) Unicode case mapping of the scripts the
// language packs use: Latin (with its extensions), Greek and Cyrillic. Other characters, and bytes
// that are not UTF-8, pass through unchanged.
std::string toUpperText(std::string_view utf8);
