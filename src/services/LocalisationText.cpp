/*
 * Finds the object's text component once at start, and lets scenes set the key.
 */
#include "services/LocalisationText.h"

#include "engine/Registry.h"
#include "engine/ui/Text.h"

void LocalisationText::start() { text_ = getComponent<engine::ui::Text>(); }

ENGINE_REGISTER_COMPONENT(LocalisationText, "LocalisationText") { t.field("key", &LocalisationText::key); }
