/*
 * An empty component type that adds nothing to its base.
 */
#pragma once
#include "engine/Component.h"

class SceneChanger : public engine::Component {};
