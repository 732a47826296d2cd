/*
 * Loads audio clips from the engine's resource service, either at once or as an operation a
 * routine can wait for. The asynchronous form wraps the engine's request in a ClipLoad, so callers
 * depend on a done flag and a clip, not on the request type.
 */
#include "services/SoundManagerResources.h"

#include "engine/Engine.h"
#include "engine/assets/Resources.h"

namespace soundresources {

namespace {
engine::Resources &resources() { return engine::Engine::get().service<engine::Resources>(); }

class ResourceClipLoad : public ClipLoad {
public:
    explicit ResourceClipLoad(std::shared_ptr<engine::ResourceRequest> request) : request_(std::move(request)) {}
    bool isDone() const override { return request_->isDone(); }
    std::shared_ptr<engine::AudioClip> clip() const override { return request_->asset<engine::AudioClip>(); }

private:
    // Shared ownership keeps the request alive while the wrapper is.
    std::shared_ptr<engine::ResourceRequest> request_;
};
} // namespace

std::shared_ptr<engine::AudioClip> loadClip(const std::string &path) {
    return resources().load<engine::AudioClip>(path);
}

std::shared_ptr<ClipLoad> loadClipAsync(const std::string &path) {
    return std::make_shared<ResourceClipLoad>(resources().loadAsync<engine::AudioClip>(path));
}

} // namespace soundresources
