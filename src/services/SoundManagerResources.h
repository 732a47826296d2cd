#pragma once
#include <memory>
#include <string>

#include "engine/Routine.h"
#include "engine/audio/AudioClip.h"

// Where the sound manager reaches the app's built-in resources.
namespace soundresources {

// An asynchronous clip load; clip() is null when nothing was found.
class ClipLoad : public engine::AsyncOperation {
public:
    virtual std::shared_ptr<engine::AudioClip> clip() const = 0;
};

std::shared_ptr<engine::AudioClip> loadClip(const std::string &path);
std::shared_ptr<ClipLoad> loadClipAsync(const std::string &path);

} // namespace soundresources
