#pragma once
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"

// The handle of one sound the sound manager plays. A refused request gives a handle that is not
// valid; a released sound's handle stops being valid. The setters act on the source only while
// the handle is valid.
class SMSound {
public:
    std::string Name;
    engine::Ref<engine::AudioSource> Source;
    bool IsLoading = false;
    engine::RoutineHandle LoadingCoroutine;
    bool IsPossessedLoading = false;
    float SelfVolume = 1.0f;
    float Duration = 0;
    bool IsAttachedToTransform = false;
    engine::Ref<engine::GameObject> Attach;
    bool IsValid = false;

    float GetVolume() const { return SelfVolume; }
    SMSound &SetVolume(float volume);
    SMSound &SetLooped(bool looped);
    SMSound &SetPausable(bool pausable);
    SMSound &Set3D(bool is3D);
    SMSound &AttachToObject(engine::Transform &target);
    SMSound &SetPosition(engine::Vector3 position);
    void Stop();
};

using SMSoundPtr = std::shared_ptr<SMSound>;
