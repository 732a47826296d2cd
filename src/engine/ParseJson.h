#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Deepest nesting of arrays and objects accepted from outside data. Scene and template trees stay
// far below it; anything deeper is refused before a recursive walk (dump, copy, compare) could
// run out of stack on it.
inline constexpr int kMaxJsonDepth = 128;

// The one parse for outside text: host messages, scene files, templates and text assets, language
// tables, manifests, settings and CMS replies.
// - Time linear in the size of the text: an object's keys are inserted through an index, never by
//   a search of the keys already there (ordered_json's own parse is quadratic in an object's keys).
// - J = nlohmann::ordered_json keeps the keys in the order of the text; nlohmann::json sorts them.
//   A repeated key keeps its first place and its last value, as the library's own parse does.
// - Nesting deeper than maxDepth, invalid JSON (invalid UTF-8 included) and trailing text fail.
// On failure the result is discarded (is_discarded()) and *why, when given, says what and where.
template <class J>
J parseJson(std::string_view text, std::string *why = nullptr, int maxDepth = kMaxJsonDepth);

extern template nlohmann::json parseJson<nlohmann::json>(std::string_view, std::string *, int);
extern template nlohmann::ordered_json parseJson<nlohmann::ordered_json>(std::string_view, std::string *, int);

} // namespace engine
