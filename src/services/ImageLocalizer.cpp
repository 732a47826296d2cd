/*
 * Keeps a set of images in step with the language pack: each key is looked up as a sprite path and
 * the sprite is loaded into the image at the same index. The component subscribes on awake, draws
 * when enabled and unsubscribes on destruction.
 */
#include "services/ImageLocalizer.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/Image.h"
#include "services/Debug.h"
#include "services/LocalizationManager.h"

void ImageLocalizer::awake() {
    LocalizationManager::Instance().Subscribe(this);
    // Self-targeting replaces the configured list with one image, so TargetKeys must then hold
    // exactly one key.
    if (SelfTarget) TargetImage = {engine::Ref<engine::ui::Image>(getComponent<engine::ui::Image>())};
}

void ImageLocalizer::onEnable() { Refresh(); }

void ImageLocalizer::onDestroy() { LocalizationManager::Instance().UnSubscribe(this); }

void ImageLocalizer::Refresh() {
    // Pairs are matched by index, so a length mismatch leaves the images as they are.
    if (TargetImage.size() != TargetKeys.size()) {
        Debug::LogError("Number of targets and keys should be the same...");
        return;
    }
    LocalizationManager &lm = LocalizationManager::Instance();
    auto &resources = engine::Engine::get().service<engine::Resources>();
    for (std::size_t i = 0; i < TargetImage.size(); ++i) {
        engine::ui::Image *image = TargetImage[i].get();
        if (!image) continue;
        std::string path = lm.GetText(TargetKeys[i]);
        // Carriage returns left in the pack's text would become part of the sprite path.
        path.erase(std::remove(path.begin(), path.end(), '\r'), path.end());
        image->sprite = resources.load<engine::Sprite>(path);
    }
}

ENGINE_REGISTER_COMPONENT(ImageLocalizer, "ImageLocalizer") {
    t.field("TargetImage", &ImageLocalizer::TargetImage);
    t.field("TargetKeys", &ImageLocalizer::TargetKeys);
    t.field("SelfTarget", &ImageLocalizer::SelfTarget);
}
