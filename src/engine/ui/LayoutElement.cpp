/*
 * Registers the per-object size overrides by name. The numbers are only stored here: LayoutGroup
 * reads them, and uses a value when the component is enabled and the value is not negative.
 */
#include "engine/ui/LayoutElement.h"
#include "engine/Registry.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(LayoutElement, "LayoutElement") {
    t.field("ignoreLayout", &LayoutElement::ignoreLayout);
    t.field("minWidth", &LayoutElement::minWidth);
    t.field("minHeight", &LayoutElement::minHeight);
    t.field("preferredWidth", &LayoutElement::preferredWidth);
    t.field("preferredHeight", &LayoutElement::preferredHeight);
    t.field("flexibleWidth", &LayoutElement::flexibleWidth);
    t.field("flexibleHeight", &LayoutElement::flexibleHeight);
}

} // namespace engine::ui
