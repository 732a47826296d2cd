#pragma once
#include "engine/Component.h"

// A marker that scenes may carry; it does nothing.
class LocalizationEditor : public engine::Component {};
