/*
 * Asks the engine's Resources service for a text asset and returns its text, or nullopt when no
 * asset comes back.
 */
#include "services/BuiltInText.h"

#include "engine/Engine.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"

std::optional<std::string> loadBuiltInText(std::string_view path) {
    auto asset = engine::Engine::get().service<engine::Resources>().load<engine::TextAsset>(path);
    if (!asset) return std::nullopt;
    return asset->text();
}
