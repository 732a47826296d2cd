#pragma once
#include <optional>
#include <string>
#include <string_view>

// A text resource of the app's built-in resource folder by path, without extension
// ("Languages/EN" reads <content>/resources/Languages/EN.json). Nothing for paths that leave the
// folder or name no file.
std::optional<std::string> loadBuiltInText(std::string_view path);
