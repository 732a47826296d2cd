/*
 * Registers the component under its name, with no fields to read.
 */
#include "services/LocalizationEditor.h"

#include "engine/Registry.h"

ENGINE_REGISTER_COMPONENT(LocalizationEditor, "LocalizationEditor") {}
