#pragma once
#include <memory>
#include <string_view>

namespace engine { class Sprite; }

// A sprite over the whole PNG <content>/resources/<path>.png; null for paths that leave the folder,
// name no file or no PNG.
std::shared_ptr<engine::Sprite> loadBuiltInSprite(std::string_view path);
