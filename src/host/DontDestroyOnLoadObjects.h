#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

// Marks its object to survive scene loads; a later copy destroys itself.
class DontDestroyOnLoadObjects : public engine::Component {
public:
    static DontDestroyOnLoadObjects *surviving();

protected:
    void awake() override;
    void start() override;
};
