#pragma once
// Moved to tests/support, beside the game harness.
#include "support/ModuleHarness.h"
