/*
 * Registers the row and column layout groups with one shared list of fields, so both expose the
 * same settings under the same names.
 */
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/Registry.h"

#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui {
namespace {
// Member pointers are taken through T, so a field added here is registered for both groups and
// must exist in both.
template <class T>
void describeLine(TypeBuilder<T> &t) {
    t.field("padding", &T::padding);
    t.field("childAlignment", &T::childAlignment);
    t.field("spacing", &T::spacing);
    t.field("childControlWidth", &T::childControlWidth);
    t.field("childControlHeight", &T::childControlHeight);
    t.field("childForceExpandWidth", &T::childForceExpandWidth);
    t.field("childForceExpandHeight", &T::childForceExpandHeight);
}
} // namespace

ENGINE_REGISTER_COMPONENT(HorizontalLayoutGroup, "HorizontalLayoutGroup") { describeLine(t); }
ENGINE_REGISTER_COMPONENT(VerticalLayoutGroup, "VerticalLayoutGroup") { describeLine(t); }

} // namespace engine::ui
