/*
 * Registers the mask's single setting so it can be reached by name.
 */
#include "engine/ui/Mask.h"
#include "engine/Registry.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(Mask, "Mask") { t.field("showMaskGraphic", &Mask::showMaskGraphic); }

} // namespace engine::ui
